#include "game/upgrades/rv/RvManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/customers/Customer.h"

namespace Game {
namespace {

struct OfferSlot {
    std::vector<std::int32_t>* list = nullptr;
    std::int32_t index = 0;
};

OfferSlot SlotOf(RvManager& rv, std::string_view name) {
    if (name == "2xProduction") return {&rv.activeSideRVsIndexes, 1};
    if (name == "2xEarning") return {&rv.activeSideRVsIndexes, 2};
    if (name == "NoMachineBreaking") return {&rv.activeSideRVsIndexes, 3};
    if (name == "AutoProduction") return {&rv.activePopUpRVsIndexes, 1};
    if (name == "UnlimitedSupplies") return {&rv.activePopUpRVsIndexes, 2};
    return {};
}

}  // namespace

void RvManager::OpenVipCustomerRvPopup(Customer& customer) {
    vipCustomerOffered = customer;
    Engine::Log::Info("VIP offer not available yet", name());
}

void RvManager::OpenUnlimitedSupplyRvPopup(std::int32_t index) {
    unlimitedSupplyOffered.push_back(index);
    if (!loggedUnlimitedSupply_) Engine::Log::Info("Unlimited supply offer not available yet", name());
    loggedUnlimitedSupply_ = true;
}

void RvManager::OpenAutoProductionRvPopup(std::int32_t index) {
    autoProductionOffered.push_back(index);
    if (!loggedAutoProduction_) Engine::Log::Info("Auto-production offer not available yet", name());
    loggedAutoProduction_ = true;
}

void RvManager::Awake() {
    if (rvManager == nullptr) rvManager = this;
}

void RvManager::OnDestroy() {
    if (rvManager == this) rvManager = nullptr;
}

void RvManager::AddActiveIndex(std::string_view name) {
    const OfferSlot slot = SlotOf(*this, name);
    if (slot.list == nullptr) return;
    if (name == "2xEarning") Engine::Log::Info("2xEarningActivate", this->name());
    if (std::find(slot.list->begin(), slot.list->end(), slot.index) == slot.list->end())
        slot.list->push_back(slot.index);
}

void RvManager::RemoveActiveIndex(std::string_view name) {
    const OfferSlot slot = SlotOf(*this, name);
    if (slot.list == nullptr) return;
    auto found = std::find(slot.list->begin(), slot.list->end(), slot.index);
    if (found != slot.list->end()) slot.list->erase(found);
}

}  // namespace Game
