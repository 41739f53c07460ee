#include "app/UpgradeAutoplayAction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "game/upgrades/LevelledUpgradeRow.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"
#include "game/upgrades/ProductionWorkersUpgradeUIElementsContainer.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include <optional>

namespace App {
namespace {

struct UpgradePanelHud {
    std::string_view panel;
    std::string_view hudButton;
    // Where the panel lists on screen.
    std::string_view id;
};
constexpr std::array<UpgradePanelHud, 6> UpgradePanelHuds = {{
    {"MachineUpgradePanel", "ProductionUpgrades", "KitchenPanels/MachineUpgradePanel"},
    {"StaffsUpgradePanel", "StaffsUpgrades", "StaffsUpgradePanelCanvas/StaffsUpgradePanel"},
    {"DiningPanel", "DiningArea", "DiningPanelCanvas/DiningPanel"},
    {"OrderMachinePanel", "OrderMachine", "OrderMachinePanelCanvas/OrderMachinePanel"},
    {"DeliveryUpgradesPanel", "DeliveryUpgrades", "DeliveryUpgradesPanelCanvas/DeliveryUpgradesPanel"},
    {"ParkingPanel", "Parking", "ParkingPanelCanvas/ParkingPanel"},
}};

std::string HudId(std::string_view hudButton) { return "HUD/SafeArea/OnScreenButtons/" + std::string(hudButton); }

std::string PanelButtonId(std::string_view panel, std::string_view button) {
    for (const UpgradePanelHud& entry : UpgradePanelHuds)
        if (entry.panel == panel) return std::string(entry.id) + "/" + std::string(button);
    return {};
}

// The close of the first upgrade panel open.
bool PressUpgradeClose(Engine::World& world) {
    for (const UpgradePanelHud& entry : UpgradePanelHuds)
        if (AutoplayScreen::Press(world, std::string(entry.id) + "/Close")) return true;
    return false;
}

std::string_view HudButtonOfUpgradePanel(std::string_view panel) {
    for (const UpgradePanelHud& entry : UpgradePanelHuds)
        if (entry.panel == panel) return entry.hudButton;
    return {};
}

Game::SlideInAndOutUIPanel* UpgradePanelOfRow(Game::LevelledUpgradeRow& row) {
    for (Engine::Transform* at = &row.transform(); at != nullptr; at = at->parent())
        if (auto* slide = at->gameObject().GetComponent<Game::SlideInAndOutUIPanel>()) return slide;
    return nullptr;
}

// The machine tabs the panel's arrows reach.
bool MachineTabReachable(const Game::LevelledUpgradeRow& row, Game::SlideInAndOutUIPanel& panel) {
    const auto* machine = dynamic_cast<const Game::FoodProductionMachineUpgradeUIElementsContainer*>(&row);
    if (machine == nullptr) return true;
    const auto* tabs = panel.GetComponent<Game::UITabSwitcher>();
    if (tabs == nullptr || !tabs->availableMachineIndexes) return false;
    const auto reachable = tabs->availableMachineIndexes();
    return std::find(reachable.begin(), reachable.end(), static_cast<std::int32_t>(machine->foodTypeOfThisUI)) !=
           reachable.end();
}

// The food runners' capacity row: items per trip from the machines' trays to the belt.
bool UpgradeCarriesMore(const Game::LevelledUpgradeRow& row) {
    const auto* runners = dynamic_cast<const Game::ProductionWorkersUpgradeUIElementsContainer*>(&row);
    return runners != nullptr && runners->upgradeType == Game::ProductionWorkersUpgradeUIElementsContainer::UpgradeType::Capacity;
}

}  // namespace

bool UpgradeAutoplayAction::AnyPanelOpen(Engine::World& world) {
    for (const UpgradePanelHud& entry : UpgradePanelHuds)
        if (AutoplayScreen::Listed(world, std::string(entry.id) + "/Close")) return true;
    return false;
}

double UpgradeAutoplayAction::Reserve(Engine::World& world) {
    double cheapest = std::numeric_limits<double>::infinity();
    for (const Game::StorageRoomUiElementsContainer* offer : world.FindObjectsOfType<Game::StorageRoomUiElementsContainer>(true))
        if (offer->costOfThisButton > 0) cheapest = std::min(cheapest, static_cast<double>(offer->costOfThisButton));
    return std::isfinite(cheapest) ? cheapest : DefaultReserve;
}

Game::LevelledUpgradeRow* UpgradeAutoplayAction::Choose(Engine::World& world, double keep, double levelsKeep) {
    // The HUD's cash; 0 while it is not shown, and nothing is bought.
    const double spendable = ScreenText::Cash(world) - keep;
    // The rows, their prices and marks are read from the game: a panel lists its rows only while open.
    Game::LevelledUpgradeRow* counted = nullptr;
    Game::LevelledUpgradeRow* levelled = nullptr;
    Game::LevelledUpgradeRow* carrying = nullptr;
    double nextCounted = std::numeric_limits<double>::infinity();
    for (Game::LevelledUpgradeRow* row : world.FindObjectsOfType<Game::LevelledUpgradeRow>(true)) {
        if (!row->upgradeUIElementWithProgressBar) continue;
        if (row->IsCounted()) {
            const std::optional<double> price = CountedPriceOnSale(world, *row);
            if (!price) continue;
            nextCounted = std::min(nextCounted, *price);
            if (*price > spendable || (counted != nullptr && *price >= counted->costOfThisButton)) continue;
            counted = row;
            continue;
        }
        if (!row->CheckIfNeedToShowMark() || row->costOfThisButton > spendable - levelsKeep) continue;
        if (!Reachable(world, *row)) continue;
        if (UpgradeCarriesMore(*row)) carrying = row;
        if (levelled != nullptr && row->costOfThisButton >= levelled->costOfThisButton) continue;
        levelled = row;
    }
    // Seats, kiosks and staff first: they let more customers in.
    if (counted != nullptr) return counted;
    // Then what the runners carry a trip: while they carry one item, the trays
    // pile up and the orders behind a large one wait on the kitchen for many minutes.
    if (carrying != nullptr) return carrying;
    if (levelled != nullptr && SavesFor(spendable, nextCounted)) return nullptr;
    return levelled;
}

bool UpgradeAutoplayAction::SavesFor(double spendable, double price) {
    return std::isfinite(price) && spendable >= SaveShare * price;
}

double UpgradeAutoplayAction::NextCountedPrice(Engine::World& world) {
    double next = std::numeric_limits<double>::infinity();
    for (Game::LevelledUpgradeRow* row : world.FindObjectsOfType<Game::LevelledUpgradeRow>(true))
        if (row->upgradeUIElementWithProgressBar && row->IsCounted())
            if (const std::optional<double> price = CountedPriceOnSale(world, *row)) next = std::min(next, *price);
    return std::isfinite(next) ? next : 0.0;
}

std::optional<double> UpgradeAutoplayAction::CountedPriceOnSale(Engine::World& world, Game::LevelledUpgradeRow& row) {
    const std::optional<double> price = row.NextCountedPrice();
    if (!price) return std::nullopt;
    // A packing area's workers wait for their area.
    if (const auto* packer = dynamic_cast<const Game::PackingWorkerUpgradeUIElements*>(&row)) {
        const Game::PackingAreaDataManager* area = Game::PackingAreaDataManager::Instance();
        using Type = Game::PackingWorkerUpgradeUIElements::UpgradeType;
        const int index = packer->upgradeType == Type::HireDriveThruWorkers ? 0 : packer->upgradeType == Type::HireDroneWorkers ? 1 : -1;
        if (index >= 0 && (area == nullptr || !area->IsAreaUnlocked(index))) return std::nullopt;
    }
    // So do the drones: without their area they deliver nothing.
    if (const auto* drones = dynamic_cast<const Game::DroneUpgradeUIElementsContainer*>(&row);
        drones != nullptr && drones->upgradeType == Game::DroneUpgradeUIElementsContainer::UpgradeType::HireDrones) {
        const Game::PackingAreaDataManager* area = Game::PackingAreaDataManager::Instance();
        if (area == nullptr || !area->IsAreaUnlocked(1)) return std::nullopt;
    }
    return Reachable(world, row) ? price : std::nullopt;
}

bool UpgradeAutoplayAction::Reachable(Engine::World& world, Game::LevelledUpgradeRow& row) {
    Game::SlideInAndOutUIPanel* panel = UpgradePanelOfRow(row);
    if (panel == nullptr || !MachineTabReachable(row, *panel)) return false;
    return AutoplayScreen::Listed(world, HudId(HudButtonOfUpgradePanel(panel->gameObject().name())));
}

bool UpgradeAutoplayAction::BuyNow(Engine::World& world, Game::LevelledUpgradeRow& row) {
    if (step_ != Step::Watch || AnyPanelOpen(world) || !Reachable(world, row)) return false;
    return Start(world, row, world.time().time());
}

bool UpgradeAutoplayAction::Start(Engine::World& world, Game::LevelledUpgradeRow& row, double now) {
    Game::SlideInAndOutUIPanel* panel = UpgradePanelOfRow(row);
    if (panel == nullptr || !AutoplayScreen::Press(world, HudId(HudButtonOfUpgradePanel(panel->gameObject().name()))))
        return false;
    row_ = row;
    attempts_ = 0;
    step_ = Step::Tab;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    return true;
}

bool UpgradeAutoplayAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // A video covers the screen: a press now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: return Watch(world, now);
    case Step::Tab:
        if (!row_ || ++attempts_ > 12) {
            step_ = Step::Close;
            return Close(world);
        }
        return ShowRow(world);
    case Step::Close: return Close(world);
    }
    return false;
}

bool UpgradeAutoplayAction::Watch(Engine::World& world, double now) {
    next_ = now + RestaurantAutoplay::ActSeconds;
    // Left open by a machine tap or a broken sequence: it covers the HUD.
    if (AnyPanelOpen(world)) return PressUpgradeClose(world);
    if (now < nextPurchase_ || (busy_ && busy_(world))) return false;
    nextPurchase_ = now + PurchaseSeconds;
    const double all = savingAll_ ? savingAll_(world) : 0.0;
    const double levels = saving_ ? saving_(world) : 0.0;
    Game::LevelledUpgradeRow* row = Choose(world, Reserve(world) + all, std::max(0.0, levels - all));
    return row != nullptr && Start(world, *row, now);
}

// Brings the row's tab up, one press a step; once its buy button shows, buys.
bool UpgradeAutoplayAction::ShowRow(Engine::World& world) {
    Game::LevelledUpgradeRow& row = *row_;
    // The row's cash button, read from the row: its name differs by row kind.
    const Engine::Button* buy = row.CashBuyButton();
    if (buy != nullptr && buy->gameObject().activeInHierarchy() &&
        AutoplayScreen::Listed(world, Engine::ScreenDump::IdOf(buy->gameObject()))) {
        step_ = Step::Close;
        return AutoplayScreen::PressOnScreen(world, buy);
    }
    Game::SlideInAndOutUIPanel* panel = UpgradePanelOfRow(row);
    if (panel == nullptr) return false;
    if (dynamic_cast<Game::FoodProductionMachineUpgradeUIElementsContainer*>(&row) != nullptr)
        return AutoplayScreen::Press(world, PanelButtonId(panel->gameObject().name(), "NextMachine"));
    // The row's list is named after its tab ("Rows2" under "Tab2").
    const std::string list = row.transform().parent() ? row.transform().parent()->gameObject().name() : std::string();
    if (list.rfind("Rows", 0) != 0) return false;
    return AutoplayScreen::Press(world, PanelButtonId(panel->gameObject().name(), "Tab" + list.substr(4)));
}

bool UpgradeAutoplayAction::Close(Engine::World& world) {
    step_ = Step::Watch;
    row_ = Engine::Ref<Game::LevelledUpgradeRow>();
    // Covered or already closed: the once-a-second watch closes what is left.
    return PressUpgradeClose(world);
}

}  // namespace App

namespace App {

bool UpgradeAutoplayAction::HireDrone(Engine::World& world) {
    // The drone row's mark and its area's state are not listed while the panel is closed: read from the game.
    const Game::PackingAreaDataManager* area = Game::PackingAreaDataManager::Instance();
    if (area == nullptr || !area->IsAreaUnlocked(1)) return false;
    for (Game::DroneUpgradeUIElementsContainer* row : world.FindObjectsOfType<Game::DroneUpgradeUIElementsContainer>(true))
        if (row->upgradeType == Game::DroneUpgradeUIElementsContainer::UpgradeType::HireDrones &&
            row->CheckIfNeedToShowMark() && BuyNow(world, *row))
            return true;
    return false;
}

}  // namespace App
