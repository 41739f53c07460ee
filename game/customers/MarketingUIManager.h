#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/UITabSwitcher.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

struct AdCampaign;
struct Marketing;

// The marketing panel: one tab per ad campaign, started with cash, gems or
// enough rewarded videos, one campaign at a time, and the customers-per-
// minute label.
class MarketingUIManager : public Engine::Component {
public:
    static inline MarketingUIManager* marketingUIManager = nullptr;
    static MarketingUIManager* Instance() { return marketingUIManager; }

    // Asks for a rewarded video; the answer is true when one was watched
    // through, false at once when none is available, and never comes for a
    // cancelled or failed one.
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    static constexpr float RunningTabSwitchDelay = 0.2f;
    static constexpr float GreyedTab = 0.5f;

    // What a running campaign greys on every other tab.
    struct CampaignTabLook {
        Engine::Ref<Engine::Image> background;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::Button> button;
    };

    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<UITabSwitcher> tabSwitcher;
    std::vector<CampaignTabLook> tabLooks;
    Engine::Ref<Engine::Text> customerFlowCountText;
    Engine::Ref<Engine::Text> hoardingTitleText;
    Engine::Ref<Engine::Text> cashCostText;
    Engine::Ref<Engine::Text> gemsCostText;
    Engine::Ref<Engine::Text> effectTimeText;
    Engine::Ref<Engine::Text> adWatchedCountText;
    // Where a counted video's confetti bursts; the counter without one.
    Engine::Ref<Engine::Transform> confettiPoint;
    Engine::Ref<Engine::Button> cashButton;
    Engine::Ref<Engine::Button> gemsButton;
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::GameObject> activated;
    Engine::Ref<Engine::GameObject> notActivated;
    // The running campaign's timer element, shown exactly while one runs.
    Engine::Ref<Engine::GameObject> activeCampaignTimer;
    std::int32_t currentActiveTabIndex = 0;
    std::function<void()> OnCampaignActivatedFTUE;
    // The advertisement bridge's rewarded-video request; without one no
    // video is available.
    RewardAd showRewardAd;

    // Campaigns started since the scene started.
    std::int32_t campaignsStarted = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenOrCloseMissionPanel(bool open);
    bool PanelOpen() const;
    void TabSwitched(std::int32_t tabIndex);
    void CashActivateButtonClicked();
    void GemsActivateButtonClicked();
    void AdActivateButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);
    void CampaignFinished();
    void UpdateCustomerFlowText();
    void HandleButtonInteractable();
    void HandleCampaignState();

    // The spawn interval the label is made from: the flow upgrade's, shortened
    // by the running campaign's percent.
    static float CustomerFlowInterval(const Marketing& marketing);
    // 60 / interval to two decimals (halves to even) + "/min"; "--/min" for
    // an interval of 0 or less.
    static std::string CustomerFlowText(float interval);

private:
    Marketing* Save();
    AdCampaign* ShownCampaign();
    void ActivateCampaign();
    void SendCampaignEvent(const char* prefix) const;

    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
    Engine::InvokeHandle runningTabSwitch_;
    bool badIntervalLogged_ = false;
};

}  // namespace Game
