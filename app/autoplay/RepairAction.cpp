#include "app/autoplay/RepairAction.h"

#include <exception>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/RepairTimerProgressBar.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"

namespace App {

bool RepairAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::MachineRepairManager* repair = Game::MachineRepairManager::Instance();
    Game::RepairMachineUIElementsContainer* panel = repair ? repair->repairMachineUIElementsContainer.Get() : nullptr;
    if (panel == nullptr) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (panel->gameObject().activeInHierarchy()) {
            // Open already (a tap meant for the supplies found the machine broken).
            step_ = Step::Repair;
            return false;
        }
        if (repair->RepairRunning() || AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen(false)) return false;
        switch (AutoplayScreen::TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::machineBreakIndicator)) {
        case AutoplayScreen::IndicatorTap::Opening:
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            // It opens the first broken machine's panel.
            step_ = Step::Repair;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::NotShown:
        case AutoplayScreen::IndicatorTap::Refused:
            break;
        }
        if (AutoplayScreen::SidePanelOpen()) return false;
        world.FindObjectsOfType(bars_);
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        for (Game::RepairTimerProgressBar* bar : bars_) {
            Game::FoodProductionMachine* machine = bar->foodProductionMachine.Get();
            if (machine == nullptr || !AutoplayScreen::Shown(bar->errorIcon)) continue;
            try {
                if (!taps.TapObject(machine->gameObject())) continue;
            } catch (const std::exception&) {
                continue;  // nothing a player could tap either
            }
            step_ = Step::Repair;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return false;
    }
    case Step::Repair: {
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (AutoplayScreen::PressOnScreen(world, panel->repairWithCashButton.Get())) {
            // Then the countdown view is closed, as a player goes back to the kitchen.
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return AutoplayScreen::PressOnScreen(world, panel->closeButton.Get());
    }
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::PressOnScreen(world, panel->closeButton.Get());
    }
    return false;
}

}  // namespace App
