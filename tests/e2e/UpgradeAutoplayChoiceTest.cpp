// What the autoplay's upgrade buyer takes on a new game of the real scene:
// a seat before any cheaper level, nothing while the cash nears the seat's
// price, a level below that; and the seat bought through the dining panel.
#include <gtest/gtest.h>

#include <string>

#include "app/UpgradeAutoplayAction.h"
#include "engine/core/Subscription.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "engine/storage/Prefs.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/DiningUpgradeUIElementsContainer.h"
#include "game/upgrades/LevelledUpgradeRow.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

class UpgradeAutoplayChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // Past the missions tutorial, whose end brings out the panels' HUD buttons.
        world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world.prefs());
        RestaurantScene::Register(world);
        world.LoadScene(RestaurantScene::BuildIndex);
        world.StepFrames(2);
        world.Advance(2.5f);
    }
    void SetCash(double cash) {
        EconomyManager* wallet = EconomyManager::Instance();
        if (wallet->CashCount() < cash)
            wallet->IncreaseCash(cash - wallet->CashCount());
        else
            wallet->ReduceCash(wallet->CashCount() - cash);
        ASSERT_DOUBLE_EQ(wallet->CashCount(), cash);
    }
    static bool IsSeatRow(const LevelledUpgradeRow* row) {
        const auto* dining = dynamic_cast<const DiningUpgradeUIElementsContainer*>(row);
        return dining != nullptr && dining->upgradeType == DiningUpgradeUIElementsContainer::UpgradeType::SeatUnlock;
    }

    Engine::Testing::TestWorld world;
};

TEST_F(UpgradeAutoplayChoice, TheThirdSeatComesFirstAndIsSavedForOnceItsPriceIsNear) {
    const double reserve = App::UpgradeAutoplayAction::Reserve(world);
    constexpr double SeatPrice = 200.0;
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
        SetCash(reserve + c.spendable);
        LevelledUpgradeRow* row = App::UpgradeAutoplayAction::Choose(world, reserve);
        const std::string chosen = row == nullptr ? "nothing" : IsSeatRow(row) ? "seat" : row->IsCounted() ? "counted" : "level";
        EXPECT_EQ(chosen, c.expected);
        if (row != nullptr && chosen == "level") {
            EXPECT_LE(row->costOfThisButton, c.spendable);
        }
    }
}

TEST_F(UpgradeAutoplayChoice, TheSeatIsBoughtForCashThroughTheDiningPanelWhichClosesAgain) {
    SetCash(1000.0);
    App::UpgradeAutoplayAction buyer([](Engine::World&) { return false; }, [](Engine::World&) { return 0.0; });
    SaveDatasManager* save = SaveDatasManager::Instance();
    EconomyManager* wallet = EconomyManager::Instance();
    const std::int32_t gems = wallet->GemsCount();
    // The customers pay meanwhile: the charges are the decreases.
    double spent = 0.0;
    double last = wallet->CashCount();
    Engine::Subscription watch = wallet->OnCashCountChanged.Subscribe([&] {
        if (wallet->CashCount() < last) spent += last - wallet->CashCount();
        last = wallet->CashCount();
    });
    for (int frame = 0; frame < 60 * 25; ++frame) {
        buyer(world);
        world.StepFrame();
    }
    EXPECT_EQ(save->allSaveDatas.seatsSaveData.seatUnlockedCount, 3);
    EXPECT_DOUBLE_EQ(spent, 200.0) << "the seat's cash price, nothing else";
    EXPECT_EQ(wallet->GemsCount(), gems);
    world.Advance(1.0f);
    EXPECT_FALSE(App::UpgradeAutoplayAction::AnyPanelOpen(world));
}

}  // namespace
}  // namespace Game
