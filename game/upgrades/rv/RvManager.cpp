/*
 * Three endless routines time the offers: one draws auto-production or unlimited supplies, one
 * brings the investor, one cycles the side buttons. They start with StartRVs, and each holds its
 * turn back while a tutorial step is shown. Opening one of the three timed popups hides the other
 * two and closes the registry's panels. Boosts entered through AddActiveIndex keep their side
 * button out of the draw until RemoveActiveIndex is called. Popup references may be empty, and the
 * show and hide helpers then do nothing.
 */
#include "game/upgrades/rv/RvManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/Customer.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/RvSideButton.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"

namespace Game {
namespace {

constexpr std::int32_t RvManagerNoSlot = -1;

// The numbers are positions in sideRvs, so the scene's button order and this table must change
// together.
std::int32_t RvManagerSlotOf(std::string_view name) {
    if (name == "2xProduction") return 1;
    if (name == "2xEarning") return 2;
    if (name == "NoMachineBreaking") return 3;
    return RvManagerNoSlot;
}

// Gives null both for an empty reference and for an object without the component, so callers need
// only one check.
template <class Popup>
Popup* PopupOf(const Engine::Ref<Engine::GameObject>& object) {
    Engine::GameObject* popup = object.Get();
    return popup != nullptr ? popup->GetComponent<Popup>() : nullptr;
}

}  // namespace

void RvManager::Awake() {
    // The first manager to wake keeps the static pointer; a later one leaves it alone, and
    // OnDestroy clears it only for its holder.
    if (rvManager == nullptr) rvManager = this;
}

void RvManager::OnDestroy() {
    if (rvManager == this) rvManager = nullptr;
}

void RvManager::StartRVs() {
    // A second call would run a second set of routines beside the first and double the offers.
    if (rvStarted) return;
    rvStarted = true;
    // Only the first wait differs: without tutorial holds the main offer comes at about 480 s and
    // then every 300 s, the investor at about 300 s and then every 240 s.
    currentMainRvDelay = FirstMainDelay;
    currentMysteriousDelay = FirstInvestorDelay;
    StartRoutine(MainOfferRoutine());
    StartRoutine(InvestorRoutine());
    StartRoutine(SideButtonRoutine());
}

// Each routine loops instead of starting a successor: the same timeline,
// without a new routine per turn.
Engine::Routine RvManager::MainOfferRoutine() {
    for (;;) {
        co_await Engine::Seconds(currentMainRvDelay);
        // The upper bound is exclusive, as the index draws in this file rely on, so this gives 1
        // or 2. It is drawn before the tutorial wait, which delays the offer but does not change
        // its kind.
        const std::int32_t number = world().random().Range(1, 3);
        while (FTUEManager::StepShown()) co_await Engine::Seconds(TutorialRetrySeconds);
        // Set whether or not a popup opens: a turn with nothing to offer still waits the full
        // delay before the next.
        currentMainRvDelay = mainRvPopDelay;
        OpenPopRv(number);
    }
}

Engine::Routine RvManager::InvestorRoutine() {
    for (;;) {
        co_await Engine::Seconds(currentMysteriousDelay);
        while (FTUEManager::StepShown()) co_await Engine::Seconds(TutorialRetrySeconds);
        currentMysteriousDelay = mysteriousPopDelay;
        OpenPopRv(0);
    }
}

Engine::Routine RvManager::SideButtonRoutine() {
    for (;;) {
        // One turn takes 75 s without a tutorial: 15 s shown and 60 s hidden. The first 15 s run
        // before any draw, so they apply to buttons that were already active.
        co_await Engine::Seconds(SideShownSeconds);
        HideSideButtons();
        co_await Engine::Seconds(SideHiddenSeconds);
        while (FTUEManager::StepShown()) co_await Engine::Seconds(TutorialRetrySeconds);
        // Clears whatever became active during the wait, so that the button drawn below appears
        // alone.
        HideSideButtons();
        // Nothing eligible skips this turn only: a boost that ends frees its
        // button again, so the cycle must go on.
        const std::vector<std::int32_t>& eligible = EligibleSideIndices();
        if (eligible.empty()) continue;
        // The list is a reference to the shared eligible_, which the next call refills, so no
        // co_await may come between fetching it and this use.
        const std::int32_t drawn = eligible[static_cast<std::size_t>(
            world().random().Range(0, static_cast<int>(eligible.size())))];
        if (Engine::GameObject* button = sideRvs[static_cast<std::size_t>(drawn)].Get()) button->SetActive(true);
    }
}

// Tests each button in turn for an empty reference, its own veto, the mechanic tutorial and the
// running boosts. With four offerable buttons, the tutorial unfinished and boost 1 running, the
// result is 0 and 2.
const std::vector<std::int32_t>& RvManager::EligibleSideIndices() const {
    const bool mechanicDone = world().prefs().GetInt("MechanicFTUEFinished", 0) == 1;
    std::vector<std::int32_t>& eligible = eligible_;
    eligible.clear();
    for (std::size_t i = 0; i < sideRvs.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const Engine::GameObject* button = sideRvs[i].Get();
        if (button == nullptr) continue;
        // An object without an RvSideButton has no veto and passes on to the next tests.
        if (const auto* side = button->GetComponent<RvSideButton>(); side != nullptr && !side->CanBeOffered()) continue;
        if (index == 3 && !mechanicDone) continue;
        if (std::find(activeSideRVsIndexes.begin(), activeSideRVsIndexes.end(), index) != activeSideRVsIndexes.end())
            continue;
        eligible.push_back(index);
    }
    return eligible;
}

void RvManager::HideSideButtons() {
    for (const auto& button : sideRvs)
        if (Engine::GameObject* object = button.Get()) object->SetActive(false);
}

bool RvManager::ShowingPopup(const Engine::Ref<Engine::GameObject>& popup) {
    const Engine::GameObject* object = popup.Get();
    return object != nullptr && object->activeSelf();
}

void RvManager::SetPopup(const Engine::Ref<Engine::GameObject>& popup, bool show) {
    if (Engine::GameObject* object = popup.Get()) object->SetActive(show);
}

void RvManager::CloseAllPanels() {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels();
}

// A turn that cannot show its kind ends without trying the other one. A popup already on screen is
// left as it is, so its machine or supply does not change in front of the player.
void RvManager::OpenPopRv(std::int32_t number) {
    if (number == 0) {
        OpenMysteriousInvestorPopup();
        return;
    }
    if (number == 1) {
        if (ShowingPopup(autoProductionRvPopup)) return;
        ManagersManager* managers = ManagersManager::Instance();
        if (managers == nullptr) return;
        const std::vector<std::int32_t> indices = managers->GetNonActiveManagerIndices();
        if (indices.empty()) return;
        OpenAutoProductionRvPopup(
            indices[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(indices.size())))]);
        return;
    }
    // A missing preference reads as 0, so supplies are not offered until their tutorial has been
    // recorded as finished.
    if (world().prefs().GetInt("SuppliesFTUEFinished", 0) == 0 || ShowingPopup(unlimitedSuppliesPopUp)) return;
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    if (supplies == nullptr) return;
    const std::vector<std::int32_t> stacks = supplies->GetEligebleStackForUnlimitedSupplyRV();
    if (stacks.empty()) return;
    OpenUnlimitedSupplyRvPopup(stacks[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(stacks.size())))]);
}

void RvManager::OpenMysteriousInvestorPopup() {
    SetPopup(unlimitedSuppliesPopUp, false);
    SetPopup(autoProductionRvPopup, false);
    SetPopup(mysteriousInvestorRvPopup, true);
    CloseAllPanels();
}

void RvManager::OpenAutoProductionRvPopup(std::int32_t index) {
    // Valid machines are 0 to 9. Any other index, such as 10, is logged and leaves the popups and
    // panels untouched.
    if (index < 0 || index > 9) {
        Engine::Log::Warning("Auto-production offer: no machine " + std::to_string(index), name());
        return;
    }
    if (AutoProductionRvPopup* popup = PopupOf<AutoProductionRvPopup>(autoProductionRvPopup))
        popup->ModifyPopupForTappedManager(index);
    SetPopup(autoProductionRvPopup, true);
    SetPopup(unlimitedSuppliesPopUp, false);
    SetPopup(mysteriousInvestorRvPopup, false);
    CloseAllPanels();
}

void RvManager::OpenUnlimitedSupplyRvPopup(std::int32_t index) {
    // Filled in before it is shown, so the popup appears with the right supply already in its
    // texts.
    if (UnlimitedSuppliesPopUp* popup = PopupOf<UnlimitedSuppliesPopUp>(unlimitedSuppliesPopUp))
        popup->ModifyPopupForSupply(index);
    SetPopup(unlimitedSuppliesPopUp, true);
    SetPopup(autoProductionRvPopup, false);
    SetPopup(mysteriousInvestorRvPopup, false);
    CloseAllPanels();
}

// The popup compares the index with the supply it offers, so a call for another supply leaves it
// open.
void RvManager::CloseUnlimitedSupplyRvPopup(std::int32_t index) {
    if (UnlimitedSuppliesPopUp* popup = PopupOf<UnlimitedSuppliesPopUp>(unlimitedSuppliesPopUp)) popup->FadeOut(index);
}

// With the component present, the popup gets the customer and is not activated here; the plain
// show is only the fallback for an object without it.
void RvManager::OpenVipCustomerRvPopup(Customer& customer) {
    if (VipCustomerRvPopup* popup = PopupOf<VipCustomerRvPopup>(vipCustomerRvPopup))
        popup->ModifyPopUpForTappedCustomer(&customer);
    else
        SetPopup(vipCustomerRvPopup, true);
}

void RvManager::OpenAddSeatRVPopUp() { SetPopup(addSeatRVPopUp, true); }

void RvManager::OpenAddParkingSlotRvPopup() { SetPopup(addParkingSlotRvPopUp, true); }

// While a tutorial step is shown the call is ignored, for false as well as true; CloseAllRVButtons
// has no such check.
void RvManager::OpenTwoxPackagingWorkerSpeedRvPopup(bool show) {
    if (FTUEManager::StepShown()) return;
    SetPopup(TwoxPackagingWorkerSpeedRvPopup, show);
}

void RvManager::OpenTwoXOrderMachineSpeedRvPopup(bool show) {
    if (FTUEManager::StepShown()) return;
    SetPopup(TwoxOrderMachineSpeedRvPopup, show);
}

// Switches the objects off directly, with no fade-out. The routines keep running, so later turns
// can show offers again.
void RvManager::CloseAllRVButtons() {
    HideSideButtons();
    for (const auto* popup : {&addSeatRVPopUp, &addParkingSlotRvPopUp, &vipCustomerRvPopup, &autoProductionRvPopup,
                              &unlimitedSuppliesPopUp, &mysteriousInvestorRvPopup, &TwoxPackagingWorkerSpeedRvPopup,
                              &TwoxOrderMachineSpeedRvPopup, &unlimitedPackagingSupplyPopup})
        SetPopup(*popup, false);
}

void RvManager::AddActiveIndex(std::string_view name) {
    const std::int32_t index = RvManagerSlotOf(name);
    // Keeps the no-slot value out of the list, which RemoveActiveIndex relies on for unknown
    // names.
    if (index == RvManagerNoSlot) return;
    if (name == "2xEarning") Engine::Log::Info("2xEarningActivate", this->name());
    // Each index is stored once, so a boost activated twice is freed by a single removal. A button
    // already on screen stays; the entry counts from the next draw.
    if (std::find(activeSideRVsIndexes.begin(), activeSideRVsIndexes.end(), index) == activeSideRVsIndexes.end())
        activeSideRVsIndexes.push_back(index);
}

void RvManager::RemoveActiveIndex(std::string_view name) {
    const std::int32_t index = RvManagerSlotOf(name);
    auto found = std::find(activeSideRVsIndexes.begin(), activeSideRVsIndexes.end(), index);
    if (found != activeSideRVsIndexes.end()) activeSideRVsIndexes.erase(found);
}

}  // namespace Game
