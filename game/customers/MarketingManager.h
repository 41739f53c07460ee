#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/DateTime.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {

class MarketingUIManager;
struct AdCampaign;
struct Marketing;

// Marketing's missions, the customer-flow upgrade's outcome and the running
// ad campaign's end: after every frame and when the scene starts, so a
// campaign whose time ran out (also while the game was closed) ends whether
// or not its timer is on screen.
class MarketingManager : public Engine::Component {
public:
    static inline MarketingManager* marketingManager = nullptr;
    static MarketingManager* Instance() { return marketingManager; }

    // The flow level after which the five-levels tutorial fires.
    static constexpr std::int32_t FlowTutorialLevel = 4;

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList customerFlowUpgradeMissions;
    MissionList OnlineADMissions;
    MissionList SocialMediaADMissions;
    MissionList InfluncerADMissions;
    MissionList TVADMissions;
    std::function<void()> AfterUpgradingCustomerFlowToFiveFTUE;
    // The booth object; absent until the booth is built.
    Engine::Ref<Engine::GameObject> marketingBooth;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;
    Engine::Ref<MarketingUIManager> marketingUIManager;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Called by the marketing upgrade row after each flow upgrade.
    void UpgradedCustomerFlow();
    void CheckForADCampaignMissions(std::int32_t adCampaignID);
    void CheckForCustomerFlowUpgradeMissions();
    void UpdateMissionProgress(const MissionList& missions);
    void PlayUpgradeEffect();

    // The running campaign, or null when none runs or its index is outside
    // the list.
    const AdCampaign* RunningCampaign();
    // Seconds since the running campaign started, by the clock (time spent
    // closed counts): 0 for a clock moved back or an unreadable start.
    float ClockElapsedSeconds();
    // Ends the running campaign when its time is up, or at once when it
    // cannot run on (an index outside the list, an unreadable start, a time
    // of 0 or less; logged); true when it ended.
    bool CheckCampaignEnd();
    // Clears the campaign and requests a save, through the panel when there
    // is one (which then shows the idle state).
    void EndCampaign();

private:
    Marketing* Save();
    // The campaign's start, read once per stored text.
    std::optional<Engine::DateTime> StartOf(const std::string& text);

    bool parsed_ = false;
    std::string parsedText_;
    std::optional<Engine::DateTime> parsedStart_;
};

}  // namespace Game
