#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

class Customer;

// Accepts a waiting VIP's order; counts down the VIP's patience while shown.
class VipCustomerRvPopup final : public RvPopup {
public:
    // How long a VIP waits for acceptance; the customer's patience bar reads it too.
    static constexpr float vipAcceptTime = 180.0f;
    static constexpr std::int64_t GemsPrice = 5;
    // Run once after the free button's acceptance, then cleared.
    static inline std::function<void()> AfterAcceptingVipOrderFTUE;

    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Button> freeButton;
    Engine::Ref<Customer> customer;
    bool counting = false;

    VipCustomerRvPopup() { gemsCost = GemsPrice; }
    void Start() override;
    void Update() override;
    // Stores the customer when one is given, then shows the popup.
    void ModifyPopUpForTappedCustomer(Customer* tapped);
    void FreeButtonClicked();
    static std::string FormatTime(double seconds);
    std::string_view OfferName() const override { return "vip_customer"; }

protected:
    void Grant() override;
    bool GemsAffordable() const override;

private:
    // The customer is still there, seated and unaccepted.
    bool CustomerWaiting() const;
    void StopCounting();
};

}  // namespace Game
