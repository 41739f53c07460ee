/*
 * Drives the marketing panel from the save data: which campaign tab is shown, which start buttons
 * respond, and what the customer flow label reads. Save() reaches the live marketing record and
 * ShownCampaign() picks the entry for currentActiveTabIndex, which TabSwitched() sets. The cash,
 * gems and video handlers check their own conditions and then share ActivateCampaign(), which
 * writes the running campaign into the record before redrawing. HandleCampaignState() and
 * UpdateCustomerFlowText() read that record back, so the record has to change before either is
 * called.
 */
#include "game/customers/MarketingUIManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/NumberFormat.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/UISFXClips.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/OneShotAction.h"
#include "game/ftue/FTUEManager.h"

#include <cmath>
#include <string>

namespace Game {
namespace {

void PlayCampaignUnlockSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

// These helpers skip an unset reference, so a panel lacking some of its elements still updates the
// others.
void MarketingSetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void MarketingShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void MarketingSetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// The first panel to wake keeps the static pointer, and only that one clears it in OnDestroy(), so
// a duplicate going away leaves the registered panel reachable.
void MarketingUIManager::Awake() {
    if (marketingUIManager == nullptr) marketingUIManager = this;
}

void MarketingUIManager::OnDestroy() {
    if (marketingUIManager == this) marketingUIManager = nullptr;
}

void MarketingUIManager::Start() {
    // A campaign running since the last session shows its timer at once.
    MarketingSetShown(activeCampaignTimer, Save() != nullptr && Save()->adCampaignActive);
    UpdateCustomerFlowText();
}

// Points into the live save data, so writes through it change the record directly;
// TriggerSaveData() is still called after them. Null when there is no save manager.
Marketing* MarketingUIManager::Save() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.marketing : nullptr;
}

// Null without save data or when the index lies outside the campaign list. A non-null result
// implies Save() was non-null too, which the click handlers rely on when they dereference it.
AdCampaign* MarketingUIManager::ShownCampaign() {
    Marketing* marketing = Save();
    if (marketing == nullptr || currentActiveTabIndex < 0 ||
        static_cast<std::size_t>(currentActiveTabIndex) >= marketing->adCampaigns.size())
        return nullptr;
    return &marketing->adCampaigns[static_cast<std::size_t>(currentActiveTabIndex)];
}

// With base 12, step 1 and level 2 the interval is 10 s; a running campaign of 50 percent adds 10
// * (50 / -100), leaving 5 s.
float MarketingUIManager::CustomerFlowInterval(const Marketing& marketing) {
    const UpgradeDatas& flow = marketing.customerFlowUpgrade;
    float interval = static_cast<float>(flow.baseValue) - static_cast<float>(flow.toIncreaseValue) * static_cast<float>(flow.level);
    const std::int32_t index = marketing.activeAdCampaignIndex;
    // The saved index is range-checked because it may not match the campaign list; outside it, the
    // upgrade's interval is returned unshortened.
    if (marketing.adCampaignActive && index >= 0 && static_cast<std::size_t>(index) < marketing.adCampaigns.size())
        interval = interval + interval * (marketing.adCampaigns[static_cast<std::size_t>(index)].effectPercent / -100.0f);
    return interval;
}

std::string MarketingUIManager::CustomerFlowText(float interval) {
    // Written as a negated comparison so that NaN also gets the placeholder, and the division
    // below never sees zero.
    if (!(interval > 0.0f)) return "--/min";
    // The default rounding mode sends halves to the even neighbour.
    const float perMinute = std::nearbyint(60.0f / interval * 100.0f) / 100.0f;
    return Engine::TextFormat::RoundTrip(perMinute) + "/min";
}

void MarketingUIManager::UpdateCustomerFlowText() {
    const Marketing* marketing = Save();
    if (marketing == nullptr) return;
    const float interval = CustomerFlowInterval(*marketing);
    // Uses the same test as CustomerFlowText(), so the warning matches the placeholder. The flag
    // limits it to one per panel, since the label is refreshed on many paths.
    if (!(interval > 0.0f) && !badIntervalLogged_) {
        badIntervalLogged_ = true;
        Engine::Log::Warning("Customer flow interval " + Engine::TextFormat::RoundTrip(interval) +
                                 " s is not positive; the flow label shows none",
                             name());
    }
    MarketingSetLabel(customerFlowCountText, CustomerFlowText(interval));
}

// An active object is not enough: if the fader has a canvas group, that group must be interactable
// as well. Without a group, being active decides alone.
bool MarketingUIManager::PanelOpen() const {
    const CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    if (fader == nullptr || !fader->gameObject().activeInHierarchy()) return false;
    const Engine::CanvasGroup* group = fader->canvasGroup.Get();
    return group == nullptr || group->interactable();
}

// Wallet changes are followed only while the panel is open; closing drops both subscriptions, and
// opening first redraws from the current record.
void MarketingUIManager::OpenOrCloseMissionPanel(bool open) {
    CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    if (!open) {
        if (fader != nullptr) fader->FadeOutGroup();
        cashChanged_.Reset();
        gemsChanged_.Reset();
        return;
    }
    if (fader != nullptr) {
        fader->gameObject().SetActive(true);
        fader->FadeInGroup();
    } else {
        Engine::Log::Error("Marketing panel: no panel to open", name());
    }
    HandleCampaignState();
    if (EconomyManager* wallet = EconomyManager::Instance()) {
        // The callbacks capture this, so their handles are kept in members that the closing branch
        // can reset.
        cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { HandleButtonInteractable(); });
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { HandleButtonInteractable(); });
    }
}

// Missing save data counts as no campaign running. Callers change adCampaignActive and
// activeAdCampaignIndex first, as everything here is derived from them.
void MarketingUIManager::HandleCampaignState() {
    const Marketing* marketing = Save();
    const bool running = marketing != nullptr && marketing->adCampaignActive;
    MarketingSetShown(activated, running);
    MarketingSetShown(notActivated, !running);
    MarketingSetShown(activeCampaignTimer, running);
    const std::int32_t runningIndex = running ? marketing->activeAdCampaignIndex : -1;
    const Engine::Color grey{GreyedTab, GreyedTab, GreyedTab, 1.0f};
    for (std::size_t i = 0; i < tabLooks.size(); ++i) {
        // With campaign 2 running among four tabs, tabs 0, 1 and 3 turn grey and stop responding
        // while 2 stays white. With none running, every tab is restored.
        const bool greyed = running && static_cast<std::int32_t>(i) != runningIndex;
        const CampaignTabLook& tab = tabLooks[i];
        if (tab.background) tab.background->SetColor(greyed ? grey : Engine::Color::white());
        if (tab.icon) tab.icon->SetColor(greyed ? grey : Engine::Color::white());
        if (tab.button) tab.button->SetInteractable(!greyed);
    }
    // A switch still pending from an earlier call is dropped, so it cannot change the tab after
    // the campaign has ended or another has started.
    runningTabSwitch_.Cancel();
    if (!running) return;
    // The index is captured by value, so the delayed switch goes to the campaign that was running
    // when it was scheduled. Without a tab switcher the panel content is updated directly.
    runningTabSwitch_ = Invoke(RunningTabSwitchDelay, [this, runningIndex] {
        if (UITabSwitcher* tabs = tabSwitcher.Get())
            tabs->SwitchTab(runningIndex);
        else
            TabSwitched(runningIndex);
    });
}

// The index is checked before it is stored, so a bad one leaves the previous tab selected. Calling
// it with the current index serves as a plain refresh, as the video answer does.
void MarketingUIManager::TabSwitched(std::int32_t tabIndex) {
    const Marketing* marketing = Save();
    if (marketing == nullptr) return;
    if (tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= marketing->adCampaigns.size()) {
        Engine::Log::Error("Marketing panel: no campaign " + std::to_string(tabIndex), name());
        return;
    }
    currentActiveTabIndex = tabIndex;
    const AdCampaign& campaign = marketing->adCampaigns[static_cast<std::size_t>(tabIndex)];
    MarketingSetLabel(hoardingTitleText, campaign.campaignName + "<br><size=35><color=#009013>Customer Flow " +
                                    Engine::TextFormat::RoundTrip(campaign.effectPercent) + "%");
    MarketingSetLabel(cashCostText, ValuesCalculator::GetFormattedEconomyValue(campaign.cashCost, true));
    MarketingSetLabel(gemsCostText, ValuesCalculator::GetFormattedEconomyValue(campaign.gemsCost, true));
    // The campaign time is held in seconds: 300 is shown as 5 mins.
    MarketingSetLabel(effectTimeText, Engine::TextFormat::RoundTrip(campaign.time / 60.0f) + " mins");
    MarketingSetLabel(adWatchedCountText, std::to_string(campaign.adWatchedCount) + "/" + std::to_string(campaign.maxADNeedToBeWatched));
    HandleButtonInteractable();
    // A gems price of 0 means the campaign is not sold for gems, so the button is hidden instead
    // of offering a free start.
    MarketingShowButton(gemsButton, campaign.gemsCost != 0);
    MarketingShowButton(rvButton, true);
    UpdateCustomerFlowText();
    // Has to come after the two calls above, because it overrides what they showed while a
    // tutorial step is up.
    if (FTUEManager::StepShown()) {
        MarketingShowButton(gemsButton, false);
        MarketingShowButton(rvButton, false);
    }
}

// Compares balances only; whether a campaign is already running is tested by the click handlers.
// Without a campaign or wallet both buttons are disabled.
void MarketingUIManager::HandleButtonInteractable() {
    const AdCampaign* campaign = ShownCampaign();
    const EconomyManager* wallet = EconomyManager::Instance();
    if (cashButton) cashButton->SetInteractable(campaign && wallet && wallet->CashCount() >= campaign->cashCost);
    if (gemsButton) gemsButton->SetInteractable(campaign && wallet && wallet->GemsCount() >= campaign->gemsCost);
}

void MarketingUIManager::CashActivateButtonClicked() {
    const AdCampaign* campaign = ShownCampaign();
    EconomyManager* wallet = EconomyManager::Instance();
    // One campaign at a time: a start while one runs takes nothing.
    if (campaign && wallet && !Save()->adCampaignActive && wallet->CashCount() >= campaign->cashCost) {
        wallet->ReduceCash(campaign->cashCost);
        ActivateCampaign();
    }
    PlayCampaignUnlockSound();
}

void MarketingUIManager::GemsActivateButtonClicked() {
    const AdCampaign* campaign = ShownCampaign();
    EconomyManager* wallet = EconomyManager::Instance();
    // The balance is tested again at the click, so the charge does not depend on the button state
    // being current.
    if (campaign && wallet && !Save()->adCampaignActive && wallet->GemsCount() >= campaign->gemsCost) {
        wallet->ReduceGems(campaign->gemsCost);
        ActivateCampaign();
        SendCampaignEvent("gems:ad_campaign_");
    }
    PlayCampaignUnlockSound();
}

void MarketingUIManager::AdActivateButtonClicked() {
    // The answer may arrive much later, so it holds a reference and looks the panel up when it
    // runs; if the panel is gone, nothing happens.
    Engine::Ref<MarketingUIManager> self(*this);
    auto answer = [self](bool watched) {
        if (MarketingUIManager* panel = self.Get()) panel->OnAdSuccessfullyWatched(watched);
    };
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

void MarketingUIManager::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
            popup->ShowRVNotAvailablePopUp(rvButton ? rvButton->transform().position() : transform().position());
        // Redraws the tab, leaving the watched count as it was.
        TabSwitched(currentActiveTabIndex);
        return;
    }
    PlayCampaignUnlockSound();
    AdCampaign* campaign = ShownCampaign();
    if (campaign == nullptr) return;
    // With 3 videos needed, the first two raise the count to 1 and 2, and the third starts the
    // campaign. With 1 needed, the first video starts it at once.
    if (campaign->adWatchedCount < campaign->maxADNeedToBeWatched - 1) {
        ++campaign->adWatchedCount;
        Engine::Transform* at = confettiPoint ? confettiPoint.Get() : adWatchedCountText ? &adWatchedCountText->transform() : nullptr;
        if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance(); effects && at)
            effects->PlayConfettiBurstEffect(*at);
    } else if (!Save()->adCampaignActive) {
        // Reset before ActivateCampaign(), which triggers a save, so the used-up videos are not
        // saved along with the started campaign.
        campaign->adWatchedCount = 0;
        ActivateCampaign();
    }
    // With another campaign running the last video waits, one short, for the next start.
    SendCampaignEvent("rv:ad_campaign_");
    // Needed for the branches that do not pass through ActivateCampaign(), where a raised count
    // would otherwise not be saved here.
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    TabSwitched(currentActiveTabIndex);
}

// Checks neither price nor a running campaign; callers must have done both. All four fields are
// set before the save so that they are stored together.
void MarketingUIManager::ActivateCampaign() {
    Marketing* marketing = Save();
    if (marketing == nullptr) return;
    marketing->adCampaignActive = true;
    marketing->activatedDateTime = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    marketing->activeAdCampaignIndex = currentActiveTabIndex;
    marketing->elapsedTime = 0.0f;
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    ++campaignsStarted;
    HandleCampaignState();
    UpdateCustomerFlowText();
    // Runs after the record and the panel are up to date, so the tutorial action sees the campaign
    // as started.
    RunOneShot(OnCampaignActivatedFTUE);
    if (MarketingManager* manager = MarketingManager::Instance()) manager->CheckForADCampaignMissions(currentActiveTabIndex);
}

void MarketingUIManager::CampaignFinished() {
    Marketing* marketing = Save();
    if (marketing == nullptr) return;
    // Only the flag is cleared. The old index stays, which is why readers test the flag before
    // using it.
    marketing->adCampaignActive = false;
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    HandleCampaignState();
    UpdateCustomerFlowText();
}

void MarketingUIManager::SendCampaignEvent(const char* prefix) const {
    // Tab indexes start at 0 and event names at 1, so tab 0 reports as "rv:ad_campaign_1".
    GameAnalyticsController::NewDesignEvent(world(), prefix + std::to_string(currentActiveTabIndex + 1));
}

}  // namespace Game
