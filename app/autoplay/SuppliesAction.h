#pragma once
#include <array>
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/SupplyTrucks.h"

namespace Engine {
class World;
}  // namespace Engine

namespace App {

// A stack or tank that alarms: its unlimited offer's button, else its supply
// button (or the indicator, or the machine's red button) opens its page; skip a cooldown with a video, take the largest offer with a video
// (an opening that shows gems instead is closed and opened again, which
// shows videos), else buy the largest the cash covers; close the panel.
class SuppliesAction {
public:
    // Without videos (the runner's ads not set to pay) only cash buys.
    explicit SuppliesAction(bool videos) : videos_(videos) {}
    bool operator()(Engine::World& world);

    // The supplies in the machines' order, as their canvases and banners name
    // them: the food stacks, then the drink tanks.
    static constexpr std::array<std::string_view, 10> Names{"Burger",  "Fries", "Chicken", "Donut",  "Pizza",
                                                            "Burrito", "Tacos", "Soda",    "Coffee", "Milkshake"};
    static constexpr std::int32_t FoodStackCount = 7;
    static constexpr std::int32_t Count = static_cast<std::int32_t>(Names.size());

private:
    using Trucks = std::vector<SupplyTrucks::Truck>;

    // The panel's offer with the largest load whose `button` ("/Buy", "/Video") can be pressed.
    static const AutoplayScreen::Item* LargestOffer(const AutoplayScreen::Items& shown, std::string_view button);
    // Opens an alarming supply's page (or its unlimited offer), by the
    // indicator, the stack's button or the machine; `passedOverToo`: those
    // whose page showed nothing to buy a moment ago too.
    bool Open(Engine::World& world, const AutoplayScreen::Items& shown, const Trucks& trucks, double now, bool passedOverToo);
    // Presses an alarming stack's or tank's unlimited offer (-1) or its
    // supply button (1 + the supply); 0 when none could be pressed.
    int PressStackButton(Engine::World& world, const AutoplayScreen::Items& shown, const Trucks& trucks, double now,
                         bool passedOverToo);
    // A video purchase whose load never left: cash only for a while.
    void NoteUnansweredVideo(const AutoplayScreen::Items& shown, const Trucks& trucks, double now);

    // The supply's alarm shows: on its label, or as the bubble over its machine.
    static bool Alarming(const AutoplayScreen::Items& shown, std::int32_t i);
    // The stack's or tank's label ("SupplyStackBurger") shows its exclamation mark.
    static std::string SupplyCanvas(std::int32_t i);
    static bool ShowsAlarm(const AutoplayScreen::Items& shown, std::int32_t i);
    // The supply's truck is seen on its way with a load: a food truck not
    // parked beside its stack, a tanker on the road.
    static bool TruckAway(const Trucks& trucks, std::int32_t i);
    // Its truck or tanker is seen parked.
    static bool TruckIn(const Trucks& trucks, std::int32_t i);
    // The supply whose page the panel shows, by its banner; -1 when none shows.
    static std::int32_t ShownPage(const AutoplayScreen::Items& shown);
    // The side panel's indicator is worth a tap: a supply alarms with its
    // truck in, and the page it opened on last without a purchase no longer alarms.
    bool IndicatorWorthATap(const AutoplayScreen::Items& shown, const Trucks& trucks, double now, bool passedOverToo) const;
    // The supply's page showed nothing to buy a moment ago: the others come first.
    bool PassedOver(std::int32_t i, double now) const;
    void NothingToBuy(double now);
    // The supply whose machine was tapped, else -1.
    std::int32_t TapAlarmingMachine(Engine::World& world, double now, bool passedOverToo) const;

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    static constexpr double UnansweredVideoSeconds = 30.0;
    static constexpr double CashOnlySeconds = 300.0;
    // A page with nothing to buy (its load on its way, or out of the cash's
    // reach) comes after the others for a while; the indicator, which opens
    // on the supply that ran out first, while that one still alarms.
    static constexpr double PassOverSeconds = 10.0;
    bool videos_;
    bool reopened_ = false;
    std::int32_t videoAskedFor_ = -1;
    // The supply whose page was opened.
    std::int32_t showing_ = -1;
    double videoAskedAt_ = 0.0;
    double cashUntil_ = 0.0;
    // Per stack or tank, when its unlimited offer was last asked for.
    std::array<double, 10> unlimitedAskedAt_{-1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9};
    bool skipAsked_ = false;
    bool byIndicator_ = false;
    // Per stack or tank, when its page last showed nothing to buy.
    std::array<double, 10> nothingToBuyAt_{-1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9};
    // The page the indicator opened on last without a purchase.
    std::int32_t staleIndicator_ = -1;
};

}  // namespace App
