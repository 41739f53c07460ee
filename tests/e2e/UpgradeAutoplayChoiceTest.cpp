// What the autoplay's upgrade buyer takes on a new game of the real scene,
// from what it read of the panels it opened: a seat before any cheaper level,
// nothing while the cash nears the seat's price, a level below that; and the
// seat bought through the dining panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/UpgradeAutoplayAction.h"
#include "engine/ui/ScreenDump.h"
#include "engine/core/Subscription.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "engine/storage/Prefs.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// Each test gets its own fixture object, so its own world and a freshly loaded restaurant scene.
// What one test buys cannot carry over through the world, while cash and saves are reached through
// the managers' Instance().
class UpgradeAutoplayChoice : public ::testing::Test {
protected:
    // The prefs are written before LoadScene, so the scene already finds both tutorials done when
    // it starts. The frames and the 2.5 s after it let the scene run before a test presses or
    // buys.
    void SetUp() override {
        // Past the missions tutorial, whose end brings out the panels' HUD buttons.
        world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world.prefs());
        RestaurantScene::Register(world);
        world.LoadScene(RestaurantScene::BuildIndex);
        world.StepFrames(2);
        world.Advance(2.5f);
    }
    // Reaches the amount through the wallet's own calls by applying the difference: with 250 held
    // and 100 wanted it reduces by 150, and with equal amounts it reduces by 0. The assertion only
    // leaves this helper, not the calling test.
    void SetCash(double cash) {
        EconomyManager* wallet = EconomyManager::Instance();
        if (wallet->CashCount() < cash)
            wallet->IncreaseCash(cash - wallet->CashCount());
        else
            wallet->ReduceCash(wallet->CashCount() - cash);
        ASSERT_DOUBLE_EQ(wallet->CashCount(), cash);
    }
    // Runs the buyer until it has read every panel it can open, buying nothing (the cash is 0).
    void Survey(App::UpgradeAutoplayAction& buyer) {
        SetCash(0.0);
        // 900 frames, with the buyer called before each step, so what it does in a frame is
        // simulated in that same frame.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            buyer(world);
            world.StepFrame();
        }
        ASSERT_TRUE(buyer.Idle());
        ASSERT_TRUE(buyer.Memory().SeenAt(2).has_value()) << "the dining panel was read";
    }

    Engine::Testing::TestWorld world;
};

TEST_F(UpgradeAutoplayChoice, TheThirdSeatComesFirstAndIsSavedForOnceItsPriceIsNear) {
    App::UpgradeAutoplayAction buyer([](Engine::World&) { return false; }, [](Engine::World&) { return 0.0; });
    Survey(buyer);
    // Each case adds its amount on top of the reserve, because Choose is given the reserve and
    // weighs only the cash above it.
    const double reserve = buyer.Memory().Reserve();
    constexpr double SeatPrice = 200.0;
    EXPECT_DOUBLE_EQ(buyer.Memory().NextCountedPrice(world), SeatPrice) << "the seat, read off its price label";
    // The seat wins as soon as 200 can be spent, even where 900 would also pay for levels. From
    // 200 * SaveShare up to just under 200 the buyer waits, and the lower bound itself already
    // counts as waiting. Ten below that bound it takes a level again.
    const struct {
        double spendable;
        const char* expected;  // "seat", "level" or "nothing"
    } cases[] = {
        {900.0, "seat"},
        {SeatPrice, "seat"},
        {SeatPrice * App::UpgradeAutoplayAction::SaveShare, "nothing"},
        {SeatPrice - 1.0, "nothing"},
        {SeatPrice * App::UpgradeAutoplayAction::SaveShare - 10.0, "level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spendable);
        // No frame is stepped between cases, so every choice rests on the same surveyed rows and
        // only the cash differs.
        SetCash(reserve + c.spendable);
        const App::UpgradeAutoplayAction::Row* row = buyer.Choose(world, reserve);
        // The null check must come first, as the later branches read the row. "counted" is
        // expected by no case: it makes a wrong counted row show up under its own name in the
        // failure.
        const std::string chosen = row == nullptr               ? "nothing"
                                   : row->member == "SeatUnlock" ? "seat"
                                   : row->counted               ? "counted"
                                                                : "level";
        EXPECT_EQ(chosen, c.expected);
        if (row != nullptr && chosen == "level") {
            ASSERT_TRUE(row->price.has_value());
            EXPECT_LE(*row->price, c.spendable);
        }
    }
}

TEST_F(UpgradeAutoplayChoice, ALevelBoughtOnOneTabMovesTheSameUpgradeRememberedOnTheOtherTabs) {
    // The packers' tabs show one downtime upgrade.
    const std::string staff = "StaffsUpgradePanelCanvas/StaffsUpgradePanel";
    const std::string packers = staff + "/Viewport/Rows2/Downtime";
    const std::string dronePackers = staff + "/Viewport/Rows3/Downtime";
    App::UpgradeMemory memory;
    SetCash(1000.0);
    // The order matters: press, give the panel half a second, then let the memory read what is
    // shown. Without the Look the memory would keep the rows from before the press.
    const auto press = [&](const std::string& id) {
        ASSERT_TRUE(Engine::ScreenDump::Press(world, id)) << id;
        world.Advance(0.5f);
        memory.Look(world, world.time().time());
    };
    press("HUD/SafeArea/OnScreenButtons/StaffsUpgrades");
    press(staff + "/Tab3");
    // Tab2 is opened last so that the Rows2 buy button is the one on screen for the purchase; the
    // Rows3 row is then known only from the earlier look.
    press(staff + "/Tab2");
    ASSERT_TRUE(memory.Find(packers) != nullptr && memory.Find(dronePackers) != nullptr);
    // Taken by value, since a later Look may change the remembered row and the comparison needs
    // the old level and price.
    const App::UpgradeMemory::Row before = *memory.Find(packers);
    ASSERT_EQ(memory.Find(dronePackers)->price, before.price);
    ASSERT_EQ(memory.Find(dronePackers)->level, before.level);
    press(packers + "/BuyButton");
    const App::UpgradeMemory::Row bought = *memory.Find(packers);
    EXPECT_NE(bought.level, before.level);
    EXPECT_EQ(memory.Find(dronePackers)->price, bought.price);
    EXPECT_EQ(memory.Find(dronePackers)->level, bought.level);
}

// A shortened label hides digits, so half a unit of its last decimal is added: "1.03 k" gives 1030
// + 5 = 1035, and "4.50 M" gives 4500000 + 5000. Labels without a suffix and "2 k" without
// decimals count as exact, "FREE" is 0, and "MAX" has no price.
TEST(UpgradeMemoryPrice, APriceLabelIsReadAsTheMostItMayStandFor) {
    const struct {
        const char* label;
        std::optional<double> most;
    } cases[] = {
        {"315.72 ", 315.72}, {"FREE", 0.0}, {"2 k", 2000.0}, {"1.03 k", 1035.0}, {"4.50 M", 4505000.0}, {"MAX", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<double> most = App::UpgradeMemory::PriceAtMost(c.label);
        ASSERT_EQ(most.has_value(), c.most.has_value());
        if (most) {
            EXPECT_NEAR(*most, *c.most, 1e-6);
        }
    }
}

TEST_F(UpgradeAutoplayChoice, TheSeatIsBoughtForCashThroughTheDiningPanelWhichClosesAgain) {
    App::UpgradeAutoplayAction buyer([](Engine::World&) { return false; }, [](Engine::World&) { return 0.0; });
    Survey(buyer);
    SetCash(1000.0);
    SaveDatasManager* save = SaveDatasManager::Instance();
    EconomyManager* wallet = EconomyManager::Instance();
    const std::int32_t gems = wallet->GemsCount();
    // The customers pay meanwhile: the charges are the decreases.
    double spent = 0.0;
    double last = wallet->CashCount();
    // Compares each new balance with the last one: 1000 to 800 adds 200 to spent, while a
    // customer's payment only moves last. The lambda holds both variables by reference, so they
    // are declared before the subscription and destroyed after it.
    Engine::Subscription watch = wallet->OnCashCountChanged.Subscribe([&] {
        if (wallet->CashCount() < last) spent += last - wallet->CashCount();
        last = wallet->CashCount();
    });
    // One purchase slot: the next comes PurchaseSeconds later.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        buyer(world);
        world.StepFrame();
    }
    EXPECT_EQ(save->allSaveDatas.seatsSaveData.seatUnlockedCount, 3);
    EXPECT_DOUBLE_EQ(spent, 200.0) << "the seat's cash price, nothing else";
    // Unchanged gems show that the seat was paid for in cash alone.
    EXPECT_EQ(wallet->GemsCount(), gems);
    world.Advance(1.0f);
    EXPECT_FALSE(App::UpgradeAutoplayAction::AnyPanelOpen(world));
}

}  // namespace
}  // namespace Game
