#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"
#include "game/ftue/steps/TutorialStep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class Collider;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Game {

class BuildBaseLayout;
class CameraFocusPoint;
class CleanFloorButton;
class CameraTargetMover;
class CanvasGroupDoFader;
class CleanerWorkerMover;
class Customer;
class CustomerCar;
class FoodProductionMachineBuyButton;
class FoodProductionMachineButton;
class ProductionWorkerMover;
class SlideInAndOutUIPanel;
class UITabSwitcher;

// The onboarding: the player's first minutes, one control at a time. Each
// step shows a narrator text, points the hand at the one control the player
// may use and waits for that control's one-shot hook. "OnBoardFTUEDone" is
// written by the sequencer at the last tap, never here.
class StartFTUE : public TutorialStep {
public:
    static constexpr int MachineCount = 10;
    static constexpr float CarFocusSeconds = 0.4f;
    static constexpr float CarZoom = 15.0f;
    static constexpr float ParkingDelayReal = 1.75f;
    static constexpr float NameChoiceDelayReal = 0.7f;
    static constexpr float ShowBoardDelayReal = 1.2f;
    static constexpr float FoodRunnerTweenSeconds = 7.0f;

    // A machine's two colliders: its body, then its produce button.
    struct MachineCollider {
        std::vector<Engine::Ref<Engine::Collider>> machineColliders;
    };

    std::string chooseRataurantNameText;
    std::string firstCustomerText;
    std::string addParkingSpotText;
    std::string addDiningAreaText;
    std::string addSeatText;
    std::string tapToUnlockMachine;
    std::string tapToMakeFood;
    std::string hirePackagingWorkerText;
    std::string hireCleanerText;
    std::string finalText;

    Engine::Ref<CustomerCar> customerCar;
    Engine::Ref<Customer> boyCustomer;
    Engine::Ref<Customer> girlCustomer;
    Engine::Ref<Engine::GameObject> sittingBoy;
    Engine::Ref<Engine::GameObject> sittingGirl;
    Engine::Ref<CleanerWorkerMover> cleanerWorker;
    Engine::Ref<Engine::GameObject> outsidePoint;
    std::vector<Engine::Ref<ProductionWorkerMover>> productionWorker;
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<CameraTargetMover> cameraTargetMover;

    Engine::Ref<CameraFocusPoint> boardFocusPoint;
    Engine::Ref<CameraFocusPoint> parkingFocusPoint;
    Engine::Ref<CameraFocusPoint> diningFocusPoint;
    Engine::Ref<CameraFocusPoint> diningPlusIconFocus;
    Engine::Ref<CameraFocusPoint> diningFirstSeatFocus;
    Engine::Ref<CameraFocusPoint> burgerMachineBoxFocusPoint;
    Engine::Ref<CameraFocusPoint> packingFocusPoint;
    std::vector<Engine::Ref<CameraFocusPoint>> machinesCameraFocusPoints;
    std::vector<Engine::Ref<CameraFocusPoint>> machineButtonCameraFocusPoints;

    Engine::Ref<Engine::Button> parkingAreaHUDButton;
    Engine::Ref<Engine::RectTransform> parkingUnlockRectTransform;
    Engine::Ref<Engine::Button> parkingUnlockButton;
    Engine::Ref<Engine::Button> fakeDiningHudButton;
    Engine::Ref<Engine::RectTransform> seatUnlockRectTransform;
    Engine::Ref<Engine::Button> seatUnlockButton;
    Engine::Ref<Engine::Button> staffsHUDButton;
    Engine::Ref<Engine::RectTransform> hireDiningPackingWorkerRT;
    Engine::Ref<Engine::Button> hireDiningPackingWorkerButton;
    Engine::Ref<Engine::RectTransform> hireCleanerWorkerRT;
    Engine::Ref<Engine::Button> hireCleanerWorkerButton;

    Engine::Ref<SlideInAndOutUIPanel> parkingPanel;
    Engine::Ref<SlideInAndOutUIPanel> diningPanel;
    Engine::Ref<SlideInAndOutUIPanel> staffsPanel;
    Engine::Ref<UITabSwitcher> uiTabSwitcher;
    std::vector<Engine::Ref<Engine::ScrollRect>> upgradePanelScrollRects;
    Engine::Ref<Engine::ScrollRect> staffsScrollRect;

    std::vector<Engine::Ref<Engine::Button>> uiButtonsToDisable;
    std::vector<Engine::Ref<Engine::Button>> cleanerUIButtonsToDisable;
    std::vector<MachineCollider> allMachineColliders;

    Engine::Ref<Engine::Transform> burgerMachineBuyHandPos;
    std::vector<Engine::Ref<Engine::Transform>> machineProduceButtonHandPos;
    Engine::Ref<Engine::CanvasGroup> firstSeatIcon;
    Engine::Ref<Engine::Transform> allIconsOnFloor;
    Engine::Ref<Engine::GameObject> diningTableSetOne;

    std::vector<Engine::Ref<FoodProductionMachineBuyButton>> foodProductionMachineUnlockButtons;
    std::vector<Engine::Ref<FoodProductionMachineButton>> foodMachineProduceButtons;
    std::int32_t veryFirstMachineIndex = 0;

    Engine::Ref<Engine::GameObject> transparentBg;
    Engine::Ref<CanvasGroupDoFader> optionSelectionFTUECanvas;
    Engine::Ref<Engine::GameObject> nameSelectionPanel;
    Engine::Ref<Engine::GameObject> handLeftRightTutorial;

    // The saved values the tutorial's purchases leave as they were; taken
    // from the scene's new game, not the live save, so a quit mid-way cannot
    // make an override the next run's default.
    double defaultSeatUnlockCost = 0.0;
    double defaultPackagingSpeed = 0.0;
    std::int32_t defaultPackagingLevel = 1;
    std::int32_t defaultEatingLevel = 1;
    Engine::Ref<Engine::GameObject> producedFood;

    // The scene's intro: the restaurant builds up, then the dirty patch waits
    // for a wipe whose done event leads to the name choice; without a patch
    // the car comes when the layout stands (at once without a layout).
    Engine::Ref<BuildBaseLayout> baseLayout;
    Engine::Ref<CleanFloorButton> dirtPatch;

    void Start() override;
    void Execute() override;

    void ShowRestaurantSelectionPanel();
    void ShowBoard(std::int32_t index);
    void FakeDiningButtonClicked();

    // The machine the tutorial teaches: `veryFirstMachineIndex`, or 0 when it
    // lies outside the machines (logged once).
    std::int32_t FirstMachine();

    void MakeCarArrive();
    void AfterLayoutBuilt();
    void AfterCarAtSlot();
    void AfterFirstCustomerText();
    void AfterParkingPanelOpened();
    void AfterFirstParkingBought();
    void AfterCarParked();
    void AfterBoyOrdered();
    void AfterDiningPanelOpened();
    void AfterFirstSeatBought();
    void AfterSecondSeatBought();
    void AfterMachineBought();
    void AfterProducePressed();
    void AfterFoodProduced(Engine::GameObject& food);
    void AfterFoodDelivered();
    void AfterStaffPanelOpenedForPackers();
    void AfterFirstPackerHired();
    void AfterSecondPackerHired();
    void AfterBoyFinished();
    void AfterCleanerHook();
    void AfterStaffPanelOpenedForCleaner();
    void PointAtStaffButton(const std::string& text, void (StartFTUE::*opened)());
    void AfterCleanerHired();

private:
    void Event(const char* designEvent);
    void Say(const std::string& text, std::function<void()> callback, bool keepHud, bool panelsUp, bool middle,
             bool tapToContinue);
    void BlockTaps();
    void Highlight(Engine::RectTransform* cutOut, Engine::Button* button, bool flipped, Engine::Vector2 offset);
    void BlockButtons(const std::vector<Engine::Ref<Engine::Button>>& buttons, bool blocked);
    void Focus(const Engine::Ref<CameraFocusPoint>& point, float seconds);
    static void Zoom(float size);
    void TimeScale(float scale);
    void CameraTargetBack();
    void CameraTargetOn(Engine::Transform* parent);
    void StopVerticalScroll(bool stopped);
    void CloseMaskAndHand();
    void HudAfterPurchase(bool holdButtons);
    void ProduceColliders(bool enabled);
    Customer* Boy();
    Customer* Girl();
    void WriteStartingValuesBack();

    Engine::Routine AfterParkingRoutine();
    Engine::Routine AfterBoyOrderedRoutine();
    Engine::Routine AfterDiningButtonRoutine();
    Engine::Routine AfterSecondSeatRoutine();
    Engine::Routine AfterMachineBoughtRoutine();
    Engine::Routine AfterSecondPackerRoutine();
    Engine::Routine AfterCleanerHookRoutine();
    Engine::Routine AfterCleanerHiredRoutine();
    Engine::Routine NameChoiceRoutine();
    Engine::Routine ShowBoardRoutine();

    bool indexLogged_ = false;
    bool boardShown_ = false;
};

}  // namespace Game
