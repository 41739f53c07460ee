// The autoplay reads amounts and countdowns off the screen as the game writes them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay/ScreenText.h"
#include "app/autoplay/SleepersAction.h"
#include "game/core/ValuesCalculator.h"
#include "game/upgrades/shop/FreeCurrencyTile.h"

namespace {

TEST(AutoplayScreenText, AmountsReadBackWhatTheHudWritesWithinItsRounding) {
    // The list steps over the first thousand (998, 999, 1033.32) and climbs to 1.2e20, so several
    // units of the shortened form are read back.
    for (const double amount : {0.0, 7.0, 315.72, 998.0, 999.0, 1033.32, 25806.85, 4.5e6, 2.2e9, 7.1e12, 3.3e15, 8.8e16, 1.2e20}) {
        SCOPED_TRACE(amount);
        const std::string text = Game::ValuesCalculator::GetFormattedEconomyValue(amount, false);
        const std::optional<double> read = App::ScreenText::Amount(text);
        // The tolerance below is 1% plus 0.005: for 315.72 that is about 3.16, and for 0 the fixed
        // part keeps the bound above zero.
        ASSERT_TRUE(read.has_value()) << text;
        // Two decimals of the shown unit.
        EXPECT_NEAR(*read, amount, amount * 0.01 + 0.005) << text;
    }
}

TEST(AutoplayScreenText, TextsThatAreNoAmountOrCountdownReadAsNothing) {
    for (const char* text : {"", "FREE", "Unlock Now", "1.5 zz", "12 k k", "$5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(App::ScreenText::Amount(text).has_value());
    }
    // A colon needs digits on both sides, and neither a sign nor a letter is taken.
    for (const char* text : {"", "FREE", "05:", ":30", "-1", "1:x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(App::ScreenText::Countdown(text).has_value());
    }
}

TEST(AutoplayScreenText, CountdownsReadBackTheTilesTimers) {
    // The values sit on either side of a minute and an hour, up to 86399, the last second of a
    // day. Zero must come back as a value, not as nothing.
    for (const float seconds : {0.0f, 9.0f, 59.0f, 60.0f, 303.0f, 3599.0f, 3600.0f, 86399.0f}) {
        SCOPED_TRACE(seconds);
        const std::string text = Game::FreeCurrencyTile::FormatTime(seconds);
        EXPECT_EQ(App::ScreenText::Countdown(text), std::optional<double>(seconds)) << text;
    }
}

TEST(AutoplayScreenText, TheWorkersAreToldFromTheOtherWorldTargetsByName) {
    struct NameCase {
        const char* id;
        bool worker;
    };
    // Sharing a folder or a first word with the workers is not enough: Cleaners/CleanerStand0 and
    // RunnerQueueSlot1 are refused. Runner without a number is refused too, while Repair/Mechanic
    // passes without one.
    for (const NameCase& c : {NameCase{"FoodRunners/Runner0", true}, {"Cleaners/Cleaner12", true},
                              {"DiningPackingTable0/DiningPacker1", true}, {"DriveThruPackingTable/DriveThruPacker0", true},
                              {"Repair/Mechanic", true}, {"Kitchen/MachineBurger", false},
                              {"PackingArea/DiningPackingTable0", false}, {"RunnerQueueSlot1", false},
                              {"Cleaners/CleanerStand0", false}, {"Customer 504", false}, {"Runner", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(App::SleepersAction::IsWorker(c.id), c.worker);
    }
}

}  // namespace
