#pragma once
// The real restaurant launched with chosen tutorial keys, the autoplay's
// tutorial action to follow the hand, and a save-and-relaunch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TutorialAutoplay.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

namespace TestSupport {

class TutorialRestaurantTest : public ::testing::Test {
public:
    using Keys = std::vector<std::pair<const char*, int>>;

    void Launch(const Keys& keys) {
        Game::OrderAndPayMachineManager::totalCustomerOrdered = 0;
        for (const auto& [key, value] : keys) world->prefs().SetInt(key, value);
        // Past the onboarding unless the keys say it is not done.
        if (world->prefs().GetInt(Game::TutorialKeys::OnBoardFTUEDone, 1) == 1) MarkOnboardingDone(world->prefs());
        Game::RestaurantScene::Register(*world);
        world->LoadScene(Game::RestaurantScene::BuildIndex);
        world->StepFrame();
        world->Advance(0.5f);
        ftue = Game::FTUEManager::Instance();
        wallet = Game::EconomyManager::Instance();
        ASSERT_NE(ftue, nullptr);
        ASSERT_NE(wallet, nullptr);
    }
    // The kiosk has taken `orders` orders: the trigger points are checked.
    void Ordered(int orders) {
        Game::OrderAndPayMachineManager::totalCustomerOrdered = orders;
        ftue->CheckForFTUETrigger();
    }
    // Frames with the autoplay's tutorial action until `done`; false when the time ran out.
    bool Follow(const std::function<bool()>& done, float seconds) {
        const double end = world->time().time() + seconds;
        while (world->time().time() < end) {
            if (done()) return true;
            world->StepFrame();
            autoplay(*world);
        }
        return done();
    }
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world)) count += e.eventId == id;
        return count;
    }
    int Key(const char* key) { return world->prefs().GetInt(key, 0); }
    // Saves, quits and starts again with what was stored.
    void Relaunch() {
        Game::SaveDatasManager::Instance()->SaveData();
        Keys keys;
        for (const char* key : Game::TutorialKeys::All) keys.emplace_back(key, world->prefs().GetInt(key, 0));
        const std::string save = world->prefs().GetString(Game::SaveDatasManager::GameSaveKey);
        world.reset();
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        world->prefs().SetString(Game::SaveDatasManager::GameSaveKey, save);
        Launch(keys);
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    App::TutorialAutoplay autoplay;
    Game::FTUEManager* ftue = nullptr;
    Game::EconomyManager* wallet = nullptr;
};

}  // namespace TestSupport
