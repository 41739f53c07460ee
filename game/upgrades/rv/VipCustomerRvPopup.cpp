/*
 * Offers to accept one waiting VIP's order, through the popup's gem or video path or a free
 * button, while a timer counts down. ModifyPopUpForTappedCustomer picks the customer and decides
 * whether time counts; Update then refreshes the timer and closes the popup once the wait is over
 * or the customer is gone. The gem check and Grant both ask CustomerWaiting, since the customer
 * can change between opening the popup and accepting.
 */
#include "game/upgrades/rv/VipCustomerRvPopup.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/core/EconomyManager.h"
#include "game/customers/Customer.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void VipCustomerRvPopup::Start() {
    RvPopup::Start();
    if (Engine::Button* button = freeButton.Get()) button->onClick.AddListener(this, &VipCustomerRvPopup::FreeButtonClicked);
}

void VipCustomerRvPopup::ModifyPopUpForTappedCustomer(Customer* tapped) {
    // With null, the customer stored by an earlier call stays the shown one.
    if (tapped != nullptr) customer = *tapped;
    const Customer* shown = customer.Get();
    // An FTUE customer gets no countdown, so Update never closes the popup for it.
    counting = shown != nullptr && !shown->isFTUECustomer;
    if (Engine::Text* text = timerText.Get()) text->gameObject().SetActive(counting);
    gameObject().SetActive(true);
    // Fills the timer at once, and closes the popup again if the customer's time has already run
    // out.
    Update();
}

void VipCustomerRvPopup::StopCounting() {
    // Cleared before fading, or Update would start the fade again on the next frame.
    counting = false;
    FadeOut();
}

void VipCustomerRvPopup::Update() {
    if (!counting) return;
    const Customer* shown = customer.Get();
    // A customer that left or went back to its pool has nothing left to accept.
    if (shown == nullptr || !shown->gameObject().activeInHierarchy()) {
        StopCounting();
        return;
    }
    if (shown->elapsedSittingTime >= vipAcceptTime) {
        StopCounting();
        return;
    }
    if (Engine::Text* text = timerText.Get())
        text->SetText(FormatTime(static_cast<double>(vipAcceptTime - shown->elapsedSittingTime)));
}

// Fractions are cut, not rounded: 3725.9 gives 1 hour, 2 minutes and 5 seconds, so "01:02:05";
// 59.9 gives "00:59".
std::string VipCustomerRvPopup::FormatTime(double seconds) {
    const auto hours = static_cast<long long>(std::trunc(seconds / 3600.0));
    const auto minutes = static_cast<long long>(std::trunc(std::fmod(seconds, 3600.0) / 60.0));
    const auto secs = static_cast<long long>(std::trunc(std::fmod(seconds, 60.0)));
    char buffer[48];
    if (hours > 0) std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    else if (minutes > 0) std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, secs);
    else std::snprintf(buffer, sizeof buffer, "00:%02lld", secs);
    return buffer;
}

bool VipCustomerRvPopup::CustomerWaiting() const {
    const Customer* shown = customer.Get();
    return shown != nullptr && shown->gameObject().activeInHierarchy() && shown->vipCustomer &&
           !shown->IsOrderAccepted && !shown->leavingSeat();
}

bool VipCustomerRvPopup::GemsAffordable() const {
    return RvPopup::GemsAffordable() && !FTUEManager::StepShown() && CustomerWaiting();
}

// A late video accepts only a customer still waiting unaccepted.
void VipCustomerRvPopup::Grant() {
    if (CustomerWaiting()) customer->VipCustomerAccepted();
}

void VipCustomerRvPopup::FreeButtonClicked() {
    if (Customer* shown = customer.Get()) shown->VipCustomerAccepted();
    FadeOut();
    // Moved out and cleared before the call, so a hook that installs a new one does not have it
    // wiped.
    if (std::function<void()> hook = std::move(AfterAcceptingVipOrderFTUE)) {
        AfterAcceptingVipOrderFTUE = nullptr;
        hook();
    }
}

}  // namespace Game
