/*
 * Shows the time left for the first drone out, refreshed each LateUpdate, and handles the ways to
 * shorten the wait. The gem skip and the video skip both end in BringbackDrone, which finishes
 * that drone's trip and lets the order panel recompute its pop-up. The gem button follows the
 * wallet through a subscription held from OnEnable to OnDisable.
 */
#include "game/customers/drone/DDNoDroneAvailableUIElemensContainer.h"

#include "engine/core/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Convert.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/missions/MissionInfoFocus.h"

#include <cmath>

namespace Game {
namespace {

// Takes the first live entry in list order, not the one with the least time left, and steps over
// empty references. The displayed time and both skips use this same pick, so a skip acts on the
// drone whose time is shown.
DroneMover* FirstDroneOut() {
    DroneDeliveryManager* drones = DroneDeliveryManager::Instance();
    if (drones == nullptr) return nullptr;
    for (const Engine::Ref<DroneMover>& drone : drones->dronesOutForDelivery)
        if (drone) return drone.Get();
    return nullptr;
}

// Zero takes the singular too, so 0 minutes reads "0 Minute".
const char* NoDroneUnit(std::int32_t value, const char* one, const char* many) { return value < 2 ? one : many; }

}  // namespace

void DDNoDroneAvailableUIElemensContainer::OnEnable() {
    if (EconomyManager* wallet = EconomyManager::Instance())
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { HandleGemsChange(); });
    // Sets the button for the present balance without waiting for the first change.
    HandleGemsChange();
}

// The handler captures a plain this pointer, so the subscription must not outlive the enabled
// card.
void DDNoDroneAvailableUIElemensContainer::OnDisable() { gemsChanged_.Reset(); }

void DDNoDroneAvailableUIElemensContainer::HandleGemsChange() {
    const EconomyManager* wallet = EconomyManager::Instance();
    if (Engine::Button* button = gemsButton.Get()) button->SetInteractable(wallet != nullptr && wallet->GemsCount() >= gemsCost);
}

// The field elapsedTime is shown as the time still to wait. Once it is down to zero, or no drone
// is out, the card switches itself off.
void DDNoDroneAvailableUIElemensContainer::LateUpdate() {
    const DroneMover* first = FirstDroneOut();
    if (first != nullptr && first->elapsedTime > 0.0f) {
        if (Engine::Text* text = noDroneText.Get())
            text->SetText("Next Drone availabe in<br><color=red>" + TimeInWords(first->elapsedTime));
        return;
    }
    if (Engine::Text* text = noDroneText.Get()) text->SetText("All Drones Out For Delivery!");
    gameObject().SetActive(false);
}

std::string DDNoDroneAvailableUIElemensContainer::TimeInWords(float seconds) {
    // Written as a negated comparison so that NaN lands here along with negatives and fractions
    // below one.
    if (!(seconds >= 1.0f)) return "0 Seconds";
    const std::int32_t total = Engine::TextFormat::SaturatingToInt32(std::trunc(seconds));
    const std::int32_t h = total / 3600;
    const std::int32_t m = total % 3600 / 60;
    const std::int32_t s = total % 60;
    const char* hours = NoDroneUnit(h, "Hour", "Hours");
    const char* minutes = NoDroneUnit(m, "Minute", "Minutes");
    const char* secs = NoDroneUnit(s, "Second", "Seconds");
    using Engine::TextFormat::FormatComposite;
    // Hours with seconds must be tested before minutes with seconds, so that a zero minute in
    // between is still written: 3605 gives h 1, m 0, s 5 and "1 Hour 0 Minute 5 Seconds". Zero
    // parts at the end are left out, so 7200 falls through to the last return as "2 Hours".
    if (s >= 1 && h >= 1) return FormatComposite("{0:D1} {3} {1:D1} {4} {2:D1} {5}", h, m, s, hours, minutes, secs);
    if (s >= 1 && m >= 1) return FormatComposite("{0:D1} {2} {1:D1} {3}", m, s, minutes, secs);
    if (s >= 1) return std::to_string(s) + " " + secs;
    if (m >= 1 && h >= 1) return FormatComposite("{0:D1} {2} {1:D1} {3}", h, m, hours, minutes);
    if (m >= 1) return FormatComposite("{0:D1} {1}", m, minutes);
    return FormatComposite("{0:D1} {1}", h, hours);
}

void DDNoDroneAvailableUIElemensContainer::GemsSkipButtonPressed() {
    EconomyManager* wallet = EconomyManager::Instance();
    // Charged only when there is a drone to bring back.
    if (wallet != nullptr && wallet->GemsCount() >= gemsCost && FirstDroneOut() != nullptr) {
        wallet->ReduceGems(gemsCost);
        BringbackDrone();
        GameAnalyticsController::NewDesignEvent(world(), "gems:drone_delivery_skip_wait");
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::buttonClick);
    HandleGemsChange();
}

void DDNoDroneAvailableUIElemensContainer::ADSkipButtonPressed() {
    // The callback holds a checked reference, because the card may be gone by the time the video
    // ends.
    Engine::Ref<DDNoDroneAvailableUIElemensContainer> self(*this);
    const auto answer = [self](bool watched) {
        if (self) self->OnAdAnswered(watched);
    };
    if (showRewardAd) showRewardAd(answer);
    else answer(false);
}

void DDNoDroneAvailableUIElemensContainer::OnAdAnswered(bool watched) {
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* popups = NotEnoughMoneyPopUpManager::Instance())
            popups->ShowRVNotAvailablePopUp(transform().position());
        return;
    }
    BringbackDrone();
    GameAnalyticsController::NewDesignEvent(world(), "rv:drone_delivery_skip_wait");
}

void DDNoDroneAvailableUIElemensContainer::BringbackDrone() {
    DroneMover* first = FirstDroneOut();
    // A drone may have returned by itself while the video played, so the list is read again here.
    if (first == nullptr) return;
    // The trip ends before the pop-up is recomputed, since ManageOrderPopUp asks whether a drone
    // is available.
    first->FinishDelivery();
    if (DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance()) panel->ManageOrderPopUp();
}

void DDNoDroneAvailableUIElemensContainer::HireDronesButtonClicked() {
    if (MissionInfoFocus* focus = MissionInfoFocus::Instance()) focus->HireDrone();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::buttonClick);
}

}  // namespace Game
