/*
 * Exercises the wallet of cash, gems and chef's hats against a real save manager on an in-memory
 * store. The fixture starts a new game with known balances, and each operation is then followed
 * through the balance, its change event, its label and the save request. The tests cover the
 * limits as well: clamping at zero, saturation at the largest value, and rejection of amounts that
 * are not finite. A wallet needs a frame to start before it accepts changes, which is why the
 * fixture steps once.
 */
#include "game/core/EconomyManager.h"

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace Game {
namespace {

class EconomyManagerTest : public ::testing::Test {
protected:
    EconomyManagerTest() {
        AllSaveDatas starting;
        // Cash 50, gems 7 and hats 3 are the balances that the expected numbers below start from.
        // They all differ, so a label or counter wired to the wrong currency is noticed.
        starting.economyDatas = {50.0, 7, 3};
        world->Build([&] {
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, starting);
            Engine::GameObject& hud = world->CreateGameObject("Hud");
            cashText = &world->CreateGameObject("Cash", &hud.transform()).AddComponent<Engine::Text>();
            gemsText = &world->CreateGameObject("Gems", &hud.transform()).AddComponent<Engine::Text>();
            hatsText = &world->CreateGameObject("Hats", &hud.transform()).AddComponent<Engine::Text>();
            Engine::GameObject& object = world->CreateGameObject("Economy");
            wallet = &object.AddComponent<EconomyManager>();
            wallet->cashCountText = cashText;
            wallet->gemsCountText = gemsText;
            wallet->chefsHatCountText = hatsText;
            // The function reads the fixture's flag at each call, so a test can switch the boost
            // on at any moment without touching the wallet.
            wallet->twoXEarningActive = [this] { return boost; };
            object.AddComponent<ValuesCalculator>();
        });
        world->StepFrame();  // starts, and writes the new game
    }
    ~EconomyManagerTest() override {
        world.reset();
        EXPECT_EQ(EconomyManager::Instance(), nullptr);
        EXPECT_EQ(ValuesCalculator::Instance(), nullptr);
    }

    // Declared before the world because the save manager is built on this store, and members are
    // destroyed in reverse order.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    Engine::Text* cashText = nullptr;
    Engine::Text* gemsText = nullptr;
    Engine::Text* hatsText = nullptr;
    bool boost = false;
};

TEST_F(EconomyManagerTest, StartsFromTheSavedWalletAndShowsIt) {
    EXPECT_EQ(EconomyManager::Instance(), wallet);
    EXPECT_NE(ValuesCalculator::Instance(), nullptr);
    EXPECT_EQ(wallet->CashCount(), 50.0);
    // The formatted text ends in a space here, and the comparison is exact.
    EXPECT_EQ(cashText->text(), "50 ");
    EXPECT_EQ(gemsText->text(), "7 ");
    EXPECT_EQ(hatsText->text(), "3 ");
}

TEST_F(EconomyManagerTest, OnlyCashIsDoubledByTheBoost) {
    boost = true;
    wallet->IncreaseCash(50);
    wallet->IncreaseGems(5);
    wallet->IncreaseChefsHat(2);
    wallet->AddCashFromUIButton(10);
    // The gameplay income of 50 counts as 100 and the 10 from the interface button as 20, so both
    // paths are doubled: 50 + 100 + 20 = 170.
    EXPECT_EQ(wallet->CashCount(), 50.0 + 100.0 + 20.0);
    EXPECT_EQ(wallet->GemsCount(), 12);
    EXPECT_EQ(wallet->ChefsHatCount(), 5);
    EXPECT_EQ(save->allSaveDatas.economyDatas.cash, 170.0);
    EXPECT_EQ(cashText->text(), "170 ");
}

TEST_F(EconomyManagerTest, ReductionsClampBeforeTheOneChangeEvent) {
    std::vector<double> seen;
    // The handler stores the balance it sees while the event runs. A single 0 in the list
    // therefore shows that 50 - 80 was clamped first and that no second event followed.
    Engine::Subscription subscription = wallet->OnCashCountChanged.Subscribe([&] { seen.push_back(wallet->CashCount()); });
    wallet->ReduceCash(80);
    EXPECT_EQ(seen, std::vector<double>{0.0});
    EXPECT_EQ(cashText->text(), "0 ");  // never "FREE" on the HUD

    std::vector<std::int64_t> gems;
    Engine::Subscription gemsSubscription = wallet->OnGemsChanged.Subscribe([&] { gems.push_back(wallet->GemsCount()); });
    wallet->ReduceGems(3);
    wallet->ReduceGems(100);
    // 7 - 3 leaves 4, and 4 - 100 is clamped to 0.
    EXPECT_EQ(gems, (std::vector<std::int64_t>{4, 0}));
    // Subtracting the smallest 64-bit value from 3 would give a result above the largest one,
    // which signed arithmetic cannot hold.
    wallet->ReduceChefsHat(INT64_MIN);  // a negative reduction cannot wrap the balance
    EXPECT_GE(wallet->ChefsHatCount(), 0);
    wallet->IncreaseGems(INT64_MAX);
    // The balance is already at the maximum here, so a plain addition would overflow; it has to
    // stay where it is.
    wallet->IncreaseGems(INT64_MAX);
    EXPECT_EQ(wallet->GemsCount(), INT64_MAX);
}

TEST_F(EconomyManagerTest, EveryOperationRequestsASave) {
    world->Advance(11.0f);  // past the first window
    // The amount does not fit in 32 bits, so narrowing it in the wallet or in the stored text
    // would change the number. With the 7 gems from the start, the store must hold 2^31 + 12.
    wallet->IncreaseGems((std::int64_t{1} << 31) + 5);
    EXPECT_TRUE(save->saveTriggred);
    // The request only sets a flag; the text is read from the store after a frame has passed.
    world->StepFrame();
    AllSaveDatas stored;
    ASSERT_TRUE(Engine::Json::FromJson(prefs->GetString(SaveDatasManager::GameSaveKey), stored));
    EXPECT_EQ(stored.economyDatas.gems, (std::int64_t{1} << 31) + 12);
    // The plus sign turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the list could not be deduced.
    for (auto operation : {+[](EconomyManager& w) { w.ReduceCash(1); }, +[](EconomyManager& w) { w.IncreaseCash(1); },
                           +[](EconomyManager& w) { w.ReduceGems(1); }, +[](EconomyManager& w) { w.IncreaseChefsHat(1); },
                           +[](EconomyManager& w) { w.ReduceChefsHat(1); }}) {
        // The flag is cleared by hand before each operation, so a request left over from the
        // previous one cannot count.
        save->saveTriggred = false;
        operation(*wallet);
        EXPECT_TRUE(save->saveTriggred);
    }
}

TEST_F(EconomyManagerTest, EachChangeRaisesOnlyItsOwnEventAndRefreshesOnlyItsOwnLabel) {
    struct Case {
        const char* name;
        void (*operation)(EconomyManager&);
        int currency;  // 0 cash, 1 gems, 2 chef's hats
    };
    const Case cases[] = {
        {"IncreaseCash", [](EconomyManager& w) { w.IncreaseCash(5); }, 0},
        {"ReduceCash", [](EconomyManager& w) { w.ReduceCash(5); }, 0},
        {"IncreaseGems", [](EconomyManager& w) { w.IncreaseGems(5); }, 1},
        {"ReduceGems", [](EconomyManager& w) { w.ReduceGems(5); }, 1},
        {"AddGemsFromUIButton", [](EconomyManager& w) { w.AddGemsFromUIButton(5); }, 1},
        {"IncreaseChefsHat", [](EconomyManager& w) { w.IncreaseChefsHat(5); }, 2},
        {"ReduceChefsHat", [](EconomyManager& w) { w.ReduceChefsHat(5); }, 2},
        {"AddChefsHatFromUIButton", [](EconomyManager& w) { w.AddChefsHatFromUIButton(5); }, 2},
    };
    int raised[3] = {};
    Engine::Subscription a = wallet->OnCashCountChanged.Subscribe([&] { ++raised[0]; });
    Engine::Subscription b = wallet->OnGemsChanged.Subscribe([&] { ++raised[1]; });
    Engine::Subscription c = wallet->OnChefsHatChanged.Subscribe([&] { ++raised[2]; });
    Engine::Text* labels[3] = {cashText, gemsText, hatsText};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int i = 0; i < 3; ++i) {
            raised[i] = 0;
            // The marker text makes a refresh visible even when the label would be given the same
            // number again.
            labels[i]->SetText("untouched");
        }
        test.operation(*wallet);
        // The balances are read after the operation, and the counts used here are small enough to
        // convert to double exactly.
        const double balances[3] = {wallet->CashCount(), static_cast<double>(wallet->GemsCount()),
                                    static_cast<double>(wallet->ChefsHatCount())};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(raised[i], i == test.currency ? 1 : 0) << "event " << i;
            EXPECT_EQ(labels[i]->text(), i == test.currency
                                             ? ValuesCalculator::GetFormattedEconomyValue(balances[i], false)
                                             : std::string("untouched"))
                << "label " << i;
        }
    }
}

TEST_F(EconomyManagerTest, CashNeverBecomesNaNOrInfinite) {
    Engine::Testing::LogCapture log;
    int raised = 0;
    Engine::Subscription subscription = wallet->OnCashCountChanged.Subscribe([&] { ++raised; });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        wallet->IncreaseCash(bad);
        wallet->ReduceCash(bad);
        wallet->SetCashCount(bad);
    }
    // The balance must equal exactly 50, which a NaN could not do since it compares unequal to
    // everything.
    EXPECT_EQ(wallet->CashCount(), 50.0);
    EXPECT_EQ(raised, 0);
    // Three bad values through three methods give nine errors, one for each rejected call.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 9u);

    // Two huge increases (doubled by the boost) stop at the largest finite balance.
    boost = true;
    // The amount itself is finite, but doubled it is about 1.33 times the largest double. The very
    // first increase already overflows, so the limit must also catch the infinity that doubling
    // produces.
    const double huge = std::numeric_limits<double>::max() / 1.5;
    wallet->IncreaseCash(huge);
    wallet->IncreaseCash(huge);
    EXPECT_EQ(wallet->CashCount(), std::numeric_limits<double>::max());
    EXPECT_GE(log.Count(Engine::LogType::Warning), 1u);
    wallet->ReduceCash(-huge);  // a negative reduction is an increase, bounded the same way
    EXPECT_EQ(wallet->CashCount(), std::numeric_limits<double>::max());
    wallet->ReduceCash(std::numeric_limits<double>::max());
    // The first reduction empties the wallet and the second would take it far below zero.
    wallet->ReduceCash(std::numeric_limits<double>::max());
    EXPECT_EQ(wallet->CashCount(), 0.0);
}

TEST_F(EconomyManagerTest, SecondWalletStaysUnregisteredAndIdleBeforeItsStart) {
    Engine::Testing::LogCapture log;
    EconomyManager* second = nullptr;
    // No frame is stepped after this, so the second wallet exists but has not started.
    world->Build([&] { second = &world->CreateGameObject("Economy 2").AddComponent<EconomyManager>(); });
    EXPECT_EQ(EconomyManager::Instance(), wallet);
    second->IncreaseCash(5);  // not started yet: no branch to act on
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(wallet->CashCount(), 50.0);
    // Reading before the start-up gives the loaded wallet, not zeros.
    EXPECT_EQ(second->CashCount(), 50.0);
    EXPECT_EQ(second->GemsCount(), 7);
    EXPECT_EQ(second->ChefsHatCount(), 3);
}

}  // namespace
}  // namespace Game
