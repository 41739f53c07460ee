#include "app/autoplay/SuppliesAction.h"

#include <exception>
#include <string>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/TruckSupply.h"

namespace App {
namespace {

constexpr const char* SupplyPanel = "SupplyPanelCanvas/SupplyPanel";

}  // namespace

bool SuppliesAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    // Which stacks alarm, and whether a truck is on its way, are read from the game: a stack
    // off screen shows neither, and a truck's trip shows nowhere.
    Game::SuppliesManagementManager* supplies = Game::SuppliesManagementManager::Instance();
    if (supplies == nullptr) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // A video covers the screen (a load's, or a cooldown's skip): presses wait for its end.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        // One panel at a time (the side panel is how these open).
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world, false) ||
            AutoplayScreen::OfferPopupShown(world))
            return false;
        NoteUnansweredVideo(*supplies, now);
        // The indicator opens the panel on the first supply it lists, which
        // may be one whose machine is not out yet: then the machine tap.
        const std::int32_t first = FirstListedAlarming(*supplies);
        switch (first >= 0 ? AutoplayScreen::TapIndicator(world, "SupplyIndicator", true) : AutoplayScreen::IndicatorTap::NotShown) {
        case AutoplayScreen::IndicatorTap::Opening:
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            showing_ = first;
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
            if (opened > 0) {
                step_ = Step::Buy;
                showing_ = opened - 1;
            }
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        showing_ = TapAlarmingMachine(world, *supplies);
        if (showing_ < 0) return false;
        step_ = Step::Buy;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    case Step::Buy: {
        const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, SupplyPanel);
        // A cooldown hides the offers: a video skips it, and the offers return.
        if (AutoplayScreen::Matching(shown, std::string(SupplyPanel) + "/Cooldown/", "") != nullptr && !skipAsked_) {
            skipAsked_ = true;
            if (AutoplayScreen::Press(world, AutoplayScreen::ById(shown, std::string(SupplyPanel) + "/Cooldown/SkipVideo"))) return true;
        }
        skipAsked_ = false;
        step_ = Step::Close;
        // A video pays for the largest load: the rising cash prices never apply
        // (unless videos went unanswered lately).
        const bool videos = videos_ && now >= cashUntil_;
        if (const AutoplayScreen::Item* video = videos ? LargestOffer(shown, "/Video") : nullptr) {
            reopened_ = false;
            videoAskedFor_ = showing_;
            videoAskedAt_ = now;
            return AutoplayScreen::Press(world, video);
        }
        // This opening shows gems in place of videos: the next one shows videos.
        if (videos && !reopened_) {
            reopened_ = true;
            return false;
        }
        reopened_ = false;
        return AutoplayScreen::Press(world, LargestOffer(shown, "/Buy"));
    }
    case Step::Close: {
        const std::string close = std::string(SupplyPanel) + "/Close";
        const bool pressed = AutoplayScreen::Press(world, close);
        // A close that something drew over is tried again: left open, the
        // panel holds the other actions back for good.
        if (pressed || !AutoplayScreen::Listed(world, close)) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
        }
        return pressed;
    }
    }
    return false;
}

const AutoplayScreen::Item* SuppliesAction::LargestOffer(const AutoplayScreen::Items& shown, std::string_view button) {
    const AutoplayScreen::Item* best = nullptr;
    std::int32_t bestCount = -1;
    for (const AutoplayScreen::Item& item : shown) {
        const std::string_view id = item.id;
        const std::string offers = std::string(SupplyPanel) + "/Offer";
        if (!item.interactable || !id.starts_with(offers) || !id.ends_with(button)) continue;
        // The row's quantity label reads "30 BURGER".
        const AutoplayScreen::Item* quantity =
            AutoplayScreen::ById(shown, std::string(id.substr(0, id.size() - button.size())) + "/Quantity");
        std::int32_t count = 0;
        if (quantity == nullptr || !Engine::TextFormat::TryParseInt32(quantity->text.substr(0, quantity->text.find(' ')), count))
            continue;
        if (count > bestCount) {
            best = &item;
            bestCount = count;
        }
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
        if (AutoplayScreen::PressOnScreen(world, open)) return 1 + i;
    }
    return 0;
}

bool SuppliesAction::Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i) {
    const Game::FoodSupplyStack* stack = supplies.Stack(i);
    if (stack != nullptr) return stack->gameObject().activeInHierarchy() && stack->Alarming();
    const Game::DrinkSupply* tank = supplies.Tank(i - Game::SuppliesManagementManager::FoodStackCount);
    return tank != nullptr && tank->gameObject().activeInHierarchy() && tank->Alarming();
}

std::int32_t SuppliesAction::FirstListedAlarming(Game::SuppliesManagementManager& supplies) {
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    if (handler == nullptr || handler->stackOutOfSuppliesIndices.empty()) return -1;
    const std::int32_t first = handler->stackOutOfSuppliesIndices.front();
    // A load already on its way: nothing to buy yet.
    const Game::TruckSupply* truck = supplies.Truck(first);
    return Alarming(supplies, first) && (truck == nullptr || !truck->isBusy) ? first : -1;
}

std::int32_t SuppliesAction::TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies) {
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
                if (taps.TapObject(machine->gameObject())) return i;
            } catch (const std::exception&) {
                // Nothing a player could tap either.
            }
        }
    }
    return -1;
}

}  // namespace App
