/*
 * Builds the upgrade panels' contents from the scene data's "upgrades" section: rows with a
 * progress bar and a buy button, tabs, arrows, close buttons and the HUD buttons that open the
 * panels. Build reads the section once and passes it to three builders, for the existing machine
 * panel, for the area panels created here and for the single marketing row. Rows go through
 * BuildUpgradeRow, which finds the row class in a table, makes the widget, adds the class to the
 * same object and binds the buying. Opening and closing go through PanelOpening, whose copies sit
 * in the button listeners. Listeners hold Refs and test them before use.
 */
#include "game/scene/UpgradePanelsSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiHit.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/MarketingUIManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/AutoProductionUIPanel.h"
#include "game/upgrades/CleanerWorkerUpgradeUIElementsContainer.h"
#include "game/upgrades/HireWorkersUIElementsContainer.h"
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"
#include "game/upgrades/DiningUpgradeUIElementsContainer.h"
#include "game/upgrades/DriveThruUpgradeUIElementsContainer.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"
#include "game/upgrades/MechanicUpgradeUIElementsContainer.h"
#include "game/upgrades/OrderMachineUpgradeUiElementContainer.h"
#include "game/upgrades/PackingUpgradeUIElementsContainer.h"
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"
#include "game/upgrades/ParkingUpgradeUiElementsContainer.h"
#include "game/upgrades/ProductionWorkersUpgradeUIElementsContainer.h"

#include <functional>
#include <optional>

namespace Game {

namespace {

// The widget layout every row shares.
struct UpgradeRowLayout {
    // Place of the row at index 0; later rows are moved down from it. The name is replaced by the
    // row's member.
    SceneWidget row;
    // Its text is replaced by the member name when the row is built.
    SceneWidget title;
    SceneWidget level;
    SceneWidget from;
    // Optional: with an empty name no label is made and the widget's toText stays unset.
    SceneWidget to;
    SceneWidget bar;
    SceneWidget buyButton;
    // Made as a child of the buy button, so it is placed relative to the button and is hidden
    // along with it.
    SceneWidget cost;
    // The parking decorations' "Unlock"/"Upgrade" caption over the buy button.
    SceneWidget actionTitle;
    // Distance from one row's position to the next one's, not the gap between them: rows 100 high
    // with a spacing of 120 are 20 apart.
    float spacing = 0.0f;
    ENGINE_FIELDS(UpgradeRowLayout, row, title, level, from, to, bar, buyButton, cost, actionTitle, spacing)
};

// One area panel. Its name is also the key by which rows pick their panel, the name of the panel's
// object and, with "Canvas" appended, the name passed for its canvas.
struct UpgradePanelData {
    std::string name;
    // The HUD button that opens it.
    std::string hudButton;
    // Tab captions; none for a panel of one list.
    std::vector<std::string> tabs;
    ENGINE_FIELDS(UpgradePanelData, name, hudButton, tabs)
};

// One row of an area panel. The machine and marketing builders fill in the same struct by hand, so
// that their rows take the same path through BuildUpgradeRow.
struct UpgradeRowData {
    std::string panel;
    // Counts from 0. A panel without captions still has tab 0, so the default fits it.
    std::int32_t tab = 0;
    // Together with member this must match an entry of UpgradeRowKinds, spelling included;
    // otherwise the row is left out with a warning.
    std::string rowClass;
    std::string member;
    // Read only for machine rows, where the number is cast to FoodType without a range check.
    std::int32_t foodTypeOfThisUI = 0;
    // Picks which event buys, in BindUpgradeRow: the button's own click when true, the widget's
    // OnBuyButtonClick when false.
    bool noHoldClick = false;
    bool costCalculator = false;
    ENGINE_FIELDS(UpgradeRowData, panel, tab, rowClass, member, foodTypeOfThisUI, noHoldClick, costCalculator)
};

// What the counted rows add to the shared layout: the unlock rows' gems and
// video offers, the hire rows' sub-panel and the drone row's video hire.
struct CountedRowLayout {
    SceneWidget gemsButton;
    SceneWidget gemsCost;
    // Shared by the parking slot, dining seat and kiosk unlock rows; each binds it to its own
    // method.
    SceneWidget rvButton;
    SceneWidget hireCount;
    SceneWidget cashHireButton;
    SceneWidget cashHireCost;
    SceneWidget gemsHireButton;
    SceneWidget gemsHireCost;
    SceneWidget rvHireButton;
    SceneWidget rvHireText;
    SceneWidget maxButton;
    // The rectangle that holds adHireButton, so the button's position is relative to it and not to
    // the row.
    SceneWidget adHire;
    SceneWidget adHireButton;
    ENGINE_FIELDS(CountedRowLayout, gemsButton, gemsCost, rvButton, hireCount, cashHireButton, cashHireCost,
                  gemsHireButton, gemsHireCost, rvHireButton, rvHireText, maxButton, adHire, adHireButton)
};

// The manager offer at the top of the machine tabs.
struct ManagerOfferData {
    // An empty name here means that no manager offer is built.
    SceneWidget panel;
    SceneWidget description;
    SceneWidget gemsButton;
    ENGINE_FIELDS(ManagerOfferData, panel, description, gemsButton)
};

// The customer-flow row of the marketing panel. An empty row name leaves the row out.
struct MarketingRowData {
    // Where the row sits in the marketing panel; the rest is the shared layout.
    SceneWidget row;
    SceneWidget customerFlow;
    ENGINE_FIELDS(MarketingRowData, row, customerFlow)
};

// The whole "upgrades" section as read from the scene data. It is a local of Build, so a listener
// that outlives the build must copy what it needs from here.
struct UpgradesSection {
    UpgradeRowLayout rowLayout;
    SceneWidget closeButton;
    // The machine panel's rows per tab, by member name, and its arrows to the
    // previous and the next unlocked machine.
    std::vector<std::string> machineRows;
    // Either arrow may be left out by leaving its name empty.
    SceneWidget previousMachine;
    SceneWidget nextMachine;
    // The other area panels: backdrop, tab buttons (the first; the rest
    // follow by tabSpacing) and the scrolling viewport their rows sit in.
    SceneWidget panel;
    // A template for the tab buttons: name and text are overwritten for each tab.
    SceneWidget tabButton;
    float tabSpacing = 0.0f;
    // Its position also enters the placing of the row lists, because row positions are given
    // relative to the panel and not to the viewport.
    SceneWidget viewport;
    std::vector<UpgradePanelData> panels;
    // The rows of all area panels in one flat list. Within a tab, rows appear in the order they
    // have here.
    std::vector<UpgradeRowData> rows;
    MarketingRowData marketingRow;
    CountedRowLayout countedRows;
    ManagerOfferData managerOffer;
    ENGINE_FIELDS(UpgradesSection, rowLayout, closeButton, machineRows, previousMachine, nextMachine, panel, tabButton, tabSpacing, viewport, panels,
                  rows, marketingRow, countedRows, managerOffer)
};

// Adds a row class to a row object with its member set.
using AddUpgradeRow = LevelledUpgradeRow& (*)(Engine::GameObject&);

// Row class and member are template arguments, so each pair becomes a plain function without
// captured state, and its address can stand in the constexpr table below.
template <class Row, auto Member>
LevelledUpgradeRow& AddUpgradeRowOf(Engine::GameObject& object) {
    auto& row = object.AddComponent<Row>();
    row.upgradeType = Member;
    return row;
}

// Links the two names used in the scene data to the function that adds that row. The views point
// at string literals, so they stay valid for the whole run.
struct UpgradeRowKind {
    std::string_view rowClass;
    std::string_view member;
    AddUpgradeRow add;
};

using MachineRow = FoodProductionMachineUpgradeUIElementsContainer;
using RunnerRow = ProductionWorkersUpgradeUIElementsContainer;
using CleanerRow = CleanerWorkerUpgradeUIElementsContainer;
using PackerRow = PackingWorkerUpgradeUIElements;
using PackingRow = PackingUpgradeUIElementsContainer;
using MechanicRow = MechanicUpgradeUIElementsContainer;
using DiningRow = DiningUpgradeUIElementsContainer;
using KioskRow = OrderMachineUpgradeUiElementContainer;
using DroneRow = DroneUpgradeUIElementsContainer;
using DriveThruRow = DriveThruUpgradeUIElementsContainer;
using ParkingRow = ParkingUpgradeUiElementsContainer;
using FlowRow = MarketingCustomerFlowUpgradeUIElementsContainer;

// The members a scene row may name.
constexpr UpgradeRowKind UpgradeRowKinds[] = {
    {"ParkingUpgradeUiElementsContainer", "SlotUnlock", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::SlotUnlock>},
    {"DiningUpgradeUIElementsContainer", "SeatUnlock", &AddUpgradeRowOf<DiningRow, DiningRow::UpgradeType::SeatUnlock>},
    {"OrderMachineUpgradeUiElementContainer", "MachineUnlock", &AddUpgradeRowOf<KioskRow, KioskRow::UpgradeType::MachineUnlock>},
    {"PackingWorkerUpgradeUIElements", "HireDiningWorkers", &AddUpgradeRowOf<PackerRow, PackerRow::UpgradeType::HireDiningWorkers>},
    {"PackingWorkerUpgradeUIElements", "HireDriveThruWorkers", &AddUpgradeRowOf<PackerRow, PackerRow::UpgradeType::HireDriveThruWorkers>},
    {"PackingWorkerUpgradeUIElements", "HireDroneWorkers", &AddUpgradeRowOf<PackerRow, PackerRow::UpgradeType::HireDroneWorkers>},
    {"CleanerWorkerUpgradeUIElementsContainer", "HireCleaners", &AddUpgradeRowOf<CleanerRow, CleanerRow::UpgradeType::HireCleaners>},
    {"DroneUpgradeUIElementsContainer", "HireDrones", &AddUpgradeRowOf<DroneRow, DroneRow::UpgradeType::HireDrones>},
    {"FoodProductionMachineUpgradeUIElementsContainer", "ProductionSpeed", &AddUpgradeRowOf<MachineRow, MachineRow::UpgradeType::ProductionSpeed>},
    {"FoodProductionMachineUpgradeUIElementsContainer", "EaringsForProduction", &AddUpgradeRowOf<MachineRow, MachineRow::UpgradeType::EaringsForProduction>},
    {"FoodProductionMachineUpgradeUIElementsContainer", "MachineReliabilty", &AddUpgradeRowOf<MachineRow, MachineRow::UpgradeType::MachineReliabilty>},
    {"ProductionWorkersUpgradeUIElementsContainer", "DeliverySpeed", &AddUpgradeRowOf<RunnerRow, RunnerRow::UpgradeType::DeliverySpeed>},
    {"ProductionWorkersUpgradeUIElementsContainer", "Downtime", &AddUpgradeRowOf<RunnerRow, RunnerRow::UpgradeType::Downtime>},
    {"ProductionWorkersUpgradeUIElementsContainer", "Capacity", &AddUpgradeRowOf<RunnerRow, RunnerRow::UpgradeType::Capacity>},
    {"CleanerWorkerUpgradeUIElementsContainer", "CleaningSpeed", &AddUpgradeRowOf<CleanerRow, CleanerRow::UpgradeType::CleaningSpeed>},
    {"CleanerWorkerUpgradeUIElementsContainer", "Downtime", &AddUpgradeRowOf<CleanerRow, CleanerRow::UpgradeType::Downtime>},
    {"PackingWorkerUpgradeUIElements", "PackingSpeed", &AddUpgradeRowOf<PackerRow, PackerRow::UpgradeType::PackingSpeed>},
    {"PackingWorkerUpgradeUIElements", "Downtime", &AddUpgradeRowOf<PackerRow, PackerRow::UpgradeType::Downtime>},
    {"PackingUpgradeUIElementsContainer", "Earning", &AddUpgradeRowOf<PackingRow, PackingRow::UpgradeType::Earning>},
    {"MechanicUpgradeUIElementsContainer", "RepairSpeed", &AddUpgradeRowOf<MechanicRow, MechanicRow::UpgradeType::RepairSpeed>},
    {"MechanicUpgradeUIElementsContainer", "Downtime", &AddUpgradeRowOf<MechanicRow, MechanicRow::UpgradeType::Downtime>},
    {"DiningUpgradeUIElementsContainer", "EatingTimeUpgrade", &AddUpgradeRowOf<DiningRow, DiningRow::UpgradeType::EatingTimeUpgrade>},
    {"DiningUpgradeUIElementsContainer", "EarningUpgrade", &AddUpgradeRowOf<DiningRow, DiningRow::UpgradeType::EarningUpgrade>},
    {"OrderMachineUpgradeUiElementContainer", "EarningUpgrade", &AddUpgradeRowOf<KioskRow, KioskRow::UpgradeType::EarningUpgrade>},
    {"OrderMachineUpgradeUiElementContainer", "ProcessingSpeed", &AddUpgradeRowOf<KioskRow, KioskRow::UpgradeType::ProcessingSpeed>},
    {"DroneUpgradeUIElementsContainer", "DeliverySpeed", &AddUpgradeRowOf<DroneRow, DroneRow::UpgradeType::DeliverySpeed>},
    {"DroneUpgradeUIElementsContainer", "Earning", &AddUpgradeRowOf<DroneRow, DroneRow::UpgradeType::Earning>},
    {"DriveThruUpgradeUIElementsContainer", "ArrivalRate", &AddUpgradeRowOf<DriveThruRow, DriveThruRow::UpgradeType::ArrivalRate>},
    {"DriveThruUpgradeUIElementsContainer", "Earning", &AddUpgradeRowOf<DriveThruRow, DriveThruRow::UpgradeType::Earning>},
    {"ParkingUpgradeUiElementsContainer", "ParkingMeter", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::ParkingMeter>},
    {"ParkingUpgradeUiElementsContainer", "CarParkingBarrier", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::CarParkingBarrier>},
    {"ParkingUpgradeUiElementsContainer", "SecurityCamera", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::SecurityCamera>},
    {"ParkingUpgradeUiElementsContainer", "Bushes", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::Bushes>},
    {"ParkingUpgradeUiElementsContainer", "LampPost", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::LampPost>},
    {"ParkingUpgradeUiElementsContainer", "ChargingPoint", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::ChargingPoint>},
    {"ParkingUpgradeUiElementsContainer", "SecurityPost", &AddUpgradeRowOf<ParkingRow, ParkingRow::UpgradeType::SecurityPost>},
    {"MarketingCustomerFlowUpgradeUIElementsContainer", "CustomerFlow", &AddUpgradeRowOf<FlowRow, FlowRow::UpgradeType::CustomerFlow>},
};

// Compares both names, since a member alone is ambiguous: "Downtime" occurs for runners, cleaners,
// packers and mechanics. Returns null after a warning when nothing matches, and the caller must
// test for that.
AddUpgradeRow FindUpgradeRowKind(std::string_view rowClass, std::string_view member) {
    for (const UpgradeRowKind& kind : UpgradeRowKinds)
        if (kind.rowClass == rowClass && kind.member == member) return kind.add;
    Engine::Log::Warning("Upgrades: no row " + std::string(rowClass) + " " + std::string(member) + "; left out");
    return nullptr;
}

// Makes the row's visible part and hands the labels, bar and button to the widget component; the
// upgrade class is added later by the caller. rowAt replaces the shared row rectangle when given,
// while the inner parts still come from the layout.
UpgradeUIElementWithProgressBar& BuildUpgradeRowWidget(Engine::Transform& parent, const UpgradeRowLayout& layout,
                                                       const std::string& member, int index,
                                                       const SceneWidget* rowAt = nullptr) {
    SceneWidget rowWidget = rowAt ? *rowAt : layout.row;
    rowWidget.name = member;
    // Rows go downwards, towards smaller y: with a first row at 300 and a spacing of 120, index 2
    // lands at 300 - 240 = 60.
    rowWidget.position.y -= layout.spacing * static_cast<float>(index);
    Engine::CanvasGroup& panel = SceneWidgets::Panel(parent, rowWidget);
    Engine::GameObject& object = panel.gameObject();
    auto& widget = object.AddComponent<UpgradeUIElementWithProgressBar>();
    SceneWidget title = layout.title;
    title.text = member;
    widget.descriptionText = SceneWidgets::Label(panel.transform(), title);
    widget.levelText = SceneWidgets::Label(panel.transform(), layout.level);
    widget.fromText = SceneWidgets::Label(panel.transform(), layout.from);
    // The marketing row clears this widget on purpose, as it shows both values in one label.
    if (!layout.to.name.empty()) widget.toText = SceneWidgets::Label(panel.transform(), layout.to);
    widget.progressFillBar = SceneWidgets::Picture(panel.transform(), layout.bar);
    Engine::Button& buy = SceneWidgets::Button(panel.transform(), layout.buyButton);
    widget.buyButton = buy;
    widget.costText = SceneWidgets::Label(buy.transform(), layout.cost);
    return widget;
}

// A row's one buy path: the widget's repeats (a tap is the hold's first one),
// or for a no-hold widget the button's tap.
void BindUpgradeRow(UpgradeUIElementWithProgressBar& widget, LevelledUpgradeRow& row) {
    // Widget and row must both exist by now, and the widget's noHoldClick and buyButton must be
    // final, because the choice between the two events is made once, here.
    row.upgradeUIElementWithProgressBar = widget;
    Engine::Ref<LevelledUpgradeRow> rowRef(row);
    const auto buy = [rowRef] {
        if (rowRef) rowRef->UpgradeOrBuyButtonClicked();
    };
    // Exactly one of the two events is bound, so a tap cannot buy twice. A row whose buy button
    // was taken away by the hire sub-panel falls to the second branch even with noHoldClick set.
    if (widget.noHoldClick && widget.buyButton)
        widget.buyButton->onClick.AddPersistent(buy);
    else
        widget.OnBuyButtonClick.AddPersistent(buy);
}

// A button that calls `press` on the row while the row lives.
template <class Row>
Engine::Button& CountedRowButton(Engine::Transform& parent, const SceneWidget& widget, Row& row, void (Row::*press)()) {
    // Row is deduced from both the object and the method pointer, so the method has to be declared
    // in the object's own class; one inherited from a base would give two different types and not
    // compile.
    Engine::Button& button = SceneWidgets::Button(parent, widget);
    Engine::Ref<Row> rowRef(row);
    button.onClick.AddPersistent([rowRef, press] {
        if (Row* target = rowRef.Get()) (target->*press)();
    });
    return button;
}

// The hire sub-panel in place of the buy button: its three callback lists
// bound to the row's three ways of hiring.
template <class Row>
void BuildHireSubPanel(UpgradeUIElementWithProgressBar& widget, const CountedRowLayout& layout, Row& row) {
    // The shared buy button is hidden rather than destroyed, and the widget's reference is
    // cleared. This has to come before BindUpgradeRow, which looks at that reference.
    if (Engine::Button* buy = widget.buyButton.Get()) buy->gameObject().SetActive(false);
    widget.buyButton = {};
    Engine::Transform& at = widget.transform();
    // The container sits on the same object as the widget and the row. Buttons call the
    // container's methods, and the row listens to the container's callback lists, so the row is
    // not bound to the three buttons directly.
    auto& hire = widget.gameObject().AddComponent<HireWorkersUIElementsContainer>();
    row.hireWorkersUIElementsContainer = hire;
    Engine::Ref<HireWorkersUIElementsContainer> hireRef(hire);
    hire.workersCountText = SceneWidgets::Label(at, layout.hireCount);
    hire.cashHireButton = CountedRowButton(at, layout.cashHireButton, hire, &HireWorkersUIElementsContainer::HireWithCashButtonClicked);
    hire.cashCountText = SceneWidgets::Label(hire.cashHireButton->transform(), layout.cashHireCost);
    hire.gemsHireButton = CountedRowButton(at, layout.gemsHireButton, hire, &HireWorkersUIElementsContainer::HireWithGemsButtonClicked);
    hire.gemsCountText = SceneWidgets::Label(hire.gemsHireButton->transform(), layout.gemsHireCost);
    hire.rvHireButton = CountedRowButton(at, layout.rvHireButton, hire, &HireWorkersUIElementsContainer::HireWithRVButtonClicked);
    hire.rvText = SceneWidgets::Label(hire.rvHireButton->transform(), layout.rvHireText);
    // A button that cannot be pressed, hidden from the start. The container keeps its object, not
    // the button, so that it can be shown by activating it.
    Engine::Button& maxed = SceneWidgets::Button(at, layout.maxButton);
    maxed.SetInteractable(false);
    maxed.gameObject().SetActive(false);
    hire.maxButton = maxed.gameObject();
    Engine::Ref<Row> rowRef(row);
    // Hiring with cash uses the same row method as a normal purchase; gems and ads have methods of
    // their own.
    hire.OnCashBuyButtonClick.AddPersistent([rowRef] {
        if (rowRef) rowRef->UpgradeOrBuyButtonClicked();
    });
    hire.OnHireWithGemsButtonClicked.AddPersistent([rowRef] {
        if (rowRef) rowRef->HireWithGems();
    });
    hire.OnHireWithAdClicked.AddPersistent([rowRef] {
        if (rowRef) rowRef->HireWithAdClicked();
    });
}

// The counted members' offers beside the shared widget.
void BuildCountedRowParts(UpgradeUIElementWithProgressBar& widget, const CountedRowLayout& layout, LevelledUpgradeRow& row) {
    // The class alone does not decide, since the same class also serves rows without offers: a
    // DiningRow gets the gems and video buttons for SeatUnlock but nothing for EarningUpgrade. The
    // upgradeType must therefore be set already, which AddUpgradeRowOf does.
    Engine::Transform& at = widget.transform();
    if (auto* parking = dynamic_cast<ParkingRow*>(&row); parking && parking->upgradeType == ParkingRow::UpgradeType::SlotUnlock) {
        parking->rvButton = CountedRowButton(at, layout.rvButton, *parking, &ParkingRow::UnlockParkingSlotWithRVButtonClicked);
        // Starts hidden, as do both seat buttons below; the kiosk's video button is left active.
        parking->rvButton->gameObject().SetActive(false);
    } else if (auto* seat = dynamic_cast<DiningRow*>(&row); seat && seat->upgradeType == DiningRow::UpgradeType::SeatUnlock) {
        seat->gemsButton = CountedRowButton(at, layout.gemsButton, *seat, &DiningRow::UnlockSeatWithByGemsButtonClicked);
        seat->gemsCostText = SceneWidgets::Label(seat->gemsButton->transform(), layout.gemsCost);
        seat->rvButton = CountedRowButton(at, layout.rvButton, *seat, &DiningRow::UnlockSeatWithRVButtonClicked);
        seat->gemsButton->gameObject().SetActive(false);
        seat->rvButton->gameObject().SetActive(false);
    } else if (auto* kiosk = dynamic_cast<KioskRow*>(&row); kiosk && kiosk->upgradeType == KioskRow::UpgradeType::MachineUnlock) {
        kiosk->rvButton = CountedRowButton(at, layout.rvButton, *kiosk, &KioskRow::UnlockSeatWithRVButtonClicked);
    } else if (auto* packer = dynamic_cast<PackerRow*>(&row);
               packer && (packer->upgradeType == PackerRow::UpgradeType::HireDiningWorkers ||
                          packer->upgradeType == PackerRow::UpgradeType::HireDriveThruWorkers ||
                          packer->upgradeType == PackerRow::UpgradeType::HireDroneWorkers)) {
        BuildHireSubPanel(widget, layout, *packer);
    } else if (auto* cleaner = dynamic_cast<CleanerRow*>(&row); cleaner && cleaner->upgradeType == CleanerRow::UpgradeType::HireCleaners) {
        BuildHireSubPanel(widget, layout, *cleaner);
    } else if (auto* drone = dynamic_cast<DroneRow*>(&row); drone && drone->upgradeType == DroneRow::UpgradeType::HireDrones) {
        // The drone row keeps its normal buy button and gets the video hire beside it, unlike the
        // packer and cleaner hire rows, whose buy button is replaced.
        Engine::RectTransform& parent = SceneWidgets::Rect(at, layout.adHire);
        drone->adHireButton = CountedRowButton(parent.transform(), layout.adHireButton, *drone, &DroneRow::HireWithADButtonClicked);
    }
}

// One scene row: its widget, then its class; built under an inactive parent
// so the row's first enable sees it whole.
LevelledUpgradeRow* BuildUpgradeRow(Engine::Transform& parent, const UpgradeRowLayout& layout, const UpgradeRowData& data,
                                    int index, const SceneWidget* rowAt = nullptr, const CountedRowLayout* counted = nullptr) {
    // Looked up before anything is created, so an unknown row leaves no half-built widget behind.
    // The callers' index still counts it: if row 1 of three is unknown, row 2 stays two spacings
    // down and an empty place remains.
    const AddUpgradeRow add = FindUpgradeRowKind(data.rowClass, data.member);
    if (add == nullptr) return nullptr;
    auto& widget = BuildUpgradeRowWidget(parent, layout, data.member, index, rowAt);
    // Must be set before BindUpgradeRow at the end, which reads it to choose the event.
    widget.noHoldClick = data.noHoldClick;
    LevelledUpgradeRow& row = add(widget.gameObject());
    row.costCalculator = data.costCalculator;
    // The steps from here on apply to some row classes only; dynamic_cast gives null for the
    // others and skips them.
    if (auto* machine = dynamic_cast<MachineRow*>(&row)) machine->foodTypeOfThisUI = static_cast<FoodType>(data.foodTypeOfThisUI);
    if (auto* parking = dynamic_cast<ParkingRow*>(&row); parking != nullptr && !layout.actionTitle.name.empty())
        parking->titleText = SceneWidgets::Label(widget.transform(), layout.actionTitle);
    // Only the area panels pass this layout. It runs before the binding because the hire sub-panel
    // takes the buy button away.
    if (counted != nullptr) BuildCountedRowParts(widget, *counted, row);
    BindUpgradeRow(widget, row);
    return &row;
}

// Returns the first panel whose object has exactly this name, or null if there is none.
SlideInAndOutUIPanel* FindSlidingPanel(Engine::World& world, std::string_view name) {
    // Built hidden, so looked up among the inactive too.
    for (SlideInAndOutUIPanel* candidate : world.FindObjectsOfType<SlideInAndOutUIPanel>(true))
        if (candidate->gameObject().name() == name) return candidate;
    return nullptr;
}

// How a panel opens and closes: every other panel closes first, the
// on-screen buttons fade out while it is shown and back in when it slides
// out. The registry's close-all clicks the settings' close button, whose
// binding closes this panel too.
struct PanelOpening {
    // The struct is copied into several listeners. The Ref and the two heights are all it holds,
    // so the copies act on the same panel.
    Engine::Ref<SlideInAndOutUIPanel> slide;
    float openHeight = 0.0f;
    float closedHeight = 0.0f;

    void Open() const {
        if (!slide) return;
        // Close-all has to come before the activation: it also reaches this panel's Close, which
        // does nothing while the object is inactive but would slide the panel out again if it were
        // already active.
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels();
        slide->gameObject().SetActive(true);
        slide->SlideInPanel(openHeight);
        // Comes last because closing another panel fades the on-screen buttons in; fading them out
        // earlier would be undone by that.
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
    }
    void Close() const {
        // Close-all reaches the closed panels as well. Without the test for an active object each
        // of them would slide out and fade the on-screen buttons in.
        if (!slide || !slide->gameObject().activeSelf()) return;
        slide->SlideOutPanel(closedHeight);
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeInOnScreenButtons();
    }
};

// Call this while the panel is still in its closed position, since that position is read here. The
// returned value is what the panel's own close button and the HUD button should use.
PanelOpening RegisterPanel(Engine::World& world, SlideInAndOutUIPanel& slide, float openHeight) {
    PanelOpening opening;
    opening.slide = slide;
    opening.openHeight = openHeight;
    // Built closed: where it rests now is where a close slides it back.
    opening.closedHeight = slide.panelToSlide ? slide.panelToSlide->anchoredPosition().y : 0.0f;
    // Searched in the world, inactive objects included, rather than through Instance as Open and
    // Close do. If the registry or its button is absent, the panel still opens and closes by its
    // own buttons.
    auto* registry = world.FindObjectOfType<GlobalVariablesContainer>(true);
    // The listener takes a copy, so all fields of the opening must be filled in before this point.
    if (registry != nullptr && registry->closePanelsButton)
        registry->closePanelsButton->onClick.AddPersistent([opening] { opening.Close(); });
    else
        Engine::Log::Warning("Upgrades: no close-all button; " + slide.gameObject().name() + " stays open under it");
    return opening;
}

// Uses the same Close as the close-all button, so both ways slide to the same height and fade the
// on-screen buttons in.
void BindClose(Engine::Transform& panel, const SceneWidget& closeData, const PanelOpening& opening) {
    Engine::Button& close = SceneWidgets::Button(panel, closeData);
    close.onClick.AddPersistent([opening] { opening.Close(); });
}

// One offer panel; the tab switcher moves it to the top of the shown tab.
// Its gems button hires the shown machine's manager through its row.
void BuildManagerOffer(Engine::World& world, Engine::GameObject& panel, UITabSwitcher& tabs, const ManagerOfferData& data) {
    Engine::CanvasGroup& backdrop = SceneWidgets::Panel(panel.transform(), data.panel);
    auto& offer = backdrop.gameObject().AddComponent<AutoProductionUIPanel>();
    offer.discriptionText = SceneWidgets::Label(backdrop.transform(), data.description);
    Engine::Button& gems = SceneWidgets::Button(backdrop.transform(), data.gemsButton);
    offer.gemsButton = gems;
    Engine::Ref<AutoProductionUIPanel> offerRef(offer);
    // Kept as a raw pointer, so the world must outlive the button's listener.
    Engine::World* at = &world;
    gems.onClick.AddPersistent([offerRef, at] {
        if (!offerRef) return;
        // Rows are searched at each tap, hidden ones included, so they need not exist when the
        // offer is built. The offer's currentIndex is compared with the number of managerType, and
        // the two must therefore count alike.
        for (ManagersUpgradeUIElementsContainer* row : at->FindObjectsOfType<ManagersUpgradeUIElementsContainer>(true))
            if (static_cast<std::int32_t>(row->managerType) == offerRef->currentIndex) row->UpgradeButtonClicked();
        // Called after the loop, so the offer is updated with the hire already done.
        offerRef->ModifyPopupForUiTab(offerRef->currentIndex);
    });
    tabs.managerPanel = offer;
}

// Fills a panel that already exists, with its tabs, and creates none. Without the panel or its
// UITabSwitcher it warns and leaves out rows, offer, arrows and opening alike.
void BuildMachineRows(Engine::World& world, const UpgradesSection& data) {
    SlideInAndOutUIPanel* slide = FindSlidingPanel(world, "MachineUpgradePanel");
    Engine::GameObject* panelObject = slide ? &slide->gameObject() : nullptr;
    auto* tabs = panelObject ? panelObject->GetComponent<UITabSwitcher>() : nullptr;
    if (slide == nullptr || tabs == nullptr) {
        Engine::Log::Warning("Upgrades: no machine upgrade panel; its rows left out");
        return;
    }
    // The same list of members is built once per tab.
    for (std::size_t t = 0; t < tabs->tabs.size(); ++t) {
        Engine::GameObject& contents = world.CreateGameObject("Rows" + std::to_string(t), &panelObject->transform());
        contents.SetLayer(Engine::kUiLayer);
        contents.AddComponent<Engine::RectTransform>();
        // Switched off before the rows are added, so that they are built whole before their first
        // enable.
        contents.SetActive(false);
        tabs->tabs[t].tabContents = contents;
        // The switcher shows a tab's page only for a tab with a name part.
        if (!tabs->tabs[t].tabName) {
            // The new part goes beside the tab's selected background when there is one, otherwise
            // directly under the panel.
            Engine::Transform* tabObject = tabs->tabs[t].selectedBG ? tabs->tabs[t].selectedBG->transform().parent() : nullptr;
            tabs->tabs[t].tabName = world.CreateGameObject("Name", tabObject ? tabObject : &panelObject->transform());
        }
        for (std::size_t i = 0; i < data.machineRows.size(); ++i) {
            UpgradeRowData row;
            row.rowClass = "FoodProductionMachineUpgradeUIElementsContainer";
            row.member = data.machineRows[i];
            // The tab index doubles as the food type: the rows of tab 2 get FoodType 2. The order
            // of the panel's tabs must therefore follow the enum's values.
            row.foodTypeOfThisUI = static_cast<std::int32_t>(t);
            BuildUpgradeRow(contents.transform(), data.rowLayout, row, static_cast<int>(i));
        }
    }
    if (!data.managerOffer.panel.name.empty()) BuildManagerOffer(world, *panelObject, *tabs, data.managerOffer);
    // The machine panel opens at height 0; the openHeight given to Build is for the area panels
    // only.
    const PanelOpening opening = RegisterPanel(world, *slide, 0.0f);
    BindClose(panelObject->transform(), data.closeButton, opening);
    Engine::Ref<UITabSwitcher> tabsRef(*tabs);
    // One pass per arrow, false for the previous machine and true for the next; the listener keeps
    // its own copy of the flag.
    for (const bool next : {false, true}) {
        const SceneWidget& arrowData = next ? data.nextMachine : data.previousMachine;
        if (arrowData.name.empty()) continue;
        Engine::Button& arrow = SceneWidgets::Button(panelObject->transform(), arrowData);
        arrow.onClick.AddPersistent([tabsRef, next] {
            if (!tabsRef) return;
            // Machines unlock while the panel is open: the list is read at each step.
            if (tabsRef->availableMachineIndexes) tabsRef->unlockTabIndexes = tabsRef->availableMachineIndexes();
            if (next)
                tabsRef->RightArrow();
            else
                tabsRef->LeftArrow();
        });
    }
    // Without this HUD button the panel is still built, but nothing here opens it.
    if (Engine::Button* open = SceneWidgets::HudButton(world, "ProductionUpgrades")) {
        open->onClick.AddPersistent([opening, tabsRef] {
            if (!tabsRef) return;
            opening.Open();
            // Starts at the first unlocked machine: with indexes 2 and 5 unlocked, tab 2 is shown.
            // With none unlocked, or without a production manager, it is tab 0.
            std::int32_t first = 0;
            if (FoodProductionManager* machines = FoodProductionManager::Instance()) {
                const auto unlocked = machines->GetAviableFoodMachineIndexes();
                if (!unlocked.empty()) first = unlocked.front();
            }
            tabsRef->SwitchTab(first);
        });
    }
}

// A list that scrolls when its rows outgrow the viewport. Its rectangle spans
// its rows and starts where the shared layout puts the first row; the rows
// are placed from its centre.
struct UpgradeRowList {
    // Points at a component owned by the world, so this struct is only for use during the build.
    Engine::RectTransform* rect = nullptr;
    UpgradeRowLayout layout;
};

// Turns panel coordinates into list coordinates. Say the first row is at y 300, 100 high, spacing
// 120, four rows, viewport at 50: the top is 350, the height 100 + 360 = 460 and the centre 350 -
// 230 = 120. The list then sits at 120 - 50 = 70 in the viewport, and its first row at 300 - 120 =
// 180, whose upper edge 230 is just half the height.
UpgradeRowList BuildRowList(Engine::World& world, Engine::Transform& viewport, std::string name, int rowCount,
                            const UpgradesSection& data) {
    Engine::GameObject& contents = world.CreateGameObject(std::move(name), &viewport);
    contents.SetLayer(Engine::kUiLayer);
    auto& rect = contents.AddComponent<Engine::RectTransform>();
    const float rowsTop = data.rowLayout.row.position.y + data.rowLayout.row.size.y / 2.0f;
    // With no rows the max keeps the count from going to -1, and the list is one row high.
    const float height = data.rowLayout.row.size.y + data.rowLayout.spacing * static_cast<float>(std::max(0, rowCount - 1));
    const float centre = rowsTop - height / 2.0f;  // in the panel's coordinates
    rect.SetSizeDelta({data.rowLayout.row.size.x, height});
    rect.SetAnchoredPosition({0.0f, centre - data.viewport.position.y});
    UpgradeRowList list{&rect, data.rowLayout};
    // Only the copy in the result is shifted; the shared layout stays in panel coordinates for the
    // next list.
    list.layout.row.position.y -= centre;
    return list;
}

// Creates one panel with its viewport, a row list per tab and its buttons. Rows are first sorted
// into tabs, because a list's size depends on how many rows it has.
void BuildAreaPanel(Engine::Scene& scene, const UpgradesSection& data, const UpgradePanelData& panelData,
                    float openHeight, float closedHeight) {
    Engine::World& world = scene.world();
    SceneWidget backdrop = data.panel;
    backdrop.name = panelData.name;
    SlideInAndOutUIPanel& slide = SceneWidgets::SlidingPanel(scene, panelData.name + "Canvas", backdrop, closedHeight);
    Engine::GameObject& panelObject = slide.gameObject();
    // Off before any row is added, for the same reason as the machine tabs' contents.
    panelObject.SetActive(false);
    const PanelOpening opening = RegisterPanel(world, slide, openHeight);

    Engine::RectTransform& viewport = SceneWidgets::Rect(panelObject.transform(), data.viewport);
    // The mask clips the rows to the viewport while its own graphic stays unseen.
    viewport.gameObject().AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    scroll.viewport = viewport;
    scroll.SetHorizontal(false);

    // At least one, so a panel without captions still gets a list for its rows.
    const std::size_t tabCount = std::max<std::size_t>(1, panelData.tabs.size());
    // Holds pointers into data.rows, which must not change while the panel is being built.
    std::vector<std::vector<const UpgradeRowData*>> rowsOfTab(tabCount);
    for (const UpgradeRowData& row : data.rows) {
        if (row.panel != panelData.name) continue;
        // With three tabs the valid numbers are 0 to 2; a row for tab 3 is skipped with a warning,
        // as it would index past the end below. The sign is tested first because the cast would
        // turn -1 into a huge number.
        if (row.tab < 0 || static_cast<std::size_t>(row.tab) >= tabCount) {
            Engine::Log::Warning("Upgrades: " + panelData.name + " has no tab " + std::to_string(row.tab) + " for " +
                                 row.member);
            continue;
        }
        rowsOfTab[static_cast<std::size_t>(row.tab)].push_back(&row);
    }

    // Null for a panel without captions: its one list is shown without tab buttons or a switcher.
    UITabSwitcher* tabs = panelData.tabs.empty() ? nullptr : &panelObject.AddComponent<UITabSwitcher>();
    std::vector<Engine::Ref<Engine::RectTransform>> lists;
    for (std::size_t t = 0; t < tabCount; ++t) {
        const auto& rows = rowsOfTab[t];
        const UpgradeRowList list = BuildRowList(world, viewport.transform(), "Rows" + std::to_string(t),
                                                 static_cast<int>(rows.size()), data);
        lists.emplace_back(*list.rect);
        // The layout must be the list's own, whose row position is measured from the list's
        // centre, not the shared one.
        for (std::size_t i = 0; i < rows.size(); ++i)
            BuildUpgradeRow(list.rect->transform(), list.layout, *rows[i], static_cast<int>(i), nullptr, &data.countedRows);
        if (tabs == nullptr) continue;
        SceneWidget tabWidget = data.tabButton;
        tabWidget.name = "Tab" + std::to_string(t);
        tabWidget.text = panelData.tabs[t];
        // Tabs run to the right: with a tabSpacing of 150, tab 2 is 300 beyond the first.
        tabWidget.position.x += data.tabSpacing * static_cast<float>(t);
        Engine::Button& tabButton = SceneWidgets::Button(panelObject.transform(), tabWidget);
        Tabs entry;
        // Empty objects that give the switcher the parts it expects of a tab; nothing is drawn by
        // them here.
        entry.notselectedBG = world.CreateGameObject("NotSelected", &tabButton.transform());
        entry.selectedBG = world.CreateGameObject("Selected", &tabButton.transform());
        entry.tabName = world.CreateGameObject("Name", &tabButton.transform());
        entry.tabContents = list.rect->gameObject();
        // The scroll follows the shown tab's list.
        Engine::Ref<Engine::ScrollRect> scrollRef(scroll);
        Engine::Ref<Engine::RectTransform> listRef(lists.back());
        entry.onSwitchEvent.AddPersistent([scrollRef, listRef] {
            if (scrollRef && listRef) scrollRef->content = listRef;
        });
        // Entries are pushed in tab order, so the index given to SwitchTab below is the entry's
        // place in this vector.
        tabs->tabs.push_back(std::move(entry));
        Engine::Ref<UITabSwitcher> tabsRef(*tabs);
        const auto index = static_cast<std::int32_t>(t);
        tabButton.onClick.AddPersistent([tabsRef, index] {
            if (tabsRef) tabsRef->SwitchTab(index);
        });
    }
    // Before any tab is switched the scroll moves the first list. There is one even for a panel
    // without rows, as tabCount is at least 1.
    scroll.content = lists.front();
    BindClose(panelObject.transform(), data.closeButton, opening);
    if (Engine::Button* open = SceneWidgets::HudButton(world, panelData.hudButton))
        open->onClick.AddPersistent([opening] { opening.Open(); });
}

// Adds its row to the marketing panel, which is found through the manager's fader and must exist
// already. Opening and closing are not touched here.
void BuildMarketingRow(Engine::World& world, const UpgradesSection& data) {
    MarketingUIManager* marketing = world.FindObjectOfType<MarketingUIManager>(true);
    Engine::Transform* panel = marketing && marketing->canvasGroupDoFader ? &marketing->canvasGroupDoFader->transform() : nullptr;
    if (panel == nullptr) {
        Engine::Log::Warning("Upgrades: no marketing panel; its customer-flow row left out");
        return;
    }
    UpgradeRowData rowData;
    rowData.rowClass = "MarketingCustomerFlowUpgradeUIElementsContainer";
    rowData.member = "CustomerFlow";
    // Its own layout: one value label with both intervals, and the flow text.
    UpgradeRowLayout layout = data.rowLayout;
    // An empty name makes BuildUpgradeRowWidget skip the second value label.
    layout.to = SceneWidget{};
    // The cast holds because the table entry for these two names adds exactly this class; changing
    // that entry means changing this cast. The row's own rectangle is passed with index 0, so no
    // spacing is subtracted.
    auto* row = static_cast<MarketingCustomerFlowUpgradeUIElementsContainer*>(
        BuildUpgradeRow(*panel, layout, rowData, 0, &data.marketingRow.row));
    if (row == nullptr) return;
    row->customerFlowText = SceneWidgets::Label(row->transform(), data.marketingRow.customerFlow);
}

}  // namespace

// Must run after the machine panel, the marketing manager, the close-all registry and the HUD
// buttons are in the scene, because they are looked up here and not created. A part that is not
// found costs only what depends on it, and the rest is still built.
void UpgradePanelsSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file, float openHeight,
                                      float closedHeight) {
    UpgradesSection data;
    if (!file.ReadSection("upgrades", data)) {
        Engine::Log::Warning("Scene data has no upgrades section; the upgrade rows left out");
        return;
    }
    BuildMachineRows(scene.world(), data);
    for (const UpgradePanelData& panel : data.panels) BuildAreaPanel(scene, data, panel, openHeight, closedHeight);
    if (!data.marketingRow.row.name.empty()) BuildMarketingRow(scene.world(), data);
}

}  // namespace Game
