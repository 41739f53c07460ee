/*
 * Reads the "orders" section and builds the whole Orders panel from it, closed at first. The
 * canvas, the fader and the two tabs come first; the drive-thru tab then gets its card list, and
 * the drive-thru manager gets the card templates it fills. After that the ways in and out are
 * bound: the HUD pop-up, the HUD's Orders button, and the button that closes all panels. The
 * managers are looked up in the world and may be absent, in which case the parts that depend on
 * them are left out. Click handlers hold references and test them before use.
 */
#include "game/scene/OrdersPanelSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/DriveThruInDeliveryOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/scene/OrdersCardWidgets.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;

// One button and one page per tab. The button's own color is used for the unselected look, while
// selectedColor belongs to the selected one.
struct OrdersTabData {
    SceneWidget button;
    std::vector<float> selectedColor;
    SceneWidget page;
    ENGINE_FIELDS(OrdersTabData, button, selectedColor, page)
};

// All four share one layout type, but each card builder reads only the widgets its card has; the
// no-car card uses just the root and its optional title.
struct OrdersCardsData {
    OrdersCardData newOrder;
    OrdersCardData inDelivery;
    OrdersCardData completed;
    OrdersCardData noCar;
    ENGINE_FIELDS(OrdersCardsData, newOrder, inDelivery, completed, noCar)
};

// The order of `tabs` matters: it becomes the tab index, so the drone tab must come first and the
// drive-thru tab second.
struct OrdersSection {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget closeButton;
    std::vector<OrdersTabData> tabs;
    SceneWidget cardList;
    float cardSpacing = 10.0f;
    float lineSpacing = 6.0f;
    OrdersCardsData cards;
    OrdersLineData line;
    SceneWidget popUp;
    SceneWidget markOnButton;
    SceneWidget markOnTab;
    std::int32_t gemsCost = 15;
    ENGINE_FIELDS(OrdersSection, panel, title, closeButton, tabs, cardList, cardSpacing, lineSpacing, cards, line,
                  popUp, markOnButton, markOnTab, gemsCost)
};

// Builds the template under `holder` and stores it on the panel manager as newOrderUI. `line` is
// only referenced, since the same food line template serves the new, in-delivery and completed
// cards.
void BuildNewOrderCard(GameObject& holder, const OrdersSection& data, GameObject& line, DriveThruOrderUIManger& panel) {
    const OrdersCardData& layout = data.cards.newOrder;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "NewOrderCard");
    auto& filled = card.AddComponent<DriveThruNewOrderUIElementsContainer>();
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    filled.orderUIToInstantiate = line;
    // The handlers capture this reference, not the local `filled`, which is gone by the time a
    // button is clicked.
    Engine::Ref<DriveThruNewOrderUIElementsContainer> self(filled);
    filled.acceptButton = SceneWidgets::Button(card.transform(), layout.accept);
    filled.acceptButton->onClick.AddPersistent([self] {
        if (self) self->AcceptButtonClicked();
    });
    filled.rejectButton = SceneWidgets::Button(card.transform(), layout.reject);
    filled.rejectButton->onClick.AddPersistent([self] {
        if (self) self->RejectButtonClicked();
    });
    panel.newOrderUI = card;
}

// This card has no buttons. It shows progress instead, through the delivered total and a bar that
// starts at zero.
void BuildInDeliveryCard(GameObject& holder, const OrdersSection& data, GameObject& line, DriveThruOrderUIManger& panel) {
    const OrdersCardData& layout = data.cards.inDelivery;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "InDeliveryCard");
    auto& filled = card.AddComponent<DriveThruInDeliveryOrderUIElementsContainer>();
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    filled.orderUIToInstantiate = line;
    filled.totalFoodDeliveredText = SceneWidgets::Label(card.transform(), layout.total);
    filled.porgressBar = OrdersCardWidgets::ProgressBar(card, layout);
    panel.inDeliveryUI = card;
}

void BuildCompletedCard(GameObject& holder, const OrdersSection& data, GameObject& line, DriveThruOrderUIManger& panel) {
    const OrdersCardData& layout = data.cards.completed;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "CompletedCard");
    auto& filled = card.AddComponent<DriveThruOrderCompletedUIElementsContainer>();
    // A single price for the section, 15 unless the data says otherwise, copied into each
    // completed card's component.
    filled.gemsCost = data.gemsCost;
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    filled.orderUIToInstantiate = line;
    // Fills in the button, label and price fields through the CompletedOrderCard base, so nothing
    // is bound here directly.
    OrdersCardWidgets::ClaimButtons(card, layout, filled);
    panel.orderCompletedUI = card;
}

// A plain card without a filling component, so it needs neither the food line nor any handler.
void BuildNoCarCard(GameObject& holder, const OrdersSection& data, DriveThruOrderUIManger& panel) {
    panel.noCarsInWindowUI = OrdersCardWidgets::CardRoot(holder, data.cards.noCar, "NoCarCard");
}

// A tab button whose selected look lies under its label.
Tabs BuildOrdersTab(Engine::Transform& panelRoot, const OrdersTabData& data, Engine::Ref<Engine::Button>& made) {
    // The button is made without its text because the two background pictures are added after it.
    // The label then comes last, so that it is drawn on top of both; a label made along with the
    // button would lie beneath them.
    SceneWidget plain = data.button;
    plain.text.clear();
    Engine::Button& button = SceneWidgets::Button(panelRoot, plain);
    made = button;
    SceneWidget look;
    look.name = "Selected";
    look.sprite = data.button.sprite;
    look.size = data.button.size;
    look.color = data.selectedColor;
    Engine::Image& selected = SceneWidgets::Picture(button.transform(), look);
    // The same description is reused with another name and color, so both looks share the sprite
    // and size and cover each other exactly.
    look.name = "NotSelected";
    look.color = data.button.color;
    Engine::Image& notSelected = SceneWidgets::Picture(button.transform(), look);
    SceneWidget label;
    label.name = "Label";
    label.text = data.button.text;
    label.size = data.button.size;
    label.textColor = data.button.textColor;
    label.fontSize = data.button.fontSize;
    SceneWidgets::Label(button.transform(), label);
    Engine::RectTransform& page = SceneWidgets::Rect(panelRoot, data.page);
    Tabs tab;
    tab.selectedBG = selected.gameObject();
    tab.notselectedBG = notSelected.gameObject();
    // The page object fills both fields, so tabName and tabContents refer to one and the same
    // object.
    tab.tabName = page.gameObject();
    tab.tabContents = page.gameObject();
    return tab;
}

}  // namespace

// Must run after the objects it looks up exist: the drive-thru manager, the orders manager and the
// globals with their HUD buttons. A manager that appears later is not picked up.
void OrdersPanelSceneBuilder::Build(Engine::Scene& scene, GameObject& hud, const SceneDataFile& file) {
    OrdersSection data;
    // Without the section nothing is created and nothing is logged.
    if (!file.ReadSection("orders", data)) return;
    Engine::World& world = scene.world();
    // Checked before the first object is made, so a wrong count leaves no half-built canvas
    // behind. The fixed tab indexes used further down also rely on it.
    if (data.tabs.size() != 2) {
        Engine::Log::Error("Scene data: orders needs two tabs (drone, drive-thru); no Orders panel built");
        return;
    }
    DriveThruOrderUIManger* driveThru = world.FindObjectOfType<DriveThruOrderUIManger>(true);
    OrdersManger* orders = world.FindObjectOfType<OrdersManger>(true);

    GameObject& canvasObject = scene.CreateGameObject("OrdersPanelCanvas");
    canvasObject.SetLayer(Engine::kUiLayer);
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    auto& ordersPanel = canvasObject.AddComponent<OrdersPanel>();

    Engine::CanvasGroup& group = SceneWidgets::Panel(canvasObject.transform(), data.panel);
    // Starts transparent so that the panel can fade in from nothing; it is also switched off at
    // the very end.
    group.SetAlpha(0.0f);
    auto& fader = group.gameObject().AddComponent<CanvasGroupDoFader>();
    fader.canvasGroup = group;
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    // The group is switched off only once the fade has finished. Doing it when the fade starts
    // would make the panel vanish at once.
    fader.OnFadeOutDone.AddPersistent([faderRef] {
        if (faderRef) faderRef->gameObject().SetActive(false);
    });
    ordersPanel.canvasGroupDoFader = fader;
    SceneWidgets::Label(group.transform(), data.title);
    Engine::Ref<OrdersPanel> panelRef(ordersPanel);
    Engine::Button& close = SceneWidgets::Button(group.transform(), data.closeButton);
    close.onClick.AddPersistent([panelRef] {
        if (panelRef) panelRef->Close();
    });
    ordersPanel.closeButton = close;

    auto& tabs = group.gameObject().AddComponent<UITabSwitcher>();
    ordersPanel.uITabSwitcher = tabs;
    Engine::Ref<UITabSwitcher> tabsRef(tabs);
    std::vector<Engine::Ref<Engine::Button>> tabButtons;
    // Tabs and buttons are appended in data order, so position i in both lists matches the index
    // its handler passes to SwitchTab.
    for (std::size_t i = 0; i < data.tabs.size(); ++i) {
        Engine::Ref<Engine::Button> button;
        tabs.tabs.push_back(BuildOrdersTab(group.transform(), data.tabs[i], button));
        // Copied into the handler, so each button keeps its own number after the loop has moved
        // on.
        const auto index = static_cast<std::int32_t>(i);
        button->onClick.AddPersistent([tabsRef, index] {
            if (tabsRef) tabsRef->SwitchTab(index);
        });
        tabButtons.push_back(button);
    }
    ordersPanel.tabButtons = tabButtons;

    if (driveThru != nullptr) {
        Engine::Ref<DriveThruOrderUIManger> driveThruRef(*driveThru);
        // Valid only because the loop above has already added both tabs; this is the page that
        // BuildOrdersTab made for the drive-thru.
        GameObject& page = *tabs.tabs[OrdersPanel::DriveThruTab].tabContents;
        Engine::RectTransform& list = SceneWidgets::Rect(page.transform(), data.cardList);
        list.gameObject().AddComponent<Engine::VerticalLayoutGroup>().SetSpacing(data.cardSpacing);
        // Clips cards that reach beyond the list's rectangle.
        list.gameObject().AddComponent<Engine::Mask>();
        driveThru->uiParent = list.gameObject();
        // Bound to the tabs' switch events and not to the button clicks, so a switch made by code
        // can reach the manager as well.
        tabs.tabs[OrdersPanel::DriveThruTab].onSwitchEvent.AddPersistent([driveThruRef] {
            if (driveThruRef) driveThruRef->TabSwitched();
        });
        // Leaving the tab (another tab or the close) lets its cards go.
        tabs.tabs[OrdersPanel::DroneTab].onSwitchEvent.AddPersistent([driveThruRef] {
            if (driveThruRef) driveThruRef->TabClosed();
        });

        GameObject& holder = world.CreateGameObject("OrderCardTemplates", &canvasObject.transform());
        // Switched off before the templates are put in, so they are never active in the scene.
        // This does not touch the templates' own active flags, only their parent's.
        holder.SetActive(false);
        GameObject& line = OrdersCardWidgets::LineTemplate(holder, data.line);
        BuildNewOrderCard(holder, data, line, *driveThru);
        BuildInDeliveryCard(holder, data, line, *driveThru);
        BuildCompletedCard(holder, data, line, *driveThru);
        BuildNoCarCard(holder, data, *driveThru);

        // Placed on the HUD and not in the panel, because it has to be visible while the panel is
        // closed. It starts hidden, and the manager receives it as orderPopUp.
        Engine::Button& popUp = SceneWidgets::Button(hud.transform(), data.popUp);
        popUp.onClick.AddPersistent([panelRef] {
            if (panelRef) panelRef->Open(OrdersPanel::DriveThruTab);
        });
        popUp.gameObject().SetActive(false);
        driveThru->orderPopUp = popUp.gameObject();
        // The orders manager is given the drive-thru manager only as an IOrderChannelPanel, hence
        // the cast.
        if (orders != nullptr) orders->driveThruOrderUIManger = Engine::Ref<IOrderChannelPanel>(static_cast<IOrderChannelPanel*>(driveThru));
    } else {
        Engine::Log::Warning("Orders panel: no drive-thru order panel (driveThru section missing); its tab stays empty");
    }

    GlobalVariablesContainer* globals = world.FindObjectOfType<GlobalVariablesContainer>(true);
    // The cast to unsigned comes before the bounds check, so a negative index would turn into a
    // huge number and fail that check like any other index past the end.
    const auto ordersIndex = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex("Orders"));
    Engine::CanvasGroup* ordersButton =
        globals && ordersIndex < globals->hudButtons.size() ? globals->hudButtons[ordersIndex].Get() : nullptr;
    if (ordersButton != nullptr) {
        if (auto* button = ordersButton->gameObject().GetComponent<Engine::Button>()) {
            // Stays empty when there is no orders manager; the click then opens the drive-thru
            // tab.
            Engine::Ref<OrdersManger> ordersRef = orders ? Engine::Ref<OrdersManger>(*orders) : Engine::Ref<OrdersManger>{};
            button->onClick.AddPersistent([panelRef, ordersRef] {
                if (!panelRef) return;
                // On the drone tab only while the drone alone waits for the player.
                const auto lit = [](const Engine::Ref<GameObject>& mark) { return mark && mark->activeSelf(); };
                // The marks are read at click time. Drone mark lit and drive-thru mark dark opens
                // the drone tab; both lit, both dark, or only the drive-thru lit opens the
                // drive-thru tab.
                const bool droneOnly = ordersRef && lit(ordersRef->droneExcMark) && !lit(ordersRef->driveThruExcMark);
                panelRef->Open(droneOnly ? OrdersPanel::DroneTab : OrdersPanel::DriveThruTab);
            });
        }
        // Done even if the HUD object has no Button component, since the mark needs only its
        // transform.
        if (orders != nullptr) OrdersCardWidgets::MoveMark(orders->orderExcMark, ordersButton->transform(), data.markOnButton);
    } else {
        Engine::Log::Warning("Orders panel: no Orders button on the HUD; the panel opens only from its pop-up");
    }
    // Closing all panels (a tutorial taking the screen) closes this one too.
    if (globals != nullptr && globals->closePanelsButton)
        globals->closePanelsButton->onClick.AddPersistent([panelRef] {
            if (panelRef) panelRef->Close();
        });
    if (orders != nullptr && tabButtons.size() == 2) {
        // Both tab marks use the same widget, so they sit at the same spot on their own tab
        // buttons.
        OrdersCardWidgets::MoveMark(orders->driveThruExcMark, tabButtons[OrdersPanel::DriveThruTab]->transform(), data.markOnTab);
        OrdersCardWidgets::MoveMark(orders->droneExcMark, tabButtons[OrdersPanel::DroneTab]->transform(), data.markOnTab);
    }
    // Only the group is switched off. The canvas object stays active, and with it the OrdersPanel
    // component that has to open the group again.
    group.gameObject().SetActive(false);
}

}  // namespace Game
