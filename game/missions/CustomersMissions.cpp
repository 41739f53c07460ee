/*
 * Measures customer missions against the served total and finds the manager's list for each type.
 */
#include "game/missions/CustomersMissions.h"

#include "game/customers/CustomerDataManager.h"

namespace Game {

bool CustomersMissions::ReadStanding() {
    // Only ReachCustomer can be judged from a stored total; the other two types report false here.
    if (missionType != MissionType::ReachCustomer) return false;
    const CustomerDataManager* customers = CustomerDataManager::Instance();
    if (customers == nullptr) return false;
    // The total goes through SetStanding before currentValue is compared, and a value equal to the
    // target counts as reached.
    SetStanding(static_cast<float>(customers->GetTotalCountOfCustomersServed()));
    return missionDatas.currentValue >= missionDatas.toValue;
}

MissionKind::MissionList* CustomersMissions::OwnerList() {
    CustomerDataManager* owner = CustomerDataManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (missionType) {
        case MissionType::ReachCustomer: return &owner->reachCustomersMissions;
        case MissionType::ServeCustomer: return &owner->serveCustomersMissions;
        case MissionType::ServeVIPCustomer: return &owner->serveVIPCustomersMissions;
    }
    return nullptr;
}

}  // namespace Game
