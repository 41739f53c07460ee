#pragma once
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>

namespace Game {

class CameraFocusPoint;
class FoodProductionMachine;

// Armed by the sequencer: the burger machine wears out, and when it breaks
// the player buys the mechanic booth and repairs it, finishing for free.
class MechanicFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_mechanic_finished";
    static constexpr const char* RepairNowText = "You can Skip Repair Time by click on Repair Now Button";
    static constexpr double CashGift = 120.0;
    static constexpr float BoothDelay = 2.0f;
    static constexpr float MachineDelay = 2.0f;
    static constexpr const char* FreeRepairRow = "RepairNowFreeRow";
    // How often a repair the player started before the tutorial is looked at.
    static constexpr float RepairPollSeconds = 0.5f;

    std::string machineBroken;
    // Camera points and world hand points; without them the camera's own
    // machine and mechanic points and the objects themselves serve.
    Engine::Ref<CameraFocusPoint> burgerMachineFocusPoint;
    Engine::Ref<CameraFocusPoint> mechanicBoothFocusPoint;
    Engine::Ref<Engine::Transform> burgerMachineHandPos;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    void MachineBroke();
    void StartRepairTutorial();
    void ShowBooth();
    void AfterBuyingBooth();
    void AfterShowingRepairPanel();
    void AfterStartingRepair();
    void AfterFinishingRepair();

private:
    static FoodProductionMachine* BurgerMachine();
    // The burger machine's next break starts the tutorial.
    void ArmForBreak(FoodProductionMachine& burger);
    static bool BurgerBroken();
    Engine::Routine AfterRunningRepair();
    void FocusOnBurgerMachine() const;
    // The repair panel's free finish, shown only by this tutorial.
    static Engine::Button* FreeRepairNowButton();
    void EnableBurgerColliders(bool enable) const;
    // The repair-now options while the tutorial offers the free one.
    void ShowFreeRepairNow(bool free);
};

}  // namespace Game
