#include "game/core/EconomyManager.h"

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game {
namespace {

class EconomyManagerTest : public ::testing::Test {
protected:
    EconomyManagerTest() {
        AllSaveDatas starting;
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
    EXPECT_EQ(wallet->CashCount(), 50.0 + 100.0 + 20.0);
    EXPECT_EQ(wallet->GemsCount(), 12);
    EXPECT_EQ(wallet->ChefsHatCount(), 5);
    EXPECT_EQ(save->allSaveDatas.economyDatas.cash, 170.0);
    EXPECT_EQ(cashText->text(), "170 ");
}

TEST_F(EconomyManagerTest, ReductionsClampBeforeTheOneChangeEvent) {
    std::vector<double> seen;
    Engine::Subscription subscription = wallet->OnCashCountChanged.Subscribe([&] { seen.push_back(wallet->CashCount()); });
    wallet->ReduceCash(80);
    EXPECT_EQ(seen, std::vector<double>{0.0});
    EXPECT_EQ(cashText->text(), "0 ");  // never "FREE" on the HUD

    std::vector<std::int64_t> gems;
    Engine::Subscription gemsSubscription = wallet->OnGemsChanged.Subscribe([&] { gems.push_back(wallet->GemsCount()); });
    wallet->ReduceGems(3);
    wallet->ReduceGems(100);
    EXPECT_EQ(gems, (std::vector<std::int64_t>{4, 0}));
    wallet->ReduceChefsHat(INT64_MIN);  // a negative reduction cannot wrap the balance
    EXPECT_GE(wallet->ChefsHatCount(), 0);
    wallet->IncreaseGems(INT64_MAX);
    wallet->IncreaseGems(INT64_MAX);
    EXPECT_EQ(wallet->GemsCount(), INT64_MAX);
}

TEST_F(EconomyManagerTest, EveryOperationRequestsASave) {
    world->Advance(11.0f);  // past the first window
    wallet->IncreaseGems((std::int64_t{1} << 31) + 5);
    EXPECT_TRUE(save->saveTriggred);
    world->StepFrame();
    AllSaveDatas stored;
    ASSERT_TRUE(Engine::Json::FromJson(prefs->GetString(SaveDatasManager::GameSaveKey), stored));
    EXPECT_EQ(stored.economyDatas.gems, (std::int64_t{1} << 31) + 12);
    for (auto operation : {+[](EconomyManager& w) { w.ReduceCash(1); }, +[](EconomyManager& w) { w.IncreaseCash(1); },
                           +[](EconomyManager& w) { w.ReduceGems(1); }, +[](EconomyManager& w) { w.IncreaseChefsHat(1); },
                           +[](EconomyManager& w) { w.ReduceChefsHat(1); }}) {
        save->saveTriggred = false;
        operation(*wallet);
        EXPECT_TRUE(save->saveTriggred);
    }
}

TEST_F(EconomyManagerTest, SecondWalletStaysUnregisteredAndIdleBeforeItsStart) {
    Engine::Testing::LogCapture log;
    EconomyManager* second = nullptr;
    world->Build([&] { second = &world->CreateGameObject("Economy 2").AddComponent<EconomyManager>(); });
    EXPECT_EQ(EconomyManager::Instance(), wallet);
    second->IncreaseCash(5);  // not started yet: no branch to act on
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(wallet->CashCount(), 50.0);
}

}  // namespace
}  // namespace Game
