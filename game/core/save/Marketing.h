/*
 * Saved marketing state: the customer flow upgrade, the campaign list and the timer of the running
 * campaign.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/AdCampaign.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct Marketing {
    UpgradeDatas customerFlowUpgrade;
    std::vector<AdCampaign> adCampaigns;
    bool adCampaignActive = false;
    // Starts at 0, which is also a valid list position, so only adCampaignActive tells whether a
    // campaign runs.
    std::int32_t activeAdCampaignIndex = 0;
    std::string activatedDateTime;
    float elapsedTime = 0;

    bool operator==(const Marketing&) const = default;

    ENGINE_FIELDS(Marketing, customerFlowUpgrade, adCampaigns, adCampaignActive, activeAdCampaignIndex,
                  activatedDateTime, elapsedTime)
};

}  // namespace Game
