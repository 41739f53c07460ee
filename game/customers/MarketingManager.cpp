/*
 * Ends the running ad campaign when its time is up and reports campaigns and flow upgrades to
 * their missions. The campaign itself lives in the save data, which Save looks up on each call and
 * which may be absent, so its users test for null. What is kept here is the parsed start time, so
 * that the check after every frame need not read the text again.
 */
#include "game/customers/MarketingManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/effects/PlayEffectAt.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/OneShotAction.h"
#include "game/missions/MissionProgress.h"

namespace Game {

void MarketingManager::Awake() {
    if (marketingManager == nullptr) marketingManager = this;
}

void MarketingManager::OnDestroy() {
    if (marketingManager == this) marketingManager = nullptr;
}

void MarketingManager::Start() {
    if (const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance(); registry && !upgradeEffect)
        upgradeEffect = registry->upgradeEffect;
    if (!marketingUIManager) marketingUIManager = MarketingUIManager::Instance();
    CheckCampaignEnd();
}

void MarketingManager::LateUpdate() { CheckCampaignEnd(); }

Marketing* MarketingManager::Save() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.marketing : nullptr;
}

void MarketingManager::UpgradedCustomerFlow() {
    if (MarketingUIManager* panel = marketingUIManager.Get()) panel->UpdateCustomerFlowText();
    CheckForCustomerFlowUpgradeMissions();
    // Level 4 does not reach the tutorial action; level 5 and above do.
    if (const Marketing* marketing = Save(); marketing && marketing->customerFlowUpgrade.level > FlowTutorialLevel)
        RunOneShot(AfterUpgradingCustomerFlowToFiveFTUE);
    PlayUpgradeEffect();
}

void MarketingManager::CheckForADCampaignMissions(std::int32_t adCampaignID) {
    switch (adCampaignID) {
        case 0: UpdateMissionProgress(OnlineADMissions); break;
        case 1: UpdateMissionProgress(SocialMediaADMissions); break;
        case 2: UpdateMissionProgress(InfluncerADMissions); break;
        case 3: UpdateMissionProgress(TVADMissions); break;
        // An id outside 0 to 3 has no mission list and moves no mission.
        default: break;
    }
}

void MarketingManager::CheckForCustomerFlowUpgradeMissions() { UpdateMissionProgress(customerFlowUpgradeMissions); }

void MarketingManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

void MarketingManager::PlayUpgradeEffect() { PlayEffectAt(upgradeEffect.Get(), effectTransform.Get()); }

// The index comes from the save, so it is checked against the list. The pointer leads into that
// list and must not be kept across changes to it.
const AdCampaign* MarketingManager::RunningCampaign() {
    const Marketing* marketing = Save();
    if (marketing == nullptr || !marketing->adCampaignActive) return nullptr;
    const std::int32_t index = marketing->activeAdCampaignIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= marketing->adCampaigns.size()) return nullptr;
    return &marketing->adCampaigns[static_cast<std::size_t>(index)];
}

std::optional<Engine::DateTime> MarketingManager::StartOf(const std::string& text) {
    // A failed read is remembered as well, so an unreadable text is not parsed again every frame.
    if (!parsed_ || text != parsedText_) {
        parsed_ = true;
        parsedText_ = text;
        Engine::DateTime start;
        parsedStart_ = Engine::TextFormat::TryParseDateTime(text, start) ? std::optional(start) : std::nullopt;
    }
    return parsedStart_;
}

float MarketingManager::ClockElapsedSeconds() {
    const Marketing* marketing = Save();
    if (marketing == nullptr || !marketing->adCampaignActive) return 0.0f;
    const std::optional<Engine::DateTime> start = StartOf(marketing->activatedDateTime);
    if (!start) return 0.0f;
    const double seconds = (world().clock().Now() - *start).TotalSeconds();
    // A clock moved back 100 seconds gives 0, not -100. As 0 also stands for no campaign or an
    // unreadable start, callers must tell these apart themselves.
    return seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
}

// The start is tested before the time because an unreadable one reads as 0 seconds elapsed, which
// would keep a campaign of 60 seconds running for good. With a readable start that campaign goes
// on at 59 seconds and ends at 60.
bool MarketingManager::CheckCampaignEnd() {
    Marketing* marketing = Save();
    if (marketing == nullptr || !marketing->adCampaignActive) return false;
    const AdCampaign* campaign = RunningCampaign();
    if (campaign == nullptr) {
        Engine::Log::Warning("Running ad campaign " + std::to_string(marketing->activeAdCampaignIndex) +
                                 " is not in the campaign list; the campaign is cleared",
                             name());
    } else if (!StartOf(marketing->activatedDateTime)) {
        Engine::Log::Warning("Running ad campaign's start \"" + marketing->activatedDateTime +
                                 "\" does not read; the campaign ends now",
                             name());
    } else if (campaign->time > ClockElapsedSeconds()) {
        return false;
    }
    EndCampaign();
    return true;
}

void MarketingManager::EndCampaign() {
    if (MarketingUIManager* panel = marketingUIManager ? marketingUIManager.Get() : MarketingUIManager::Instance()) {
        // The panel takes over the whole ending, so the steps below are for a scene without one.
        panel->CampaignFinished();
        return;
    }
    Marketing* marketing = Save();
    if (marketing == nullptr) return;
    // Clearing the flag makes the next frame's check return early, so the ending and its warning
    // do not repeat.
    marketing->adCampaignActive = false;
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
}

}  // namespace Game
