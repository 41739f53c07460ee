#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class EconomyManager;
class GlobalVariablesContainer;
class MachineRepairManager;
class SaveDatasManager;
class SlideInAndOutUIPanel;
struct FoodMachineDatasSO;

// The broken-machine panel: names the broken machine and, with no repair
// running, offers its repair for cash, gems or a video; while the repair
// runs it counts it down and offers to finish it at once for gems or a video.
// The repair itself is the repair manager's; the panel only starts and ends it.
class RepairMachineUIElementsContainer : public Engine::Component {
public:
    static constexpr float ClosedHeight = -1000.0f;
    static constexpr const char* BrokenSuffix = "<br><color=red>BROKEN!</color>";

    Engine::Ref<SlideInAndOutUIPanel> slideInAndOutUIPanel;
    Engine::Ref<Engine::Image> machineIcon;
    Engine::Ref<Engine::Image> progressFillBar;
    Engine::Ref<Engine::Text> machineBrokenText;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> costText;
    // Each button sits in a row object (its parent) shown or hidden as a whole.
    Engine::Ref<Engine::Button> repairWithCashButton;
    Engine::Ref<Engine::Button> repairWithGemsButton;
    Engine::Ref<Engine::Button> repairWithAdsButton;
    Engine::Ref<Engine::Button> repairNowWithGemsButton;
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> closeButton;
    double costOfThisButton = 0.0;
    std::int32_t gemsCostForRepair = 10;
    std::int32_t gemsCostForSkipRepair = 3;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<MachineRepairManager> machineRepairManager;
    // The machine on display.
    FoodType foodType = FoodType::Burger;
    bool hasMachine = false;
    bool repairing = false;
    // Sprite ids by food type.
    std::vector<std::string> machinesRepairIcons;
    // Asks for a rewarded video; the scene binds the ads manager's.
    using RewardAd = std::function<void(std::function<void(bool)>)>;
    RewardAd showRewardAd;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Slides the panel in and fades the HUD's on-screen buttons out.
    void ShowThisUI();
    void UpdateThisUIElements(FoodMachineDatasSO& machine);
    void UpdateButtonStates();
    // Slides the panel out and brings the on-screen buttons back.
    void ClosePanel();

    void RepairButtonClicked();
    void RepairWithGemButtonClicked();
    void RepairWithADButtonClicked();
    void RepairNowWithGemButtonClicked();
    void RepairNowWithADButtonClicked();
    // The mechanic tutorial's finish, free.
    void RepairFreeClicked();

    // "1 Hour 0 Minute 5 Seconds", "2 Minutes", "45 Seconds", ...
    static std::string FormatTime(double seconds);
    // The repair time D; at or below 0 (bad data) it reads 1 s.
    float RepairDuration();
    static double RoundToCents(double price);

private:
    void FetchSingletons();
    FoodMachineDatasSO* Machine() const;
    bool RepairRuns() const;
    bool DisplayedRepairRuns() const;
    // The mechanic is out on a repair: every start is refused.
    bool MechanicBusy() const;
    void ShowMechanicBusy();
    void PlayUnlockSound();
    void SendDesignEvent(const char* eventName);
    void FinishNow();
    // A start paid from the wallet: refused while the mechanic is busy; `pay`
    // answers false (charging nothing) when the price is not there.
    void StartPaidRepair(const std::function<bool(EconomyManager&)>& pay, const char* eventName);
    static void ShowRow(const Engine::Ref<Engine::Button>& button, bool show);
    static void ShowButton(const Engine::Ref<Engine::Button>& button, bool show);

    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
    bool reportedBadDuration_ = false;
};

}  // namespace Game
