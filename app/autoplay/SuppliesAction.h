#pragma once
#include <array>
#include <cstdint>

#include <string>
#include <string_view>

#include "app/autoplay/AutoplayScreen.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Game {
class SuppliesManagementManager;
}  // namespace Game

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

private:
    // The panel's offer with the largest load whose `button` ("/Buy", "/Video") can be pressed.
    static const AutoplayScreen::Item* LargestOffer(const AutoplayScreen::Items& shown, std::string_view button);
    // Presses an alarming stack's or tank's unlimited offer (-1) or its
    // supply button (1 + the supply); 0 when none could be pressed.
    int PressStackButton(Engine::World& world, Game::SuppliesManagementManager& supplies, double now);
    // A video purchase whose load never left: cash only for a while.
    void NoteUnansweredVideo(Engine::World& world, const Game::SuppliesManagementManager& supplies, double now);

    // The supply's alarm shows: on its label, or as the bubble over its machine.
    static bool Alarming(Engine::World& world, std::int32_t i);
    // The stack's or tank's label ("SupplyStackBurger") shows its exclamation mark.
    static std::string SupplyCanvas(std::int32_t i);
    static bool ShowsAlarm(const AutoplayScreen::Items& shown, std::int32_t i);

    // The first supply the side panel lists when its page has something to buy, else -1.
    // Which one that is is read from the game: the closed panel shows no list.
    static std::int32_t FirstListedAlarming(Engine::World& world, Game::SuppliesManagementManager& supplies);
    // The supply whose machine was tapped, else -1.
    static std::int32_t TapAlarmingMachine(Engine::World& world);

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    static constexpr double UnansweredVideoSeconds = 30.0;
    static constexpr double CashOnlySeconds = 300.0;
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
};

}  // namespace App
