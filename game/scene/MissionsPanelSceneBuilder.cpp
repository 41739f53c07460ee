/*
 * Turns the missions' scene data into live interface objects and wires them to the managers that
 * drive them. Build puts the UI manager, the strip and the focus component on the root object,
 * then makes the strip's and the panel's widgets under the HUD and stores references to them in
 * those components. BindInfo ties a mission's info event to a named operation, which is passed to
 * the focus component when the event fires. BuildFocus fills that component with the panels, tab
 * switchers and upgrade rows found by object name, so it has to run after Build and after the
 * other panels exist. The click handlers hold Engine::Ref handles and test them before use.
 */
#include "game/scene/MissionsPanelSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/ShineOnButtons.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrdersPanel.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionHudUi.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionKind.h"
#include "game/missions/MissionNextUIElementsContainer.h"
#include "game/missions/MissionUncompleteUIElementsContainer.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/MissionsUIManager.h"
#include "game/scene/MissionsSceneData.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

#include <string>

namespace Game {

namespace {

// Card is deduced from both the card and the handler, so the two must name the same class. A
// handler inherited from a base class has the base's member pointer type and would need Card
// spelled out at the call.
template <class Card>
void BindMissionCardButton(Engine::Button& button, Card& card, void (Card::*handler)()) {
    // The listener stays on the button after this function returns, so it keeps a handle and not
    // the reference. When the handle yields null, the tap does nothing.
    Engine::Ref<Card> cardRef(card);
    button.onClick.AddPersistent([cardRef, handler] {
        if (Card* target = cardRef.Get()) (target->*handler)();
    });
}

// A reward text inside its group; the card hides the group.
Engine::Text& MissionRewardLabel(Engine::Transform& card, const SceneWidget& group, const SceneWidget& label) {
    // The label is made inside the group's rectangle, so its position in the data is relative to
    // the group. Only the text is returned: from it the group is reached as its parent, so no
    // object may be put between the two.
    Engine::RectTransform& holder = SceneWidgets::Rect(card, group);
    return SceneWidgets::Label(holder.transform(), label);
}

// A template because the completed and the open card share these three field names but are handled
// here without a common base. The countdown card shows no rewards and doesn't use it.
template <class Card>
void BuildMissionCardRewards(Engine::Transform& at, const MissionCardRewardsData& data, Card& card) {
    card.cashRewardCountText = MissionRewardLabel(at, data.cashGroup, data.cash);
    card.gemsRewardCountText = MissionRewardLabel(at, data.gemsGroup, data.gems);
    card.chefsHatRewardCountText = MissionRewardLabel(at, data.hatsGroup, data.hats);
}

// Builds the card for a finished mission, with its three ways to claim. Each claim button carries
// its own value text as a child, so the text moves and hides with the button.
Engine::GameObject& BuildMissionCompletedCard(Engine::Transform& templates, const MissionCompletedCardData& data) {
    Engine::CanvasGroup& panel = SceneWidgets::Panel(templates, data.card);
    Engine::Transform& at = panel.transform();
    auto& card = panel.gameObject().AddComponent<MissionCompletedUIElementsContainer>();
    card.missionNameText = SceneWidgets::Label(at, data.name);
    card.missionNumberText = SceneWidgets::Label(at, data.number);
    BuildMissionCardRewards(at, data.rewards, card);
    Engine::Button& once = SceneWidgets::Button(at, data.claim1x);
    card.claim1xButton = once;
    card.rewardValueText1x = SceneWidgets::Label(once.transform(), data.value1x);
    Engine::Button& video = SceneWidgets::Button(at, data.claim3x);
    card.claim3xButton = video;
    card.rewardValueText3x = SceneWidgets::Label(video.transform(), data.value3x);
    // The data's 5x claim feeds the card's claim2x members: claim2xButton, claim2xCostText and
    // Claim2xButtonClicked all go with rewardValueText5x. Follow the wiring and not the number in
    // the name when changing one of them.
    Engine::Button& gems = SceneWidgets::Button(at, data.claim5x);
    card.claim2xButton = gems;
    card.rewardValueText5x = SceneWidgets::Label(gems.transform(), data.value5x);
    card.claim2xCostText = SceneWidgets::Label(gems.transform(), data.claim5xCost);
    // The pairs hold addresses, so one loop body can write into the card's two fields. Each spacer
    // is switched off when built, and the card keeps its object so that it can be switched on
    // later.
    for (auto [holder, widget] : {std::pair{&card.emptyHolder1, &data.emptyHolder1}, std::pair{&card.emptyHolder2, &data.emptyHolder2}}) {
        Engine::RectTransform& spacer = SceneWidgets::Rect(at, *widget);
        spacer.gameObject().SetActive(false);
        *holder = spacer.gameObject();
    }
    // Bound last, once the card's fields are filled. The order here is 1x, gems, video, while the
    // handler names go by the card's own numbering.
    BindMissionCardButton(once, card, &MissionCompletedUIElementsContainer::Claim1xButtonClicked);
    BindMissionCardButton(gems, card, &MissionCompletedUIElementsContainer::Claim2xButtonClicked);
    BindMissionCardButton(video, card, &MissionCompletedUIElementsContainer::Claim3xButtonClicked);
    return panel.gameObject();
}

// Builds the card for a mission still in progress: rewards, icon, progress bar and two buttons
// lying over one that covers the card.
Engine::GameObject& BuildMissionOpenCard(Engine::Transform& templates, const MissionOpenCardData& data) {
    Engine::CanvasGroup& panel = SceneWidgets::Panel(templates, data.card);
    Engine::Transform& at = panel.transform();
    auto& card = panel.gameObject().AddComponent<MissionUncompleteUIElementsContainer>();
    // First: the card's other buttons lie over it.
    Engine::Button& whole = SceneWidgets::Button(at, data.fullPanelInfo);
    card.fullPanelInfoButton = whole;
    card.missionNameText = SceneWidgets::Label(at, data.name);
    card.missionNumberText = SceneWidgets::Label(at, data.number);
    BuildMissionCardRewards(at, data.rewards, card);
    card.missionIcon = SceneWidgets::Picture(at, data.icon);
    card.progressFillBar = SceneWidgets::Picture(at, data.progressBar);
    card.progressText = SceneWidgets::Label(at, data.progress);
    Engine::Button& now = SceneWidgets::Button(at, data.completeNow);
    card.completeNowButton = now;
    // The cost is a child of the button and not of the card, so its place is measured from the
    // button.
    card.completeNowGemsCostText = SceneWidgets::Label(now.transform(), data.completeNowCost);
    Engine::Button& info = SceneWidgets::Button(at, data.info);
    card.infoButton = info;
    BindMissionCardButton(now, card, &MissionUncompleteUIElementsContainer::CompleteNowButtonClicked);
    BindMissionCardButton(info, card, &MissionUncompleteUIElementsContainer::InfoButtonClicked);
    // The covering button shares the info button's handler, so a tap on the card outside the other
    // buttons acts like a tap on info. The complete-now button keeps its own action because it was
    // made later and lies on top.
    BindMissionCardButton(whole, card, &MissionUncompleteUIElementsContainer::InfoButtonClicked);
    return panel.gameObject();
}

// Builds the card that counts down to the next mission. The price for skipping is kept on the card
// as a number, and gemsCostText is the label to show it on. The caption is fixed text, so no
// reference to it is stored.
Engine::GameObject& BuildMissionCountdownCard(Engine::Transform& templates, const MissionCountdownCardData& data) {
    Engine::CanvasGroup& panel = SceneWidgets::Panel(templates, data.card);
    Engine::Transform& at = panel.transform();
    auto& card = panel.gameObject().AddComponent<MissionNextUIElementsContainer>();
    card.gemsCost = data.gemsCost;
    SceneWidgets::Label(at, data.caption);
    card.timerText = SceneWidgets::Label(at, data.timer);
    Engine::Button& skip = SceneWidgets::Button(at, data.skip);
    card.skipButton = skip;
    card.gemsCostText = SceneWidgets::Label(skip.transform(), data.skipCost);
    BindMissionCardButton(skip, card, &MissionNextUIElementsContainer::SkipButtonClicked);
    return panel.gameObject();
}

// Serves both chapter screens. The caller passes the level to report and the two fields to fill,
// so ui.prestigeTwoScreen and ui.prestigeTwoButton come from the same code as their counterparts
// for chapter three.
void BuildMissionChapterScreen(Engine::Transform& panel, const MissionChapterScreenData& data, MissionsUIManager& ui,
                        std::int32_t level, Engine::Ref<CanvasGroupDoFader>& screen, Engine::Ref<Engine::Button>& button) {
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(panel, data.screen);
    SceneWidgets::Label(fader.transform(), data.title);
    Engine::Button& advance = SceneWidgets::Button(fader.transform(), data.button);
    Engine::Ref<MissionsUIManager> uiRef(ui);
    // The level is captured by value, so each screen's button reports its own chapter: the one
    // built with ChapterTwo passes ChapterTwo to PrestigeExpandButtonClicked.
    advance.onClick.AddPersistent([uiRef, level] {
        if (uiRef) uiRef->PrestigeExpandButtonClicked(level);
    });
    screen = fader;
    button = advance;
}

// Builds the panel in drawing order, since later siblings lie over earlier ones: header, scrolling
// list, close button, then the chapter screens, which can so cover what is beneath them. Moving a
// block changes what it covers and which taps it takes.
void BuildMissionPanel(Engine::GameObject& root, Engine::GameObject& hud, const MissionPanelData& data,
                       MissionsUIManager& ui) {
    Engine::World& world = root.world();
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    ui.canvasGroupDoFader = fader;
    Engine::Transform& panel = fader.transform();
    ui.completeMissionText = SceneWidgets::Label(panel, data.completeMissionText);
    ui.completeMissionText->SetRichText(true);
    ui.missionCountText = SceneWidgets::Label(panel, data.missionCountText);
    ui.fillBarInProgressBar = SceneWidgets::Picture(panel, data.fillBarInProgressBar);
    ui.trophyIcon = SceneWidgets::Picture(panel, data.trophyIcon);
    ui.fillBarInTrophy = SceneWidgets::Picture(panel, data.fillBarInTrophy);
    // Only the sprites are taken, in the order of the data, and no widget is built for them. An
    // index into allTrophyIcons is therefore an index into data.trophies.
    for (const SceneWidget& trophy : data.trophies) ui.allTrophyIcons.push_back(trophy.sprite);

    Engine::RectTransform& viewport = SceneWidgets::Rect(panel, data.viewport);
    // The mask cuts the cards off at the viewport's edges, while its own graphic stays undrawn.
    viewport.gameObject().AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    scroll.viewport = viewport;
    scroll.SetHorizontal(false);
    // The content has no entry in the scene data. It starts at the viewport's size, and the
    // vertical layout group places the cards put into it one below another, data.cardSpacing
    // apart.
    SceneWidget contentWidget;
    contentWidget.name = "Cards";
    contentWidget.size = data.viewport.size;
    Engine::RectTransform& content = SceneWidgets::Rect(viewport.transform(), contentWidget);
    content.gameObject().AddComponent<Engine::VerticalLayoutGroup>().SetSpacing(data.cardSpacing);
    scroll.content = content;
    ui.scrollContents = content.transform();

    // The templates hang under a node of their own, beside the scrolling list and not in it, so
    // the layout group leaves no room for them. The node isn't made by a widget helper, so its UI
    // layer is set by hand.
    Engine::GameObject& templates = SceneBuild::Child(fader.gameObject(), "CardTemplates", {}, false);
    templates.SetLayer(Engine::kUiLayer);
    ui.missionCompletedUITemplate = BuildMissionCompletedCard(templates.transform(), data.completedCard);
    ui.missionUnCompletedUITemplate = BuildMissionOpenCard(templates.transform(), data.openCard);
    ui.nextMissionInTemplate = BuildMissionCountdownCard(templates.transform(), data.countdownCard);
    // Only the function's address is stored, so building the panel requests no ad.
    ui.showRewardAd = &AdsManager::RequestRewardAd;

    // One handle is shared by the three listeners below: the close button, the close-all button
    // and the HUD button.
    Engine::Ref<MissionsUIManager> uiRef(ui);
    Engine::Button& close = SceneWidgets::Button(panel, data.closeButton);
    close.onClick.AddPersistent([uiRef] {
        if (uiRef) uiRef->OpenOrCloseMissionPanel(false);
    });
    ui.closeButton = close;
    BuildMissionChapterScreen(panel, data.prestigeTwo, ui, MissionsUIManager::ChapterTwo, ui.prestigeTwoScreen, ui.prestigeTwoButton);
    BuildMissionChapterScreen(panel, data.prestigeThree, ui, MissionsUIManager::ChapterThree, ui.prestigeThreeScreen,
                       ui.prestigeThreeButton);
    // An empty rectangle used only as a position, so its transform is all that is kept.
    ui.rewardEffectPos = SceneWidgets::Rect(panel, data.rewardEffectPos).transform();

    // The close-all closes it too, with its fade.
    auto* registry = world.FindObjectOfType<GlobalVariablesContainer>(true);
    // Both the registry and its button may be absent; the panel then simply isn't tied to the
    // close-all.
    if (registry != nullptr && registry->closePanelsButton) {
        registry->closePanelsButton->onClick.AddPersistent([uiRef] {
            MissionsUIManager* missions = uiRef.Get();
            const CanvasGroupDoFader* shown = missions != nullptr ? missions->canvasGroupDoFader.Get() : nullptr;
            // The close-all can be pressed while this panel is shut or while its group takes no
            // input. Both tests must pass, so that a closing is asked for only when the panel is
            // open and responsive.
            if (shown != nullptr && missions->IsOpen() && shown->canvasGroup && shown->canvasGroup->interactable())
                missions->OpenOrCloseMissionPanel(false);
        });
    }
    // Looks up a button that must already be on the HUD. Without it the panel is still built, but
    // gets no opener here.
    if (Engine::Button* open = SceneWidgets::HudButton(world, "Missions")) {
        open->onClick.AddPersistent([uiRef] {
            if (!uiRef) return;
            // The other panels are closed before this one opens. In the opposite order the
            // close-all could act on the panel just opened.
            if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->CloseAllPanels();
            uiRef->OpenOrCloseMissionPanel(true);
        });
    }
}

// Makes a hint hand that starts hidden and has its own picture as the part to animate. The canvas
// is left for the caller to set.
HandAnimTarget& BuildMissionStripHand(Engine::Transform& canvas, const SceneWidget& data) {
    Engine::Image& picture = SceneWidgets::Picture(canvas, data);
    auto& hand = picture.gameObject().AddComponent<HandAnimTarget>();
    hand.ui = true;
    hand.hand = picture.transform();
    picture.gameObject().SetActive(false);
    return hand;
}

// Builds the strip on the main screen with a single entry. The entry is a button with two faces: a
// "completed" text, and a group with description and progress.
void BuildMissionStrip(Engine::GameObject& root, Engine::GameObject& hud, const MissionStripData& data,
                       MissionHUD& strip) {
    Engine::World& world = root.world();
    Engine::CanvasGroup& group = SceneWidgets::Panel(hud.transform(), data.panel);
    strip.thisGroup = group;
    strip.panel = group.GetComponent<Engine::RectTransform>();
    // The data gives a flat point, so z is set to 0.
    strip.startPoint = {data.startPoint.x, data.startPoint.y, 0.0f};
    strip.delayForShowingHand = data.delayForShowingHand;
    // The centre point is a child of the HUD, as the strip's panel is, so both are placed in the
    // same parent space.
    strip.centerPoint = SceneWidgets::Rect(hud.transform(), data.centerPoint);
    strip.thisButon = SceneWidgets::HudButton(world, "Missions");

    const MissionStripEntryData& entryData = data.entry;
    Engine::Button& button = SceneWidgets::Button(group.transform(), entryData.panel);
    auto& entry = button.gameObject().AddComponent<MissionHudUi>();
    entry.index = entryData.index;
    entry.panel = button.GetComponent<Engine::RectTransform>();
    entry.panelBG = button.GetComponent<Engine::Image>();
    entry.GreenHudBG = data.greenHud.sprite;
    entry.normalHudBG = data.normalHud.sprite;
    // The shine works on the entry's own background and starts disabled; the entry keeps a
    // reference through which it can be turned on.
    auto& shine = button.gameObject().AddComponent<ShineOnButtons>();
    shine.image = entry.panelBG;
    shine.SetEnabled(false);
    entry.shineOnButtons = shine;
    Engine::Text& done = SceneWidgets::Label(button.transform(), entryData.completed);
    entry.missionCompleted = done.gameObject();
    // Description, bar and progress text sit under one object, so switching entry.datas hides all
    // three at once. The mission number is put on the button itself and stays visible whichever
    // face is shown.
    Engine::RectTransform& progressFace = SceneWidgets::Rect(button.transform(), entryData.datas);
    entry.datas = progressFace.gameObject();
    entry.missionDescriptionText = SceneWidgets::Label(progressFace.transform(), entryData.description);
    entry.progressFillBar = SceneWidgets::Picture(progressFace.transform(), entryData.progressBar);
    entry.progressText = SceneWidgets::Label(progressFace.transform(), entryData.progress);
    entry.missionNumberText = SceneWidgets::Label(button.transform(), entryData.number);
    // Strip and entry refer to each other: the entry gets the strip here, and the strip lists the
    // entry below.
    entry.missionHUD = strip;
    Engine::Ref<MissionHudUi> entryRef(entry);
    button.onClick.AddPersistent([entryRef] {
        if (entryRef) entryRef->ButtonClicked();
    });
    button.gameObject().SetActive(false);
    strip.missionHudUis.emplace_back(entry);

    strip.handAnimTarget = BuildMissionStripHand(hud.transform(), data.handAnimTarget);
    strip.handForClaimButton = BuildMissionStripHand(hud.transform(), data.handForClaimButton);
    // Both hands were assigned just above, so they are used without a null test. The canvas is
    // read from the HUD object itself, not from its parents.
    for (HandAnimTarget* hand : {strip.handAnimTarget.Get(), strip.handForClaimButton.Get()})
        hand->canvas = hud.GetComponent<Engine::Canvas>();
}

// Finds a sliding panel by its object's exact name. The first match is returned, and null when
// there is none.
SlideInAndOutUIPanel* MissionsFocusSlidingPanel(Engine::World& world, std::string_view name) {
    for (SlideInAndOutUIPanel* candidate : world.FindObjectsOfType<SlideInAndOutUIPanel>(true))
        if (candidate->gameObject().name() == name) return candidate;
    return nullptr;
}

// The background of the row of that member in a list of rows.
Engine::Image* MissionsFocusRow(const Engine::GameObject* list, std::string_view member) {
    // A missing list is accepted, so the result of MissionsFocusTabList can be passed in untested.
    if (list == nullptr) return nullptr;
    // Looks at direct children only; a row nested deeper isn't found. The name alone isn't enough:
    // the child must also carry the progress-bar upgrade component, so a caption with the same
    // name is passed over.
    for (int i = 0; i < list->transform().childCount(); ++i) {
        Engine::GameObject& row = list->transform().GetChild(i).gameObject();
        if (row.name() == member && row.GetComponent<UpgradeUIElementWithProgressBar>() != nullptr)
            return row.GetComponent<Engine::Image>();
    }
    return nullptr;
}

// The rows' list of tab `tab` of a panel's switcher.
const Engine::GameObject* MissionsFocusTabList(const UITabSwitcher* tabs, std::size_t tab) {
    // The null test comes first, so that tabs is never dereferenced when absent. An index past the
    // end gives null too: tab 4 of a switcher with three tabs yields no list.
    return tabs != nullptr && tab < tabs->tabs.size() ? tabs->tabs[tab].tabContents.Get() : nullptr;
}

// Writes one entry per tab, empty where the tab has no such row, so that the index stays the tab's
// index. With three tabs and no match in tab 1 the result is row, empty, row, and entry 2 still
// belongs to tab 2. Clearing first keeps a repeated call from appending.
void MissionsFocusRefsOfTabs(std::vector<Engine::Ref<Engine::Image>>& out, const UITabSwitcher* tabs, std::string_view member) {
    out.clear();
    const std::size_t count = tabs != nullptr ? tabs->tabs.size() : 0;
    for (std::size_t t = 0; t < count; ++t) {
        Engine::Image* row = MissionsFocusRow(MissionsFocusTabList(tabs, t), member);
        out.emplace_back(row != nullptr ? Engine::Ref<Engine::Image>(*row) : Engine::Ref<Engine::Image>{});
    }
}

// A Ref is built from a reference, so a null pointer has to become an empty Ref explicitly. The
// lookups can then be nested without a test at each step.
Engine::Ref<Engine::Image> MissionsFocusRefOf(Engine::Image* image) {
    return image != nullptr ? Engine::Ref<Engine::Image>(*image) : Engine::Ref<Engine::Image>{};
}

}  // namespace

// Adds the three components first and links them to the chain and to each other, then builds the
// widgets they refer to.
void MissionsPanelSceneBuilder::Build(Engine::GameObject& root, Engine::GameObject& hud, const MissionsSceneData& data,
                                      MissionsManager& chain) {
    auto& ui = root.AddComponent<MissionsUIManager>();
    chain.missionsUIManager = ui;
    auto& strip = root.AddComponent<MissionHUD>();
    ui.missionHUD = strip;
    auto& focus = root.AddComponent<MissionInfoFocus>();
    // Fewer than three numbers leave the component's own colour in place. Three give an opaque
    // colour, so 1, 0.5, 0 becomes 1, 0.5, 0, 1; a fourth number replaces that alpha.
    if (data.focus.highlightColor.size() >= 3)
        focus.highlightColor = {data.focus.highlightColor[0], data.focus.highlightColor[1], data.focus.highlightColor[2],
                                data.focus.highlightColor.size() > 3 ? data.focus.highlightColor[3] : 1.0f};
    // Both names are needed, since neither part is built without the other. The components are
    // already attached by now, so the chain still has its UI manager after this return, but the
    // widget references in it were not set here.
    if (data.panel.panel.name.empty() || data.strip.panel.name.empty()) {
        Engine::Log::Error("Scene data, missions: no panel or strip; the missions' interface left out");
        return;
    }
    // The strip first, so the panel draws (and takes taps) over it.
    BuildMissionStrip(root, hud, data.strip, strip);
    BuildMissionPanel(root, hud, data.panel, ui);
    // Must follow BuildMissionPanel, which is what sets this fader.
    focus.missionPanelFader = ui.canvasGroupDoFader;
    if (Engine::Button* open = SceneWidgets::HudButton(root.world(), "Missions")) {
        // The mark is a child of the HUD button, so it moves and hides with it. It starts hidden,
        // and the chain holds the object to show it. Without the button no mark is made.
        Engine::Image& mark = SceneWidgets::Picture(open->transform(), data.panel.exclamationMark);
        mark.gameObject().SetActive(false);
        chain.exclamationMarkOnButton = mark.gameObject();
    }
}

// The operation is checked while binding, so a wrong name in the data shows up in the log at once
// and not at the player's tap. On failure nothing is attached to the event.
bool MissionsPanelSceneBuilder::BindInfo(MissionKind& kind, const MissionInfoBinding& info) {
    if (!MissionInfoFocus::Knows(info.operation)) {
        Engine::Log::Error("Missions: id " + std::to_string(kind.missionDatas.missionID) + " leads to an unknown place (" +
                           info.operation + ")");
        return false;
    }
    // Copied because the listener outlives this call, while the binding is only borrowed.
    const std::string operation = info.operation;
    const std::int32_t argument = info.argument;
    // The focus component is looked up when the event fires, not here, so a mission can be bound
    // before BuildFocus has filled in its targets. With no instance at that moment nothing
    // happens.
    kind.infoButtonFocusEvent.AddPersistent([operation, argument] {
        if (MissionInfoFocus* focus = MissionInfoFocus::Instance()) focus->Run(operation, argument);
    });
    return true;
}

// Collects the places a mission can lead to. Everything is found by object name or type, and a
// target that isn't found leaves an empty reference without a log entry, so renaming a panel or
// row elsewhere has to be repeated here.
void MissionsPanelSceneBuilder::BuildFocus(Engine::Scene& scene, const SceneDataFile&) {
    Engine::World& world = scene.world();
    auto* focus = world.FindObjectOfType<MissionInfoFocus>(true);
    // The component comes from Build. Without it there is nothing to fill, and the packing tables
    // below aren't bound either.
    if (focus == nullptr) return;
    focus->productionUpgradesPanel = MissionsFocusSlidingPanel(world, "MachineUpgradePanel");
    focus->staffUpgradePanel = MissionsFocusSlidingPanel(world, "StaffsUpgradePanel");
    focus->diningPanleSlider = MissionsFocusSlidingPanel(world, "DiningPanel");
    focus->orderMachinePanelSlider = MissionsFocusSlidingPanel(world, "OrderMachinePanel");
    focus->deliveryUpgradesPanel = MissionsFocusSlidingPanel(world, "DeliveryUpgradesPanel");
    focus->parkingPanelSlider = MissionsFocusSlidingPanel(world, "ParkingPanel");
    // Expects the switcher on the same object as the sliding panel. A panel that wasn't found
    // gives null, which the row lookups accept.
    const auto tabsOf = [](const Engine::Ref<SlideInAndOutUIPanel>& panel) -> UITabSwitcher* {
        return panel ? panel->GetComponent<UITabSwitcher>() : nullptr;
    };
    UITabSwitcher* machineTabs = tabsOf(focus->productionUpgradesPanel);
    UITabSwitcher* staffTabs = tabsOf(focus->staffUpgradePanel);
    UITabSwitcher* deliveryTabs = tabsOf(focus->deliveryUpgradesPanel);
    focus->productionUpgradeTabSwitcher = machineTabs;
    focus->staffsUpgradeTabSwitcher = staffTabs;
    focus->deliveryTabSwitcher = deliveryTabs;
    // Each list gets one entry per machine tab. The strings have to match the row objects' names
    // letter for letter, unusual spellings included; correcting one only here would lose its rows.
    MissionsFocusRefsOfTabs(focus->foodProductionSpeedUpgrades, machineTabs, "ProductionSpeed");
    MissionsFocusRefsOfTabs(focus->foodProductionEarningUpgrades, machineTabs, "EaringsForProduction");
    MissionsFocusRefsOfTabs(focus->foodProductionReliabilityUpgrades, machineTabs, "MachineReliabilty");
    // Staff tabs: runners, cleaners, three packing areas, mechanic.
    MissionsFocusRefsOfTabs(focus->staffSpeedUpgrades, staffTabs, "DeliverySpeed");
    // A staff tab without such a row gets an empty entry, so the index is still the tab's.
    MissionsFocusRefsOfTabs(focus->staffsDowntimeUpgrades, staffTabs, "Downtime");
    MissionsFocusRefsOfTabs(focus->staffsCapacityUpgrades, staffTabs, "Capacity");
    // The speed row has a different name on different staff tabs. The call above sized the list by
    // asking each tab for "DeliverySpeed"; the loop below asks again with the tab's own name. Tab
    // 1 is thus looked up as "CleaningSpeed" and tab 5 as "RepairSpeed". The loop stops at the
    // shorter of the two, and a tab past the sixth would keep its first result.
    static constexpr std::string_view SpeedOfStaffTab[] = {"DeliverySpeed", "CleaningSpeed", "PackingSpeed",
                                                           "PackingSpeed", "PackingSpeed", "RepairSpeed"};
    for (std::size_t t = 0; t < focus->staffSpeedUpgrades.size() && t < std::size(SpeedOfStaffTab); ++t)
        focus->staffSpeedUpgrades[t] = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(staffTabs, t), SpeedOfStaffTab[t]));
    // For rows in panels addressed without a tab. It searches the panel's children at any depth,
    // unlike MissionsFocusRow, and returns the image of the first upgrade row with that name.
    const auto rowIn = [](const Engine::Ref<SlideInAndOutUIPanel>& panel, std::string_view member) -> Engine::Image* {
        if (!panel) return nullptr;
        for (UpgradeUIElementWithProgressBar* widget : panel->gameObject().GetComponentsInChildren<UpgradeUIElementWithProgressBar>(true))
            if (widget->gameObject().name() == member) return widget->GetComponent<Engine::Image>();
        return nullptr;
    };
    focus->customerEatingTime = MissionsFocusRefOf(rowIn(focus->diningPanleSlider, "EatingTimeUpgrade"));
    focus->customerEarning = MissionsFocusRefOf(rowIn(focus->diningPanleSlider, "EarningUpgrade"));
    // Tab 0 of the delivery panel holds the drones and tab 1 the drive-through. Both have a row
    // named "Earning", so only the tab index tells the two apart.
    focus->droneSeedUpgrade = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(deliveryTabs, 0), "DeliverySpeed"));
    focus->droneEarningUpgrade = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(deliveryTabs, 0), "Earning"));
    focus->driveThruArrivalRate = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(deliveryTabs, 1), "ArrivalRate"));
    focus->driveThruEarning = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(deliveryTabs, 1), "Earning"));
    // The counted rows: unlocks first in their panels, hires first on their tabs.
    focus->seatUnlock = MissionsFocusRefOf(rowIn(focus->diningPanleSlider, "SeatUnlock"));
    focus->parkingSpotUnlock = MissionsFocusRefOf(rowIn(focus->parkingPanelSlider, "SlotUnlock"));
    focus->orderMachineUnlock = MissionsFocusRefOf(rowIn(focus->orderMachinePanelSlider, "MachineUnlock"));
    // These indices follow the order of the staff tabs: cleaners 1, then packing for dining 2,
    // drones 3 and drive-through 4. Reordering the tabs means changing them here and checking
    // SpeedOfStaffTab as well.
    focus->cleanerWorkers = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(staffTabs, 1), "HireCleaners"));
    focus->diningWorkers = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(staffTabs, 2), "HireDiningWorkers"));
    focus->droneWorkers = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(staffTabs, 3), "HireDroneWorkers"));
    focus->driveThruWorkers = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(staffTabs, 4), "HireDriveThruWorkers"));
    // The drones themselves are hired in the delivery panel, whereas droneWorkers above points to
    // a row in the staff panel.
    focus->droneHireRow = MissionsFocusRefOf(MissionsFocusRow(MissionsFocusTabList(deliveryTabs, 0), "HireDrones"));
    if (auto* managers = world.FindObjectOfType<ManagersUIPanel>(true)) {
        focus->managersUIPanel = managers;
        focus->managersPanelFader = managers->GetComponent<CanvasGroupDoFader>();
    }
    // Here the fader is taken from the parent object, while the managers' panel above carries its
    // fader on its own object.
    if (auto* research = world.FindObjectOfType<FoodResearchManager>(true))
        if (Engine::Transform* parent = research->transform().parent())
            focus->researchPanelFader = parent->gameObject().GetComponent<CanvasGroupDoFader>();
    // These references are copied from the orders panel as they are now, so that panel must have
    // received them before this runs.
    if (OrdersPanel* orders = world.FindObjectOfType<OrdersPanel>(true)) {
        focus->orderPanelFader = orders->canvasGroupDoFader;
        focus->orderTabSwitcher = orders->uITabSwitcher;
    }
    // The loop doesn't stop at a match, so with several objects of this name the last one found
    // would be kept.
    for (UITabSwitcher* tabs : world.FindObjectsOfType<UITabSwitcher>(true))
        if (tabs->gameObject().name() == "CustomizePanel") {
            focus->customizeTabSwitcher = tabs;
            focus->customizePanelFader = tabs->GetComponent<CanvasGroupDoFader>();
        }
    if (auto* flow = world.FindObjectOfType<MarketingCustomerFlowUpgradeUIElementsContainer>(true))
        focus->customerFlowPanel = MissionsFocusRefOf(flow->GetComponent<Engine::Image>());

    // A packing table's tap opens its workers' tab.
    Engine::Ref<MissionInfoFocus> focusRef(*focus);
    // Only the tables that exist now are bound; one created later would need its own listener.
    for (PackagingWorkerTable* table : world.FindObjectsOfType<PackagingWorkerTable>(true)) {
        table->OnOpenPackagingWorkersPanel.AddPersistent([focusRef](PackagingWorker::WorkerType type) {
            MissionInfoFocus* target = focusRef.Get();
            if (target == nullptr) return;
            // Each packing worker type has its own opener on the focus component. A value outside
            // these three opens nothing.
            switch (type) {
                case PackagingWorker::WorkerType::DiningPackingWorker: target->OpenDiningPackagingWorkersPanel(); break;
                case PackagingWorker::WorkerType::DriveThruPackingWorker: target->OpenDriveThruPackagingWorkersPanel(); break;
                case PackagingWorker::WorkerType::DronePackingWorker: target->OpenDronePackagingWorkersPanel(); break;
            }
        });
    }
}

}  // namespace Game
