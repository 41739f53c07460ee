/*
 * Runs the panel for a broken machine: it shows the repair time and price, starts a repair for
 * cash, gems or a video, counts it down and can finish it early. UpdateThisUIElements binds the
 * panel to a machine and picks the start view or the countdown; wallet events and Update then keep
 * that view current. Whether a repair runs is read from the save's mechanic data, while the
 * panel's own repairing flag only says that a countdown is on show. Video answers can come late,
 * so they test the state again before acting.
 */
#include "game/upgrades/RepairMachineUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/MechanicMover.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Game {

// --- formats ---------------------------------------------------------------------

std::string RepairMachineUIElementsContainer::FormatTime(double seconds) {
    // Written as a negation so that NaN ends here too, before the casts to integers.
    if (!(seconds > 0.0)) return "0 Seconds";
    // Fractions are cut, not rounded: 3725.9 gives 1, 2 and 5, shown as "1 Hour 2 Minutes 5
    // Seconds".
    const auto h = static_cast<long long>(seconds / 3600.0);
    const auto m = static_cast<long long>(std::fmod(seconds, 3600.0) / 60.0);
    const auto s = static_cast<long long>(std::fmod(seconds, 60.0));
    // Zero takes the singular, which shows in the three-part form: 3605 reads "1 Hour 0 Minute 5
    // Seconds".
    const auto word = [](long long n, const char* one, const char* many) { return n < 2 ? one : many; };
    const char* hw = word(h, "Hour", "Hours");
    const char* mw = word(m, "Minute", "Minutes");
    const char* sw = word(s, "Second", "Seconds");
    using Engine::TextFormat::FormatComposite;
    // Must come before the hours and minutes form, which would match 1 h 2 min 5 s as well and
    // drop the seconds.
    if (h > 0 && s > 0) return FormatComposite("{0:D1} {3} {1:D1} {4} {2:D1} {5}", h, m, s, hw, mw, sw);
    if (h > 0 && m > 0) return FormatComposite("{0:D1} {2} {1:D1} {3}", h, m, hw, mw);
    if (h > 0) return FormatComposite("{0:D1} {1}", h, hw);
    if (m > 0 && s > 0) return FormatComposite("{0:D1} {2} {1:D1} {3}", m, s, mw, sw);
    if (m > 0) return FormatComposite("{0:D1} {1}", m, mw);
    if (s > 0) return std::to_string(s) + " " + sw;
    // Under a second left.
    return FormatComposite("{0:D1} {3} {1:D1} {4} {2:D1} {5}", h, m, s, hw, mw, sw);
}

// Works in whole cents: 0.125 becomes 12.5, then 12, so 0.12, while 0.375 becomes 37.5, then 38,
// so 0.38.
double RepairMachineUIElementsContainer::RoundToCents(double price) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(price * 100.0) / 100.0;
}

float RepairMachineUIElementsContainer::RepairDuration() {
    FetchSingletons();
    const SaveDatasManager* save = saveDatasManager.Get();
    if (!save) return 1.0f;
    const UpgradeDatas& speed = save->allSaveDatas.mechanicDatas.speedUpgradeDatas;
    // This value serves only the warning; the returned time comes from RepairTime. A base of 60
    // with 5 off per level reaches 0 at level 12 and is then reported.
    const float raw = static_cast<float>(speed.baseValue) -
                      static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
    // A running countdown comes through here on each Update, so the flag lets the warning out once
    // per panel. The negated test reports NaN too.
    if (!(raw > 0.0f) && !reportedBadDuration_) {
        reportedBadDuration_ = true;
        Engine::Log::Warning("Repair panel: the repair time reads " + std::to_string(raw) + " s; 1 s is used", name());
    }
    // The bar's clock: the same time, so the countdown and the repair end together.
    return MachineRepairManager::RepairTime(save->allSaveDatas.mechanicDatas);
}

// --- singletons and state ------------------------------------------------------------

void RepairMachineUIElementsContainer::FetchSingletons() {
    // Each reference is looked up only while empty, so the entry points can call this freely and
    // pick up a manager that wasn't there before.
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!machineRepairManager) machineRepairManager = MachineRepairManager::Instance();
}

void RepairMachineUIElementsContainer::Start() { FetchSingletons(); }

void RepairMachineUIElementsContainer::OnEnable() {
    FetchSingletons();
    if (EconomyManager* wallet = economyManager.Get()) {
        // The callbacks capture this, so they are kept only from enable to disable; the stored
        // handles are what OnDisable resets. With no wallet at this moment, nothing is subscribed
        // until the next enable.
        cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { UpdateButtonStates(); });
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { UpdateButtonStates(); });
    }
}

void RepairMachineUIElementsContainer::OnDisable() {
    cashChanged_.Reset();
    gemsChanged_.Reset();
}

// hasMachine is needed because foodType holds a value even before UpdateThisUIElements has bound a
// machine.
FoodMachineDatasSO* RepairMachineUIElementsContainer::Machine() const {
    const MachineRepairManager* repair = machineRepairManager.Get();
    return hasMachine && repair ? repair->MachineRecord(foodType) : nullptr;
}

bool RepairMachineUIElementsContainer::RepairRuns() const {
    const SaveDatasManager* save = saveDatasManager.Get();
    return save && save->allSaveDatas.mechanicDatas.repairing;
}

bool RepairMachineUIElementsContainer::DisplayedRepairRuns() const {
    const SaveDatasManager* save = saveDatasManager.Get();
    // RepairRuns is false without a save, so it has to stand before the save is dereferenced.
    return hasMachine && RepairRuns() && save->allSaveDatas.mechanicDatas.foodType == foodType;
}

// Wider than RepairRuns: the mover's own flag counts as well, so the mechanic can be busy with no
// repair marked in the save.
bool RepairMachineUIElementsContainer::MechanicBusy() const {
    if (RepairRuns()) return true;
    const MachineRepairManager* repair = machineRepairManager.Get();
    const MechanicMover* mover = repair ? repair->mechanicMover.Get() : nullptr;
    return mover && mover->repairing;
}

void RepairMachineUIElementsContainer::ShowMechanicBusy() {
    if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) popup->ShowMechanicIsBusyPopUp();
}

void RepairMachineUIElementsContainer::PlayUnlockSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void RepairMachineUIElementsContainer::SendDesignEvent(const char* eventName) {
    GameAnalyticsController::NewDesignEvent(world(), eventName);
}

// Switches the button's parent, so whatever else the row holds goes with it. ShowButton switches
// the button alone, which lets one be hidden inside a row that is shown.
void RepairMachineUIElementsContainer::ShowRow(const Engine::Ref<Engine::Button>& button, bool show) {
    if (const Engine::Button* b = button.Get())
        if (Engine::Transform* row = b->transform().parent()) row->gameObject().SetActive(show);
}

void RepairMachineUIElementsContainer::ShowButton(const Engine::Ref<Engine::Button>& button, bool show) {
    if (Engine::Button* b = button.Get()) b->gameObject().SetActive(show);
}

// --- showing ------------------------------------------------------------------------

void RepairMachineUIElementsContainer::ShowThisUI() {
    FetchSingletons();
    if (SlideInAndOutUIPanel* panel = slideInAndOutUIPanel.Get()) panel->SlideInPanel(0.0f);
    if (GlobalVariablesContainer* globals = globalVariablesContainer.Get()) globals->FadeOutOnScreenButtons();
}

void RepairMachineUIElementsContainer::ClosePanel() {
    // Cleared first so that Update stops counting while the panel slides out. The repair itself
    // isn't touched and runs on.
    repairing = false;
    if (SlideInAndOutUIPanel* panel = slideInAndOutUIPanel.Get()) panel->SlideOutPanel(ClosedHeight);
    if (GlobalVariablesContainer* globals = globalVariablesContainer.Get()) globals->FadeInOnScreenButtons();
}

void RepairMachineUIElementsContainer::UpdateThisUIElements(FoodMachineDatasSO& machine) {
    FetchSingletons();
    foodType = machine.foodType;
    hasMachine = true;
    const auto index = static_cast<std::size_t>(machine.foodType);
    // A type beyond the icon list leaves the previous sprite in place.
    if (Engine::Image* icon = machineIcon.Get(); icon && index < machinesRepairIcons.size())
        icon->SetSprite(machinesRepairIcons[index]);
    std::string upper = machine.machineName;
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (Engine::Text* text = machineBrokenText.Get()) text->SetText(upper + BrokenSuffix);
    // The countdown is this machine's; with another machine under repair the
    // start view shows, its starts refused as the mechanic is busy.
    const bool running = DisplayedRepairRuns();
    // A running repair skips this block, as Update writes the bar and the time itself. The price
    // then keeps its earlier value.
    if (!running) {
        if (Engine::Text* timer = timerText.Get()) timer->SetText(FormatTime(static_cast<double>(RepairDuration())));
        const MachineRepairManager* repair = machineRepairManager.Get();
        // Rounded before it is stored, since this one field is displayed, compared with the
        // balance and charged. Without the repair manager the machine's own cost is used.
        costOfThisButton = RoundToCents(repair ? repair->GetRepairCost(machine) : static_cast<double>(machine.repairingCost));
        if (Engine::Text* cost = costText.Get()) cost->SetText(ValuesCalculator::GetFormattedEconomyValue(costOfThisButton, true));
        if (Engine::Image* fill = progressFillBar.Get()) fill->SetFillAmount(1.0f);
    }
    // Three rows start a repair and two hurry a running one, so the groups are switched by
    // opposite values.
    ShowRow(repairWithCashButton, !running);
    ShowRow(repairWithGemsButton, !running);
    ShowRow(repairWithAdsButton, !running);
    ShowRow(repairNowWithGemsButton, running);
    ShowRow(rvButton, running);
    repairing = running;
    UpdateButtonStates();
    const bool tutorial = FTUEManager::StepShown();
    // A tutorial step leaves only the cash start. The buttons are set on each call, not just
    // hidden, so they come back at the next call after the step.
    ShowButton(repairWithGemsButton, !tutorial);
    ShowButton(repairWithAdsButton, !tutorial);
}

void RepairMachineUIElementsContainer::UpdateButtonStates() {
    Engine::Button* cash = repairWithCashButton.Get();
    if (!cash) return;
    const EconomyManager* wallet = economyManager.Get();
    // Without a wallet both balances read 0, so a button with a price above zero can't be pressed.
    const double balance = wallet ? wallet->CashCount() : 0.0;
    const std::int64_t gems = wallet ? wallet->GemsCount() : 0;
    cash->SetInteractable(costOfThisButton <= balance);
    if (Engine::Button* b = repairWithGemsButton.Get()) b->SetInteractable(gems >= gemsCostForRepair);
    if (Engine::Button* b = repairNowWithGemsButton.Get()) b->SetInteractable(gems >= gemsCostForSkipRepair);
    // Comes last to overrule the balance test. The gem start isn't greyed for a busy mechanic; its
    // handler shows the busy pop-up instead.
    if (MechanicBusy()) cash->SetInteractable(false);
}

void RepairMachineUIElementsContainer::Update() {
    if (!repairing) return;
    if (!DisplayedRepairRuns()) {
        // Ended elsewhere (the no-breaking boost): nothing left to count down.
        ClosePanel();
        return;
    }
    const float duration = RepairDuration();
    const float elapsed = saveDatasManager->allSaveDatas.mechanicDatas.elapsedRepairTime;
    // The bar drains: with a duration of 40 and 10 elapsed it stands at 0.75, and the timer reads
    // "30 Seconds".
    if (Engine::Image* fill = progressFillBar.Get()) fill->SetFillAmount(1.0f - elapsed / duration);
    if (Engine::Text* timer = timerText.Get()) timer->SetText(FormatTime(static_cast<double>(duration - elapsed)));
    // Only the panel closes at the end of the count; this method doesn't finish the repair.
    if (elapsed >= duration) ClosePanel();
}

// --- buttons ------------------------------------------------------------------------

void RepairMachineUIElementsContainer::StartPaidRepair(const std::function<bool(EconomyManager&)>& pay,
                                                       const char* eventName) {
    // The shared path of the cash and gem starts, which differ in how they pay and in the event
    // they send.
    FetchSingletons();
    EconomyManager* wallet = economyManager.Get();
    FoodMachineDatasSO* machine = Machine();
    MachineRepairManager* repair = machineRepairManager.Get();
    // In the chain below, pay must stay last because it takes the money: it runs only with the
    // mechanic free and the wallet, machine and manager present.
    if (MechanicBusy()) {
        ShowMechanicBusy();
    } else if (wallet && machine && repair && pay(*wallet)) {
        repair->RepairMachine(*machine);
        // Reached only after the payment and the start, so a refused press sends no event. The
        // cash start passes null and sends none.
        if (eventName) SendDesignEvent(eventName);
    }
    // Outside the branches, so a refused press is heard as well.
    PlayUnlockSound();
}

void RepairMachineUIElementsContainer::RepairButtonClicked() {
    StartPaidRepair(
        [this](EconomyManager& wallet) {
            // The balance is tested again at the press, whatever the button showed; false means
            // nothing was taken and no repair starts.
            if (wallet.CashCount() < costOfThisButton) return false;
            wallet.ReduceCash(costOfThisButton);
            return true;
        },
        nullptr);
}

void RepairMachineUIElementsContainer::RepairWithGemButtonClicked() {
    StartPaidRepair(
        [this](EconomyManager& wallet) {
            if (wallet.GemsCount() < gemsCostForRepair) return false;
            wallet.ReduceGems(gemsCostForRepair);
            return true;
        },
        "gems:machine_repair");
}

void RepairMachineUIElementsContainer::RepairWithADButtonClicked() {
    FetchSingletons();
    if (MechanicBusy()) {
        ShowMechanicBusy();
        return;
    }
    // The answer holds a Ref and the machine's type so that it can tell whether the panel still
    // exists, and so that it repairs the machine asked for even if the panel has since turned to
    // another.
    Engine::Ref<RepairMachineUIElementsContainer> self(*this);
    const FoodType asked = foodType;
    auto answer = [self, asked](bool watched) {
        RepairMachineUIElementsContainer* panel = self.Get();
        if (!panel) return;
        if (!watched) {
            if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
                const Engine::Button* at = panel->repairWithAdsButton.Get();
                popup->ShowRVNotAvailablePopUp(at ? at->transform().position() : panel->transform().position());
            }
            return;
        }
        // The video may end long after the press: start only if still nothing runs.
        MachineRepairManager* repair = panel->machineRepairManager.Get();
        FoodMachineDatasSO* machine = repair ? repair->MachineRecord(asked) : nullptr;
        if (!machine || panel->MechanicBusy()) return;
        repair->RepairMachine(*machine);
        panel->SendDesignEvent("rv:machine_repair");
        panel->PlayUnlockSound();
    };
    // With no ad callback set, the answer is given at once as not watched, which brings up the
    // not-available pop-up.
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

// Finishes only a running repair of the bound machine, but closes the panel in either case, so a
// press after the repair has ended still clears the view.
void RepairMachineUIElementsContainer::FinishNow() {
    MachineRepairManager* repair = machineRepairManager.Get();
    if (FoodMachineDatasSO* machine = Machine(); machine && repair && DisplayedRepairRuns())
        repair->FinishedRepair(*machine);
    ClosePanel();
}

void RepairMachineUIElementsContainer::RepairNowWithGemButtonClicked() {
    FetchSingletons();
    EconomyManager* wallet = economyManager.Get();
    if (wallet && wallet->GemsCount() >= gemsCostForSkipRepair) {
        if (DisplayedRepairRuns()) {
            // The charge comes before FinishNow, which ends the very repair that the test above
            // depends on.
            wallet->ReduceGems(gemsCostForSkipRepair);
            SendDesignEvent("gems:machine_repair_skip_wait");
        }
        // Nothing running (ended meanwhile): nothing is charged.
        FinishNow();
    }
    PlayUnlockSound();
}

void RepairMachineUIElementsContainer::RepairNowWithADButtonClicked() {
    FetchSingletons();
    Engine::Ref<RepairMachineUIElementsContainer> self(*this);
    const FoodType asked = foodType;
    auto answer = [self, asked](bool watched) {
        RepairMachineUIElementsContainer* panel = self.Get();
        if (!panel) return;
        if (!watched) {
            if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
                popup->ShowRVNotAvailablePopUp(panel->transform().position());
            return;
        }
        // A late answer finishes only the repair it was asked for, while it runs.
        const SaveDatasManager* save = panel->saveDatasManager.Get();
        // Compared with the type captured at the press. DisplayedRepairRuns would follow the
        // panel's present machine, which may have changed during the video.
        const bool stillRuns = save && save->allSaveDatas.mechanicDatas.repairing &&
                               save->allSaveDatas.mechanicDatas.foodType == asked;
        MachineRepairManager* repair = panel->machineRepairManager.Get();
        FoodMachineDatasSO* machine = repair ? repair->MachineRecord(asked) : nullptr;
        if (!stillRuns || !machine) return;
        repair->FinishedRepair(*machine);
        // A panel that has turned to another machine meanwhile stays open.
        if (panel->hasMachine && panel->foodType == asked) panel->ClosePanel();
        panel->PlayUnlockSound();
        panel->SendDesignEvent("rv:machine_repair_skip_wait");
    };
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

// Neither pays nor asks for a video; FinishNow still limits it to the bound machine's running
// repair.
void RepairMachineUIElementsContainer::RepairFreeClicked() {
    FetchSingletons();
    FinishNow();
    PlayUnlockSound();
}

}  // namespace Game
