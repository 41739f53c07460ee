/*
 * Checks a customer-flow mission against the saved upgrade level and picks the MarketingManager
 * list in which each mission type waits.
 */
#include "game/missions/MarketingMissions.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/customers/MarketingManager.h"

namespace Game {

bool MarketingMissions::ReadStanding() {
    // Ad missions have no level to read here, so they are never met at the start and count on
    // progress pushed through their list.
    if (missionType != MissionType::CustomerFlow) return false;
    const AllSaveDatas* save = Save();
    return save != nullptr && LevelReached(save->marketing.customerFlowUpgrade.level);
}

MissionKind::MissionList* MarketingMissions::OwnerList() {
    MarketingManager* owner = MarketingManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (missionType) {
        // The lists remain members of the manager, so these pointers are good for as long as it
        // lives.
        case MissionType::CustomerFlow: return &owner->customerFlowUpgradeMissions;
        case MissionType::OnlineAD: return &owner->OnlineADMissions;
        case MissionType::SocialMediaAD: return &owner->SocialMediaADMissions;
        case MissionType::InfluncerAD: return &owner->InfluncerADMissions;
        case MissionType::TVAD: return &owner->TVADMissions;
    }
    return nullptr;
}

}  // namespace Game
