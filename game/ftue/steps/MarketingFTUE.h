#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>
#include <vector>

namespace Game {

class HoldClickableButton;

// Leads the player into the marketing panel: customer flow to level 5, one
// campaign, then the close. Its key is written only at its end.
class MarketingFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_marketing";
    static constexpr double CashGift = 600.0;

    std::string welcomToMarketing;
    std::string adCampaign;
    // Shown in place of the tabs while the tutorial runs.
    std::vector<Engine::Ref<Engine::GameObject>> EmptyTabs;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    void AfterOpeningMarketingPanel();
    void AfterUpgradingCustomerFlow();
    void AfterActivatingCampaign();
    void AfterClosingPanel();

private:
    // The marketing panel's parts, found when the tutorial starts.
    void FindPanelParts();
    enum : int { KeepShown, Show, Hide };
    static void SetButtons(const std::vector<Engine::Ref<Engine::Button>>& buttons, bool interactable, bool raycast,
                           int shown);
    void ShowEmptyTabs(bool shown);

    std::vector<Engine::Ref<Engine::Button>> cutomerFlowButtons_;
    std::vector<Engine::Ref<Engine::Button>> adCampaignButtons_;
    std::vector<Engine::Ref<Engine::Button>> tabButtons_;
    Engine::Ref<Engine::Button> customerFlowButton_;
    Engine::Ref<Engine::Button> adCampaignActivateButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<HoldClickableButton> customerFlowHoldClickButton_;
    Engine::Subscription closeClicked_;
};

}  // namespace Game
