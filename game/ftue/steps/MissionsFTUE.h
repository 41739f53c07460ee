#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ftue/steps/TutorialStep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class CameraFocusPoint;
class CanvasGroupDoFader;
class FoodProductionMachine;
class MissionHUD;
class MissionHudUi;

// Runs right after the onboarding, again at every launch until it is done:
// the player taps the first mission on the strip, completes it with one batch
// of the first machine, claims it in the mission panel and closes the panel.
// It pays nothing itself; the mission's own reward is the claim.
class MissionsFTUE : public TutorialStep {
public:
    static constexpr const char* FirstMachineIndexKey = "FirstMachineIndex";
    static constexpr std::int32_t MachineCount = 10;
    static constexpr float ProducingTimeScale = 3.0f;
    static constexpr float CameraTweenSeconds = 0.25f;

    std::string missionIntro;
    Engine::Ref<MissionHUD> missionHUD;
    Engine::Ref<MissionHudUi> missionHudUi;
    // The strip's entry: its tap opens the panel once the mission is done.
    Engine::Ref<Engine::Button> missionOnHudButton;
    Engine::Ref<Engine::Button> missionCompleteClaimButton;
    Engine::Ref<CanvasGroupDoFader> missionPanel;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Button> closeButton;
    // The panel's claim is built with the cards when it opens: found by name.
    std::string claimButtonName;
    Engine::Ref<Engine::Button> missionClaimButtonInsideMissionPanel;
    // By machine index.
    std::vector<Engine::Ref<FoodProductionMachine>> productionMachines;
    std::vector<Engine::Ref<CameraFocusPoint>> productionMachineFocusPoints;
    std::vector<Engine::Ref<Engine::Transform>> burgerProduceHandPos;
    std::vector<Engine::Ref<Engine::Collider>> machinesProduceButtonColliders;
    std::vector<Engine::Ref<Engine::Collider>> produceColliders;
    std::vector<Engine::Ref<Engine::Button>> uiButtonsToDisable;
    std::int32_t firstUnlockedMachineIndex = 0;

    void Execute() override;

    void AfterReadingIntro();
    void AfterTappingMission();
    void AfterPressingProduce();
    void AfterCompletingMission();
    void AfterOpeningPanel();
    void AfterClaimingReward();
    void AfterClosingPanel();

private:
    // The stored machine index where it is one of the step's machines, else the scene's.
    std::int32_t LoadFirstMachineIndex() const;
    template <class T>
    static T* ByMachine(const std::vector<Engine::Ref<T>>& list, std::int32_t index);
    void EnableControls(bool enable);
    void EnableProduceButtons(bool enable);
    void SetStripInteractable(bool interactable);
    Engine::Button* FindPanelClaim() const;
    Engine::Routine PointAtClaimWhenBuilt();
    void SendEvent(const char* event);

    Engine::Subscription closeClicked_;
};

}  // namespace Game
