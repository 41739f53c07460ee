#include "app/autoplay/SuppliesAction.h"

#include <exception>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/TruckSupply.h"

namespace App {

bool SuppliesAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::SuppliesManagementManager* supplies = Game::SuppliesManagementManager::Instance();
    Game::SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
    if (panel == nullptr) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        // One panel at a time (the side panel is how these open).
        if (AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen(false) ||
            AutoplayScreen::OfferPopupShown(world))
            return false;
        NoteUnansweredVideo(*supplies, now);
        // The indicator opens the panel on the first supply it lists, which
        // may be one whose machine is not out yet: then the machine tap.
        switch (FirstListedAlarms(*supplies)
                    ? AutoplayScreen::TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::supplyIndcator)
                    : AutoplayScreen::IndicatorTap::NotShown) {
        case AutoplayScreen::IndicatorTap::Opening:
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::NotShown:
        case AutoplayScreen::IndicatorTap::Refused:
            break;
        }
        // An empty stack or tank shows its own buttons: its unlimited offer
        // (a video) first, else its supply button, which opens its page.
        if (const int opened = PressStackButton(world, *supplies, now); opened != 0) {
            if (opened > 0) step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        if (!TapAlarmingMachine(world, *supplies)) return false;
        step_ = Step::Buy;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    case Step::Buy: {
        // A cooldown hides the offers: a video skips it, and the offers return.
        const Game::SuppliesManagementTimerUIElementsContainer* timer = panel->suppliesManagementTimerUIElementsContainer.Get();
        if (timer != nullptr && timer->gameObject().activeInHierarchy() && !skipAsked_) {
            skipAsked_ = true;
            if (AutoplayScreen::PressOnScreen(world, timer->adButton.Get())) return true;
        }
        skipAsked_ = false;
        step_ = Step::Close;
        // A video pays for the largest load: the rising cash prices never apply
        // (unless videos went unanswered lately).
        const bool videos = videos_ && now >= cashUntil_;
        if (Game::SupplierUIElementsContainer* row = videos ? LargestOffer(*panel, &Game::SupplierUIElementsContainer::acceptWithADButton) : nullptr) {
            reopened_ = false;
            videoAskedFor_ = row->supplyIndex;
            videoAskedAt_ = now;
            return AutoplayScreen::PressOnScreen(world, row->acceptWithADButton.Get());
        }
        // This opening shows gems in place of videos: the next one shows videos.
        if (videos && !reopened_) {
            reopened_ = true;
            return false;
        }
        reopened_ = false;
        Game::SupplierUIElementsContainer* row = LargestOffer(*panel, &Game::SupplierUIElementsContainer::buyButton);
        return row != nullptr && AutoplayScreen::PressOnScreen(world, row->buyButton.Get());
    }
    case Step::Close:
        // A video still covers the panel: its close waits for the video's end.
        if (AutoplayScreen::SimulatedAdShown(world)) return false;
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::PressOnScreen(world, panel->closeButton.Get());
    }
    return false;
}

Game::SupplierUIElementsContainer* SuppliesAction::LargestOffer(const Game::SupplyManagementUIManager& panel,
                                                               Engine::Ref<Engine::Button> Game::SupplierUIElementsContainer::*button) {
    Game::SupplierUIElementsContainer* best = nullptr;
    for (const auto& ref : panel.supplierUIElementsContainers) {
        Game::SupplierUIElementsContainer* row = ref.Get();
        if (row == nullptr || !ButtonShown(row->*button) || !(row->*button)->IsInteractable()) continue;
        if (best == nullptr || row->supplyCount > best->supplyCount) best = row;
    }
    return best;
}

void SuppliesAction::NoteUnansweredVideo(const Game::SuppliesManagementManager& supplies, double now) {
    if (videoAskedFor_ < 0) return;
    const Game::TruckSupply* truck = supplies.Truck(videoAskedFor_);
    // The load asked for with a video never left: no video is to be had now.
    if (now - videoAskedAt_ < UnansweredVideoSeconds && Alarming(supplies, videoAskedFor_) && truck != nullptr && !truck->isBusy)
        cashUntil_ = now + CashOnlySeconds;
    videoAskedFor_ = -1;
}

int SuppliesAction::PressStackButton(Engine::World& world, Game::SuppliesManagementManager& supplies, double now) {
    for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
        const Game::TruckSupply* truck = supplies.Truck(i);
        if (!Alarming(supplies, i) || (truck != nullptr && truck->isBusy)) continue;
        const Game::FoodSupplyStack* stack = supplies.Stack(i);
        const Game::DrinkSupply* tank = stack ? nullptr : supplies.Tank(i - Game::SuppliesManagementManager::FoodStackCount);
        const Engine::Button* unlimited = stack ? stack->unlimitedRvButton.Get() : tank ? tank->unlimitedRvButton.Get() : nullptr;
        const Engine::Button* open = stack ? stack->supplyButton.Get() : tank ? tank->supplyButton.Get() : nullptr;
        double& asked = unlimitedAskedAt_[static_cast<std::size_t>(i)];
        if (videos_ && now >= cashUntil_ && now - asked >= CashOnlySeconds && AutoplayScreen::PressOnScreen(world, unlimited)) {
            asked = now;
            return -1;
        }
        if (AutoplayScreen::PressOnScreen(world, open)) return 1;
    }
    return 0;
}

bool SuppliesAction::ButtonShown(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
}

bool SuppliesAction::Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i) {
    const Game::FoodSupplyStack* stack = supplies.Stack(i);
    if (stack != nullptr) return stack->gameObject().activeInHierarchy() && stack->Alarming();
    const Game::DrinkSupply* tank = supplies.Tank(i - Game::SuppliesManagementManager::FoodStackCount);
    return tank != nullptr && tank->gameObject().activeInHierarchy() && tank->Alarming();
}

bool SuppliesAction::FirstListedAlarms(Game::SuppliesManagementManager& supplies) {
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    if (handler == nullptr || handler->stackOutOfSuppliesIndices.empty()) return false;
    const std::int32_t first = handler->stackOutOfSuppliesIndices.front();
    // A load already on its way: nothing to buy yet.
    const Game::TruckSupply* truck = supplies.Truck(first);
    return Alarming(supplies, first) && (truck == nullptr || !truck->isBusy);
}

bool SuppliesAction::TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies) {
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    std::vector<Game::FoodProductionMachineButton*> buttons;
    for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
        if (!Alarming(supplies, i)) continue;
        // Looked up once, at the first alarming stack.
        if (buttons.empty()) buttons = world.FindObjectsOfType<Game::FoodProductionMachineButton>();
        for (Game::FoodProductionMachineButton* button : buttons) {
            Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
            // A broken machine's tap opens its repair, which the repair action sees to.
            if (machine == nullptr || static_cast<std::int32_t>(machine->foodMachineType) != i ||
                !AutoplayScreen::Shown(button->redButton) || machine->isBroken)
                continue;
            try {
                if (taps.TapObject(machine->gameObject())) return true;
            } catch (const std::exception&) {
                // Nothing a player could tap either.
            }
        }
    }
    return false;
}

}  // namespace App
