/*
 * Builds the ad campaign screen from the "customers" section: a root object with MarketingManager
 * and MarketingUIManager, a campaign timer on the HUD, and a fading panel with tabs and start
 * buttons. Build creates the UI manager first, and the helpers then fill its fields with the
 * widgets they make. Clicks reach it through Refs that are tested before use; a tab click goes
 * through UITabSwitcher instead of calling it directly. Nothing is created when the section cannot
 * be read, or when the panel has no name or no tabs.
 */
#include "game/scene/MarketingSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SafeArea.h"
#include "game/ads/AdsManager.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/ActiveAdCampaignUIElementsContainer.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/MarketingUIManager.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// One campaign tab. Its place in the tabs list is the index passed to SwitchTab and TabSwitched,
// so reordering the data changes which campaign a tab stands for.
struct MarketingTabData {
    // The tab's button and background image.
    SceneWidget tab;
    SceneWidget icon;
    // Shown under the selected tab.
    SceneWidget selected;
    ENGINE_FIELDS(MarketingTabData, tab, icon, selected)
};

// The small HUD display for a running campaign. The text of the panel widget doubles as its
// caption and may be empty, in which case no caption is made.
struct CampaignTimerData {
    SceneWidget panel;
    SceneWidget barBack;
    SceneWidget bar;
    SceneWidget text;
    ENGINE_FIELDS(CampaignTimerData, panel, barBack, bar, text)
};

struct MarketingData {
    SceneWidget panel;
    SceneWidget closeButton;
    std::vector<MarketingTabData> tabs;
    SceneWidget title;
    SceneWidget flowCaption;
    SceneWidget customerFlowCount;
    SceneWidget effectTime;
    // The start buttons sit in the idle view, each price on its button.
    SceneWidget notActivated;
    SceneWidget cashButton;
    SceneWidget cashCost;
    SceneWidget gemsButton;
    SceneWidget gemsCost;
    SceneWidget rvButton;
    SceneWidget adWatchedCount;
    SceneWidget confettiPoint;
    SceneWidget activated;
    SceneWidget activatedText;
    CampaignTimerData timer;
    // Where the flow upgrade's effect plays, in the world.
    std::vector<float> effectPosition;
    ENGINE_FIELDS(MarketingData, panel, closeButton, tabs, title, flowCaption, customerFlowCount, effectTime, notActivated,
                  cashButton, cashCost, gemsButton, gemsCost, rvButton, adWatchedCount, confettiPoint, activated,
                  activatedText, timer, effectPosition)
};

// Reads only the marketing part of the "customers" section.
struct CustomersMarketingPart {
    MarketingData marketing;
    ENGINE_FIELDS(CustomersMarketingPart, marketing)
};

// Ties a click to a MarketingUIManager method that takes no arguments. The method pointer is
// copied into the handler, and the panel is reached through a Ref, so an empty Ref makes the click
// do nothing.
template <class Method>
void BindMarketingButton(Engine::Button& button, MarketingUIManager& panel, Method method) {
    Engine::Ref<MarketingUIManager> panelRef(panel);
    button.onClick.AddPersistent([panelRef, method] {
        if (MarketingUIManager* ui = panelRef.Get()) (ui->*method)();
    });
}

// Adds the tab switcher and, for each tab, two records with the same index: its look in
// ui.tabLooks and its switch entry in tabs.tabs. Both are appended once per pass, and that is what
// keeps the index valid for either list.
void BuildMarketingTabs(Engine::GameObject& panelObject, const MarketingData& data, MarketingUIManager& ui) {
    auto& tabs = panelObject.AddComponent<UITabSwitcher>();
    ui.tabSwitcher = tabs;
    Engine::Ref<UITabSwitcher> tabsRef(tabs);
    Engine::Ref<MarketingUIManager> uiRef(ui);
    for (std::size_t i = 0; i < data.tabs.size(); ++i) {
        const MarketingTabData& tabData = data.tabs[i];
        Engine::Button& button = SceneWidgets::Button(panelObject.transform(), tabData.tab);
        MarketingUIManager::CampaignTabLook look;
        // The pointer is dereferenced at once, so this relies on SceneWidgets::Button putting an
        // Image on the button's own object.
        look.background = *button.GetComponent<Engine::Image>();
        look.icon = SceneWidgets::Picture(button.transform(), tabData.icon);
        look.button = button;
        ui.tabLooks.push_back(look);
        Tabs entry;
        entry.selectedBG = SceneWidgets::Picture(button.transform(), tabData.selected).gameObject();
        // The data has no picture for the unselected state, so an empty rect fills that field of
        // the entry and nothing extra is drawn for it.
        SceneWidget none;
        none.name = "NotSelected";
        entry.notselectedBG = SceneWidgets::Rect(button.transform(), none).gameObject();
        const auto index = static_cast<std::int32_t>(i);
        // Added before the entry is moved into the list, because the local entry must not be used
        // after the move.
        entry.onSwitchEvent.AddPersistent([uiRef, index] {
            if (MarketingUIManager* panel = uiRef.Get()) panel->TabSwitched(index);
        });
        tabs.tabs.push_back(std::move(entry));
        button.onClick.AddPersistent([tabsRef, index] {
            if (UITabSwitcher* switcher = tabsRef.Get()) switcher->SwitchTab(index);
        });
    }
}

// Builds the panel's two views: the idle one with the cash, gems and video buttons, and the
// running one with its text. The idle view is left active and the running one is switched off, so
// the panel starts out offering a campaign.
void BuildCampaignStartButtons(Engine::Transform& panel, const MarketingData& data, MarketingUIManager& ui) {
    Engine::RectTransform& idle = SceneWidgets::Rect(panel, data.notActivated);
    ui.notActivated = idle.gameObject();
    Engine::Button& cash = SceneWidgets::Button(idle.transform(), data.cashButton);
    ui.cashCostText = SceneWidgets::Label(cash.transform(), data.cashCost);
    ui.cashButton = cash;
    BindMarketingButton(cash, ui, &MarketingUIManager::CashActivateButtonClicked);
    Engine::Button& gems = SceneWidgets::Button(idle.transform(), data.gemsButton);
    ui.gemsCostText = SceneWidgets::Label(gems.transform(), data.gemsCost);
    ui.gemsButton = gems;
    BindMarketingButton(gems, ui, &MarketingUIManager::GemsActivateButtonClicked);
    Engine::Button& video = SceneWidgets::Button(idle.transform(), data.rvButton);
    Engine::Text& count = SceneWidgets::Label(video.transform(), data.adWatchedCount);
    ui.adWatchedCountText = count;
    // The confetti point is a child of the counter label, so it follows the label if the layout
    // moves.
    ui.confettiPoint = SceneWidgets::Rect(count.transform(), data.confettiPoint).transform();
    ui.rvButton = video;
    // Stores the function without calling it; MarketingUIManager gets its way to request a reward
    // video from here and not from a call to AdsManager of its own choosing.
    ui.showRewardAd = &AdsManager::RequestRewardAd;
    BindMarketingButton(video, ui, &MarketingUIManager::AdActivateButtonClicked);

    Engine::RectTransform& running = SceneWidgets::Rect(panel, data.activated);
    SceneWidgets::Label(running.transform(), data.activatedText);
    running.gameObject().SetActive(false);
    ui.activated = running.gameObject();
}

// Builds the timer under the HUD frame and not inside the marketing panel, so it can be seen while
// that panel is closed. It ends up inactive and is handed to the UI manager as
// activeCampaignTimer.
void BuildCampaignTimer(Engine::Transform& hud, const CampaignTimerData& data, MarketingUIManager& ui) {
    Engine::CanvasGroup& panel = SceneWidgets::Panel(hud, data.panel);
    if (!data.panel.text.empty()) {
        SceneWidget caption = data.panel;
        caption.name = "Caption";
        // The caption is a child of the panel, so keeping the copied position would apply the
        // offset twice: a panel at 40, -20 would have its caption another 40, -20 away. Size and
        // the other settings are kept.
        caption.position = {};
        SceneWidgets::Label(panel.transform(), caption);
    }
    auto& timer = panel.gameObject().AddComponent<ActiveAdCampaignUIElementsContainer>();
    SceneWidgets::Picture(panel.transform(), data.barBack);
    timer.fillBar = SceneWidgets::Picture(panel.transform(), data.bar);
    timer.timerText = SceneWidgets::Label(panel.transform(), data.text);
    panel.gameObject().SetActive(false);
    ui.activeCampaignTimer = panel.gameObject();
}

}  // namespace

void MarketingSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    CustomersMarketingPart part;
    if (!file.ReadSection("customers", part)) return;
    const MarketingData& data = part.marketing;
    // Both tests come before the root object is created, so incomplete data leaves no managers
    // without a panel in the scene.
    if (data.panel.name.empty() || data.tabs.empty()) {
        Engine::Log::Error("Scene data has no customers.marketing panel; marketing left out");
        return;
    }
    Engine::World& world = scene.world();

    Engine::GameObject& root = scene.CreateGameObject("Marketing");
    auto& manager = root.AddComponent<MarketingManager>();
    manager.effectTransform = SceneBuild::Child(root, "EffectTransform", SceneBuild::V(data.effectPosition)).transform();
    auto& ui = root.AddComponent<MarketingUIManager>();
    // MarketingManager gets its link to the UI here, while the UI's widget fields are still empty;
    // the calls below fill them.
    manager.marketingUIManager = ui;

    // Over the screen's safe area, which the confetti of a counted video needs.
    SceneWidget frameWidget;
    frameWidget.name = "MarketingFrame";
    Engine::RectTransform& frame = SceneWidgets::Rect(hud.transform(), frameWidget);
    frame.SetAnchorMin({0.0f, 0.0f});
    // Anchors from 0 to 1 on both axes tie the frame to the corners of the HUD, so it follows the
    // screen size.
    frame.SetAnchorMax({1.0f, 1.0f});
    frame.gameObject().AddComponent<Engine::SafeArea>();
    // The timer and the panel are siblings under the frame, so both stay within the safe area and
    // fading the panel leaves the timer alone.
    BuildCampaignTimer(frame.transform(), data.timer, ui);
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(frame.transform(), data.panel);
    ui.canvasGroupDoFader = fader;
    Engine::Transform& panel = fader.transform();
    BuildMarketingTabs(fader.gameObject(), data, ui);
    ui.hoardingTitleText = SceneWidgets::Label(panel, data.title);
    SceneWidgets::Label(panel, data.flowCaption);
    ui.customerFlowCountText = SceneWidgets::Label(panel, data.customerFlowCount);
    ui.effectTimeText = SceneWidgets::Label(panel, data.effectTime);
    BuildCampaignStartButtons(panel, data, ui);

    Engine::Ref<MarketingUIManager> uiRef(ui);
    Engine::Button& close = SceneWidgets::Button(panel, data.closeButton);
    close.onClick.AddPersistent([uiRef] {
        if (uiRef) uiRef->OpenOrCloseMissionPanel(false);
    });
    ui.closeButton = close;
    // Opening and closing share one method that differs by its flag. If the HUD has no "Marketing"
    // button, the screen is still built but nothing here opens it.
    if (Engine::Button* open = SceneWidgets::HudButton(world, "Marketing")) {
        open->onClick.AddPersistent([uiRef] {
            if (uiRef) uiRef->OpenOrCloseMissionPanel(true);
        });
    }
}

}  // namespace Game
