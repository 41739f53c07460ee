#include "app/autoplay/SuppliesAction.h"

#include <string>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/WorldMarks.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"
#include "engine/text/Parse.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/TruckSupply.h"

namespace App {
namespace {

constexpr const char* SupplyPanel = "SupplyPanelCanvas/SupplyPanel";

}  // namespace

bool SuppliesAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    // Whether a truck is on its way is read from the game: its trip shows nowhere on screen.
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
        NoteUnansweredVideo(world, *supplies, now);
        // The indicator opens the panel on the first supply it lists, which
        // may be one whose machine is not out yet: then the machine tap.
        const std::int32_t first = FirstListedAlarming(world, *supplies);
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
        showing_ = TapAlarmingMachine(world);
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

void SuppliesAction::NoteUnansweredVideo(Engine::World& world, const Game::SuppliesManagementManager& supplies, double now) {
    if (videoAskedFor_ < 0) return;
    const Game::TruckSupply* truck = supplies.Truck(videoAskedFor_);
    // The load asked for with a video never left: no video is to be had now.
    if (now - videoAskedAt_ < UnansweredVideoSeconds && Alarming(world, videoAskedFor_) && truck != nullptr && !truck->isBusy)
        cashUntil_ = now + CashOnlySeconds;
    videoAskedFor_ = -1;
}

int SuppliesAction::PressStackButton(Engine::World& world, Game::SuppliesManagementManager& supplies, double now) {
    const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, "");
    for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
        const Game::TruckSupply* truck = supplies.Truck(i);
        if (!ShowsAlarm(shown, i) || (truck != nullptr && truck->isBusy)) continue;
        const std::string name = Game::GlobalVariablesContainer::GetMachineName(i);
        double& asked = unlimitedAskedAt_[static_cast<std::size_t>(i)];
        if (videos_ && now >= cashUntil_ && now - asked >= CashOnlySeconds &&
            AutoplayScreen::Press(world, AutoplayScreen::ById(shown, "UnlimitedSupply" + name + "/UnlimitedButton"))) {
            asked = now;
            return -1;
        }
        if (AutoplayScreen::Press(world, AutoplayScreen::ById(shown, SupplyCanvas(i) + "/Button"))) return 1 + i;
    }
    return 0;
}

std::string SuppliesAction::SupplyCanvas(std::int32_t i) {
    return (i < Game::SuppliesManagementManager::FoodStackCount ? "SupplyStack" : "DrinkTank") +
           Game::GlobalVariablesContainer::GetMachineName(i);
}

bool SuppliesAction::ShowsAlarm(const AutoplayScreen::Items& shown, std::int32_t i) {
    return AutoplayScreen::ById(shown, SupplyCanvas(i) + "/ExclamationMark") != nullptr;
}

bool SuppliesAction::Alarming(Engine::World& world, std::int32_t i) {
    const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, "");
    return ShowsAlarm(shown, i) ||
           AutoplayScreen::Matching(shown, "OutOfSupply" + Game::GlobalVariablesContainer::GetMachineName(i) + "/", "") != nullptr;
}

std::int32_t SuppliesAction::FirstListedAlarming(Engine::World& world, Game::SuppliesManagementManager& supplies) {
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    if (handler == nullptr || handler->stackOutOfSuppliesIndices.empty()) return -1;
    const std::int32_t first = handler->stackOutOfSuppliesIndices.front();
    // A load already on its way: nothing to buy yet.
    const Game::TruckSupply* truck = supplies.Truck(first);
    return Alarming(world, first) && (truck == nullptr || !truck->isBusy) ? first : -1;
}

std::int32_t SuppliesAction::TapAlarmingMachine(Engine::World& world) {
    const std::vector<WorldTargets::Target> targets = WorldTargets::List(world);
    AutoplayScreen::Items shown;
    for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
        const std::string machine = "/Machine" + Game::GlobalVariablesContainer::GetMachineName(i);
        for (const WorldTargets::Target& target : targets) {
            if (!target.name.ends_with(machine)) continue;
            // A stack's alarm shows as the bubble over its machine; a tank's on the tank's own label.
            bool alarm = WorldMarks::Shows(*target.object, WorldMarks::OutOfSupply);
            if (!alarm && i >= Game::SuppliesManagementManager::FoodStackCount) {
                if (shown.empty()) shown = AutoplayScreen::Listing(world, "DrinkTank");
                alarm = ShowsAlarm(shown, i);
            }
            // A broken machine's tap opens its repair, which the repair action sees to.
            if (alarm && WorldMarks::Shows(*target.object, WorldMarks::RedButton) &&
                !WorldMarks::Shows(*target.object, WorldMarks::RepairBar) && WorldTargets::Tap(world, target))
                return i;
        }
    }
    return -1;
}

}  // namespace App
