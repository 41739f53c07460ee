#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// Marketing as far as the missions need it: one list per tracked upgrade and campaign.
// The marketing table grows it when it comes.
class MarketingManager : public Engine::Component {
public:
    static inline MarketingManager* marketingManager = nullptr;
    static MarketingManager* Instance() { return marketingManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList customerFlowUpgradeMissions;
    MissionList OnlineADMissions;
    MissionList SocialMediaADMissions;
    MissionList InfluncerADMissions;
    MissionList TVADMissions;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
