#include "game/ftue/OnboardingStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

// Reads the flag in its own Start, created first so it starts first.
class ReadsOnboarding : public Engine::Component {
public:
    bool seen = true;
    void Start() override { seen = FTUEManager::InFTUE(); }
};

// A save manager, the tutorial manager with recording areas, and the stand-in
// last, on a store that outlives the world (a relaunch reads it again).
struct Launch {
    explicit Launch(const std::filesystem::path& store) {
        world.SetPrefs(Engine::Prefs::OpenFile(store));
        AllSaveDatas state;
        state.economyDatas.cash = 0.0;
        state.economyDatas.gems = 10;
        state.seatsSaveData.currentCost = 100.0;
        world.Build([&] {
            reader = &world.CreateGameObject("Reader").AddComponent<ReadsOnboarding>();
            save = &world.CreateGameObject("Save").AddComponent<SaveDatasManager>(world.prefs(), state);
            ftue = &world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
            auto record = [this](std::string what) { return [this, what] { calls.push_back(what); }; };
            ftue->onboardingAreas.unlockNextSeat = [this] {
                calls.push_back("seat");
                // The dining row would store the price it charged.
                save->allSaveDatas.seatsSaveData.currentCost *= 2.0;
            };
            ftue->onboardingAreas.hireDiningPackingWorker = record("packer");
            ftue->onboardingAreas.spawnSupplyInStart = record("packaging");
            ftue->onboardingAreas.hireCleaner = record("cleaner");
            ftue->onboardingAreas.enableHiredCleaners = record("cleaners out");
            world.CreateGameObject("StandIn").AddComponent<OnboardingStandIn>();
        });
        world.StepFrame();
    }

    Engine::Testing::TestWorld world;
    ReadsOnboarding* reader = nullptr;
    SaveDatasManager* save = nullptr;
    FTUEManager* ftue = nullptr;
    std::vector<std::string> calls;
};

TEST(OnboardingStandIn, AFirstStartAppliesWhatTheOnboardingLeavesWithItsRewardBeforeAnyStart) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("onboarding");
    const std::filesystem::path store = folder / "prefs.db";
    {
        Launch first(store);
        EXPECT_FALSE(first.reader->seen) << "no start saw the onboarding running";
        EXPECT_FALSE(first.ftue->inFTUE);
        // The cleaners come out when the sequencer's start applies the onboarding's end.
        EXPECT_EQ(first.calls, (std::vector<std::string>{"seat", "seat", "packer", "packer", "packaging", "cleaner"}));
        EXPECT_EQ(first.save->allSaveDatas.seatsSaveData.currentCost, 100.0) << "the tutorial seats leave the price as it was";
        EXPECT_EQ(first.save->allSaveDatas.economyDatas.cash, 200.0);
        EXPECT_EQ(first.save->allSaveDatas.economyDatas.gems, 15);
        // Saved together, before anything else asks for a save.
        ASSERT_TRUE(first.world.prefs().Flush());
        const auto stored = Engine::Prefs::OpenFile(store);
        EXPECT_EQ(stored->GetInt(FTUEManager::OnBoardFTUEDone), 1);
        AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(stored->GetString(SaveDatasManager::GameSaveKey), state));
        EXPECT_EQ(state.economyDatas.cash, 200.0);
    }
    Launch again(store);
    EXPECT_FALSE(again.reader->seen);
    // The packaging room of a later start waits for the missions tutorial's end.
    EXPECT_TRUE(again.calls.empty()) << "no second onboarding";
    EXPECT_EQ(again.save->allSaveDatas.economyDatas.cash, 200.0) << "no second reward";
    EXPECT_EQ(again.save->allSaveDatas.economyDatas.gems, 15);
    std::filesystem::remove_all(folder);
}

TEST(OnboardingStandIn, TheRealSceneStartsANewGameWithTheFirstMachineAndKiosk) {
    auto world = TestSupport::LaunchRestaurant();
    EXPECT_FALSE(FTUEManager::InFTUE());
    const AllSaveDatas& state = SaveDatasManager::Instance()->allSaveDatas;
    EXPECT_EQ(state.orderMachineDatas.orderMachineUnlockCount, 1);
    EXPECT_EQ(state.foodMachineDatas.unlockedMachinesIndices, std::vector<std::int32_t>{0});
    ASSERT_NE(OrderAndPayMachineManager::Instance(), nullptr);
    EXPECT_TRUE(OrderAndPayMachineManager::Instance()->allOrderAndPayMachines[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(OrderAndPayMachineManager::Instance()->allOrderAndPayMachines[1]->gameObject().activeInHierarchy());
    // The spawner's scene values and the car spawner it sends every other tick to.
    ASSERT_NE(CustomerSpawner::Instance(), nullptr);
    EXPECT_NE(CustomerCarSpawner::Instance(), nullptr);
    EXPECT_FALSE(CustomerSpawner::Instance()->spawnPoints.empty());
    EXPECT_TRUE(CustomerSpawner::Instance()->canSpawnCar) << "the first frame made the first tick, on foot";
}

}  // namespace
}  // namespace Game
