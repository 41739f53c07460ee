#include "app/autoplay/SuppliesAction.h"

#include <string>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/WorldMarks.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"
#include "engine/text/Parse.h"

namespace App {
namespace {

constexpr const char* SupplyPanel = "SupplyPanelCanvas/SupplyPanel";

std::string Name(std::int32_t i) { return std::string(SuppliesAction::Names[static_cast<std::size_t>(i)]); }

}  // namespace

bool SuppliesAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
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
        const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, "");
        const Trucks trucks = SupplyTrucks::List(world);
        NoteUnansweredVideo(shown, trucks, now);
        // Those whose page showed nothing to buy a moment ago come last.
        return Open(world, shown, trucks, now, false) || Open(world, shown, trucks, now, true);
    }
    case Step::Buy: {
        const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, SupplyPanel);
        if (const std::int32_t page = ShownPage(shown); page >= 0) showing_ = page;
        // A cooldown hides the offers: a video skips it, and the offers return.
        if (AutoplayScreen::Matching(shown, std::string(SupplyPanel) + "/Cooldown/", "") != nullptr && !skipAsked_) {
            skipAsked_ = true;
            if (AutoplayScreen::Press(world, AutoplayScreen::ById(shown, std::string(SupplyPanel) + "/Cooldown/SkipVideo"))) return true;
        }
        skipAsked_ = false;
        step_ = Step::Close;
        // No offers (a load on its way, or unlimited supply): nothing to buy on this page for now.
        if (AutoplayScreen::Matching(shown, std::string(SupplyPanel) + "/Offer", "") == nullptr) {
            NothingToBuy(now);
            return false;
        }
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
        const bool bought = AutoplayScreen::Press(world, LargestOffer(shown, "/Buy"));
        if (!bought) NothingToBuy(now);
        return bought;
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

bool SuppliesAction::Open(Engine::World& world, const AutoplayScreen::Items& shown, const Trucks& trucks, double now,
                          bool passedOverToo) {
    // The indicator opens the panel on the supply that ran out first, which
    // may have nothing to buy yet: then the stack's button or the machine tap.
    const bool look = IndicatorWorthATap(shown, trucks, now, passedOverToo);
    switch (look ? AutoplayScreen::TapIndicator(world, "SupplyIndicator", true) : AutoplayScreen::IndicatorTap::NotShown) {
    case AutoplayScreen::IndicatorTap::Opening:
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    case AutoplayScreen::IndicatorTap::Pressed:
        // Which supply's page it opened on is read once the panel is in.
        showing_ = -1;
        byIndicator_ = true;
        step_ = Step::Buy;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    case AutoplayScreen::IndicatorTap::NotShown:
    case AutoplayScreen::IndicatorTap::Refused:
        break;
    }
    byIndicator_ = false;
    // An empty stack or tank shows its own buttons: its unlimited offer
    // (a video) first, else its supply button, which opens its page.
    if (const int opened = PressStackButton(world, shown, trucks, now, passedOverToo); opened != 0) {
        if (opened > 0) {
            step_ = Step::Buy;
            showing_ = opened - 1;
        }
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    showing_ = TapAlarmingMachine(world, now, passedOverToo);
    if (showing_ < 0) return false;
    step_ = Step::Buy;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    return true;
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

void SuppliesAction::NoteUnansweredVideo(const AutoplayScreen::Items& shown, const Trucks& trucks, double now) {
    if (videoAskedFor_ < 0) return;
    // The load asked for with a video never left (its truck still stands in): no video is to be had now.
    if (now - videoAskedAt_ < UnansweredVideoSeconds && Alarming(shown, videoAskedFor_) && TruckIn(trucks, videoAskedFor_))
        cashUntil_ = now + CashOnlySeconds;
    videoAskedFor_ = -1;
}

int SuppliesAction::PressStackButton(Engine::World& world, const AutoplayScreen::Items& shown, const Trucks& trucks,
                                     double now, bool passedOverToo) {
    for (std::int32_t i = 0; i < Count; ++i) {
        if (!ShowsAlarm(shown, i) || TruckAway(trucks, i) || (!passedOverToo && PassedOver(i, now))) continue;
        double& asked = unlimitedAskedAt_[static_cast<std::size_t>(i)];
        if (videos_ && now >= cashUntil_ && now - asked >= CashOnlySeconds &&
            AutoplayScreen::Press(world, AutoplayScreen::ById(shown, "UnlimitedSupply" + Name(i) + "/UnlimitedButton"))) {
            asked = now;
            return -1;
        }
        if (AutoplayScreen::Press(world, AutoplayScreen::ById(shown, SupplyCanvas(i) + "/Button"))) return 1 + i;
    }
    return 0;
}

std::string SuppliesAction::SupplyCanvas(std::int32_t i) { return (i < FoodStackCount ? "SupplyStack" : "DrinkTank") + Name(i); }

bool SuppliesAction::ShowsAlarm(const AutoplayScreen::Items& shown, std::int32_t i) {
    return AutoplayScreen::ById(shown, SupplyCanvas(i) + "/ExclamationMark") != nullptr;
}

bool SuppliesAction::Alarming(const AutoplayScreen::Items& shown, std::int32_t i) {
    return ShowsAlarm(shown, i) || AutoplayScreen::Matching(shown, "OutOfSupply" + Name(i) + "/", "") != nullptr;
}

bool SuppliesAction::TruckAway(const Trucks& trucks, std::int32_t i) {
    if (i < FoodStackCount) return !TruckIn(trucks, i);
    // A free tanker waits off the road's ends, often out of view.
    const SupplyTrucks::Truck* tanker = SupplyTrucks::Find(trucks, "/" + std::string(SupplyTrucks::TankerPrefix) + std::to_string(i));
    return tanker != nullptr && !tanker->parked;
}

bool SuppliesAction::TruckIn(const Trucks& trucks, std::int32_t i) {
    const std::string name = i < FoodStackCount ? std::string(SupplyTrucks::FoodTruckPrefix) : std::string(SupplyTrucks::TankerPrefix);
    const SupplyTrucks::Truck* truck = SupplyTrucks::Find(trucks, "/" + name + std::to_string(i));
    return truck != nullptr && truck->parked;
}

std::int32_t SuppliesAction::ShownPage(const AutoplayScreen::Items& shown) {
    // The banner shows the supply's icon ("FriesIconL0").
    const AutoplayScreen::Item* banner = AutoplayScreen::ById(shown, std::string(SupplyPanel) + "/Banner");
    if (banner == nullptr) return -1;
    for (std::int32_t i = 0; i < Count; ++i)
        if (banner->sprite.starts_with(Name(i) + "Icon")) return i;
    return -1;
}

bool SuppliesAction::IndicatorWorthATap(const AutoplayScreen::Items& shown, const Trucks& trucks, double now,
                                        bool passedOverToo) const {
    if (!passedOverToo && staleIndicator_ >= 0 && (PassedOver(staleIndicator_, now) || Alarming(shown, staleIndicator_)))
        return false;
    for (std::int32_t i = 0; i < Count; ++i)
        if (Alarming(shown, i) && !TruckAway(trucks, i) && (passedOverToo || !PassedOver(i, now))) return true;
    return false;
}

bool SuppliesAction::PassedOver(std::int32_t i, double now) const {
    return now - nothingToBuyAt_[static_cast<std::size_t>(i)] < PassOverSeconds;
}

void SuppliesAction::NothingToBuy(double now) {
    if (showing_ < 0) return;
    nothingToBuyAt_[static_cast<std::size_t>(showing_)] = now;
    if (byIndicator_) staleIndicator_ = showing_;
}

std::int32_t SuppliesAction::TapAlarmingMachine(Engine::World& world, double now, bool passedOverToo) const {
    const std::vector<WorldTargets::Target> targets = WorldTargets::List(world);
    AutoplayScreen::Items shown;
    for (std::int32_t i = 0; i < Count; ++i) {
        if (!passedOverToo && PassedOver(i, now)) continue;
        const std::string machine = "/Machine" + Name(i);
        for (const WorldTargets::Target& target : targets) {
            if (!target.name.ends_with(machine)) continue;
            // A stack's alarm shows as the bubble over its machine; a tank's on the tank's own label.
            bool alarm = WorldMarks::Shows(*target.object, WorldMarks::OutOfSupply);
            if (!alarm && i >= FoodStackCount) {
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
