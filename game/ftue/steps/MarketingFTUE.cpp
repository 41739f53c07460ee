/*
 * Guides the player through a customer-flow upgrade, an ad campaign and closing the panel, with
 * one group of buttons open at a time. Execute collects the panel's buttons, enters the frame and
 * waits for the panel to fade in; from there each step sets the callback that starts the next. The
 * button lists are shared by these steps, so FindPanelParts must run first. AfterClosingPanel
 * undoes the locking and hiding before the frame is left.
 */
#include "game/ftue/steps/MarketingFTUE.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/HoldClickableButton.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/MarketingUIManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

namespace Game {
namespace {

// Called in Execute and again after the customer-flow upgrades, so the campaign step does not
// depend on what the first purchases left over.
void GiveMarketingCash() {
    // Through the wallet's increase, so double earning doubles it too.
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(MarketingFTUE::CashGift);
}

}  // namespace

void MarketingFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::ButtonsOff;
    frame.images = true;
    frame.camera = [] {
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnMarketingArea();
    };
}

// The lists are emptied first, or a second run would hold each button twice. Buttons that are not
// set are left out.
void MarketingFTUE::FindPanelParts() {
    cutomerFlowButtons_.clear();
    adCampaignButtons_.clear();
    tabButtons_.clear();
    if (MarketingUIManager* ui = MarketingUIManager::Instance()) {
        for (const auto& look : ui->tabLooks)
            if (look.button) tabButtons_.push_back(look.button);
        for (const auto* button : {&ui->cashButton, &ui->gemsButton, &ui->rvButton})
            if (*button) adCampaignButtons_.push_back(*button);
        // The cash button is also in the campaign list: the list locks and unlocks it, while this
        // reference is where the hand points.
        adCampaignActivateButton_ = ui->cashButton;
        closeButton_ = ui->closeButton;
    }
    if (auto* row = world().FindObjectOfType<MarketingCustomerFlowUpgradeUIElementsContainer>(true))
        if (UpgradeUIElementWithProgressBar* elements = row->upgradeUIElementWithProgressBar.Get()) {
            customerFlowButton_ = elements->buyButton;
            customerFlowHoldClickButton_ = elements->holdClickableButton;
            if (customerFlowButton_) cutomerFlowButtons_.push_back(customerFlowButton_);
        }
}

// Empty references are skipped. KeepShown leaves each object's active state alone, Show turns it
// on and any other value turns it off. The raycast flag goes to the image on the button's own
// object, if it has one.
void MarketingFTUE::SetButtons(const std::vector<Engine::Ref<Engine::Button>>& buttons, bool interactable, bool raycast,
                               int shown) {
    for (const auto& ref : buttons) {
        Engine::Button* button = ref.Get();
        if (button == nullptr) continue;
        button->SetInteractable(interactable);
        if (auto* image = button->GetComponent<Engine::Image>()) image->SetRaycastTarget(raycast);
        if (shown != KeepShown) button->gameObject().SetActive(shown == Show);
    }
}

void MarketingFTUE::ShowEmptyTabs(bool shown) {
    for (const auto& tab : EmptyTabs)
        if (tab) tab->SetActive(shown);
}

void MarketingFTUE::Execute() {
    FindPanelParts();
    frame.Enter(*this);
    ShowHudButtonTwice("Marketing");
    if (MarketingManager* marketing = MarketingManager::Instance())
        if (marketing->marketingBooth) marketing->marketingBooth->SetActive(true);
    PointAt(HudButton("Marketing"), false, {170.0f, -40.0f}, true);
    Engine::Ref<MarketingFTUE> self(this);
    MarketingUIManager* ui = MarketingUIManager::Instance();
    if (ui != nullptr && ui->canvasGroupDoFader)
        ui->canvasGroupDoFader->AfterFadingInFTUE = [self] {
            if (self) self->AfterOpeningMarketingPanel();
        };
    else Missing("marketing panel");
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->marketingTable) ftue->marketingTable->SetActive(true);
    GiveMarketingCash();
}

void MarketingFTUE::AfterOpeningMarketingPanel() {
    HideHand();
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(welcomToMarketing, [] { CloseBox(); }, false, false, false, false);
    // The campaign buttons stay locked but visible until AfterUpgradingCustomerFlow opens them, so
    // the upgrade has to come first.
    SetButtons(adCampaignButtons_, false, false, KeepShown);
    for (const auto& tab : tabButtons_)
        if (tab) {
            tab->SetInteractable(false);
            tab->gameObject().SetActive(false);
        }
    // These objects are on while the real tab buttons are hidden, and AfterClosingPanel swaps the
    // two back.
    ShowEmptyTabs(true);
    PointAt(customerFlowButton_.Get(), true, {-200.0f, -25.0f}, true);
    Engine::Ref<MarketingFTUE> self(this);
    if (MarketingManager* marketing = MarketingManager::Instance())
        marketing->AfterUpgradingCustomerFlowToFiveFTUE = [self] {
            if (self) self->AfterUpgradingCustomerFlow();
        };
    if (box != nullptr) box->DisableChatSkip();
    frame.DisableControls();
}

void MarketingFTUE::AfterUpgradingCustomerFlow() {
    HideHand();
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(adCampaign, nullptr, false, false, true, false);
    // The upgrade that leads here may come from a button still held down. The hold is stopped
    // before the button is hidden below, or it could go on buying upgrades.
    if (HoldClickableButton* hold = customerFlowHoldClickButton_.Get()) hold->ForceStopButtonHoldClick();
    if (GameManager* game = GameManager::Instance()) game->ForceStopAllHoldClickButtons();
    SetButtons(adCampaignButtons_, true, true, KeepShown);
    // Hidden as well as locked, so only the campaign is left to choose. AfterClosingPanel shows
    // the button again.
    SetButtons(cutomerFlowButtons_, false, true, Hide);
    GiveMarketingCash();
    PointAt(adCampaignActivateButton_.Get(), false, {300.0f, -10.0f}, true);
    Engine::Ref<MarketingFTUE> self(this);
    if (MarketingUIManager* ui = MarketingUIManager::Instance())
        ui->OnCampaignActivatedFTUE = [self] {
            if (self) self->AfterActivatingCampaign();
        };
    if (box != nullptr) box->DisableChatSkip();
}

void MarketingFTUE::AfterActivatingCampaign() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr) ftue->OpenOrClosePanelHighlightPanel(false);
    HideHand();
    CloseBox();
    Engine::Button* close = closeButton_.Get();
    if (close == nullptr) {
        Missing("marketing close button");
        return;
    }
    if (ftue != nullptr) PointAt(close, true, ftue->handOffsetForCloseButton);
    close->SetInteractable(true);
    if (auto* image = close->GetComponent<Engine::Image>()) image->SetRaycastTarget(true);
    Engine::Ref<MarketingFTUE> self(this);
    // The subscription is kept in a member so that AfterClosingPanel can end it.
    closeClicked_ = close->onClick.AddListener([self] {
        if (self) self->AfterClosingPanel();
    });
}

void MarketingFTUE::AfterClosingPanel() {
    // Dropped first, because the close button stays in use after the tutorial and a later click
    // must not run this ending again.
    closeClicked_.Reset();
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->OpenOrClosePanelHighlightPanel(false);
    HideHand();
    // Restores all three groups, whatever state the steps left them in: the campaign buttons were
    // never hidden, the other two were.
    SetButtons(adCampaignButtons_, true, true, KeepShown);
    SetButtons(cutomerFlowButtons_, true, true, Show);
    SetButtons(tabButtons_, true, true, Show);
    ShowEmptyTabs(false);
    frame.Leave(*this, "");
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->MarketingFTUEFinished();
    GameAnalyticsController::NewDesignEvent(world(), DesignEvent);
}

}  // namespace Game
