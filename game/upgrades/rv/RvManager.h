#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class Customer;

// The offer scheduler, one per scene. Here: the lists of offers that run and
// so are not offered again; the scheduler and its popups come with the offers.
class RvManager : public Engine::Component {
public:
    static inline RvManager* rvManager = nullptr;
    static RvManager* Instance() { return rvManager; }

    std::vector<std::int32_t> activeSideRVsIndexes;
    std::vector<std::int32_t> activePopUpRVsIndexes;

    void Awake() override;
    void OnDestroy() override;

    // "2xProduction", "2xEarning", "NoMachineBreaking" (side offers 1 to 3),
    // "AutoProduction", "UnlimitedSupplies" (pop-up offers 1 and 2); other
    // names do nothing.
    void AddActiveIndex(std::string_view name);
    void RemoveActiveIndex(std::string_view name);

    // The VIP offer comes with the offers: the tapped customer is recorded
    // and the player is told nothing yet.
    void OpenVipCustomerRvPopup(Customer& customer);
    Engine::Ref<Customer> vipCustomerOffered;

    // The unlimited-supply offer of a stack or tank (0 to 9) comes with the
    // offers: the index is recorded and the player is told nothing yet.
    void OpenUnlimitedSupplyRvPopup(std::int32_t index);
    std::vector<std::int32_t> unlimitedSupplyOffered;

    // The temporary auto-production offer of a machine's manager (0 to 9)
    // comes with the offers: the index is recorded and the player is told
    // nothing yet.
    void OpenAutoProductionRvPopup(std::int32_t index);
    std::vector<std::int32_t> autoProductionOffered;

private:
    bool loggedUnlimitedSupply_ = false;
    bool loggedAutoProduction_ = false;
};

}  // namespace Game
