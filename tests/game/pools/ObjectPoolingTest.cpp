// Ring pools by tag: the real scene's pools and small hand-made ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/pools/IPooledObjects.h"
#include "game/core/pools/ObjectPooling.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

TEST(ObjectPoolingSceneTest, EveryTagTheGameSpawnsIsPooledAndARingOfThreeComesRound) {
    auto world = TestSupport::LaunchRestaurant();
    ObjectPooling* pooling = ObjectPooling::Instance;
    ASSERT_NE(pooling, nullptr);
    // The game asks for these effects by string, so a tag missing from the scene's pools would
    // only show up when it is spawned; checking them here finds it earlier.
    for (const char* tag : {"RewardCountText", "rating", "MoneyEffect", "PoofEffectFoodDestroy", "ConfettiEffectSeats",
                            "ConfettiEffectPackingTable", "ConfettiFoodProductionMachine"}) {
        EXPECT_TRUE(pooling->poolDictionary.contains(tag)) << tag;
    }

    // The packing-table confetti has a ring of three.
    std::vector<Engine::GameObject*> spawned;
    // Fills the ring exactly once, so that the next spawn has to start over at the first object.
    for (int i = 0; i < 3; ++i) {
        spawned.push_back(pooling->SpawnFromPool("ConfettiEffectPackingTable", {float(i), 0, 0}, Quaternion::identity()));
        ASSERT_NE(spawned.back(), nullptr);
    }
    EXPECT_NE(spawned[0], spawned[1]);
    EXPECT_NE(spawned[1], spawned[2]);
    // A caller attaches the first to a hired worker and scales it.
    Engine::GameObject& worker = world->CreateGameObject("Worker");
    spawned[0]->transform().SetParent(&worker.transform());
    spawned[0]->transform().SetLocalScale({2, 2, 2});

    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    // The fourth spawn is index 3 in a ring of three, which comes round to index 0. There is no
    // return call: the oldest object is taken over even if someone is still using it.
    Engine::GameObject* fourth = pooling->SpawnFromPool("ConfettiEffectPackingTable", {5, 1, -3}, turned);
    EXPECT_EQ(fourth, spawned[0]);  // still showing, taken over in place
    EXPECT_TRUE(fourth->activeInHierarchy());
    // The position is set in world space, so it is right although the object still hangs under the
    // worker.
    EXPECT_EQ(fourth->transform().position(), (Vector3{5, 1, -3}));
    EXPECT_LT(Quaternion::Angle(fourth->transform().rotation(), turned), 0.01f);
    // Spawning sets position and rotation but leaves parent and scale as the last user had them. A
    // caller that needs other values must set them itself.
    EXPECT_EQ(fourth->transform().parent(), &worker.transform());
    EXPECT_EQ(fourth->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST(ObjectPoolingSceneTest, AnUnknownTagLogsTheLineAndTheCallerGoesOn) {
    auto world = TestSupport::LaunchRestaurant();
    Engine::Testing::LogCapture log;
    EXPECT_EQ(ObjectPooling::Instance->SpawnFromPool("Sparkles", {}, Quaternion::identity()), nullptr);
    // The tag is joined into the message without spaces, and the spelling is part of what is
    // compared, so a change to the log text has to be made here too.
    EXPECT_TRUE(log.Contains("Pool with tagSparklesDoes'nt exists"));
    // Tags are exact.
    EXPECT_EQ(ObjectPooling::Instance->SpawnFromPool("ratinG", {}, Quaternion::identity()), nullptr);
    // A frame is run after the failed spawns to show that the scene carries on.
    world->StepFrame();
}

// Counts enables and reuse notices.
class Watched final : public Engine::Component, public IPooledObjects {
public:
    Watched() = default;
    // Copies only the base part, so the counters of a cloned object start at 0 instead of taking
    // over the template's values. Declaring this constructor removes the implicit default one,
    // hence the line above.
    Watched(const Watched& other) : Component(other) {}
    int enables = 0;
    int spawns = 0;
    void OnEnable() override { ++enables; }
    void onObjectSpawn() override { ++spawns; }
};

class ObjectPoolingTest : public ::testing::Test {
protected:
    Engine::Testing::TestWorld world;
    // The template is hidden before the counter is added, so its copies start hidden and the first
    // enable they count comes from a spawn.
    Engine::GameObject& MakeTemplate(const char* name) {
        Engine::GameObject& prefab = world.CreateGameObject(name);
        prefab.SetActive(false);
        prefab.AddComponent<Watched>();
        return prefab;
    }
};

TEST_F(ObjectPoolingTest, BrokenEntriesAreReportedAndTheOtherPoolsStillMade) {
    Engine::Testing::LogCapture log;
    Engine::GameObject& prefab = MakeTemplate("Label");
    auto& pooling = world.CreateGameObject("Pools").AddComponent<ObjectPooling>();
    // Five entries, three of them faulty: a repeated tag, a size of 0 and a missing template. The
    // list is filled after the component is added, and the pools are made during the frame that
    // follows.
    pooling.pools = {{"a", &prefab, 2}, {"a", &prefab, 5}, {"zero", &prefab, 0}, {"none", nullptr, 3}, {"b", &prefab, 1}};
    world.StepFrame();
    ASSERT_EQ(pooling.poolDictionary.size(), 3u);
    EXPECT_EQ(pooling.poolDictionary.at("a").objects.size(), 2u);  // the first entry holds
    // A size of 0 is reported but raised to 1, so the tag can still be spawned. That is why there
    // are three errors and yet three pools.
    EXPECT_EQ(pooling.poolDictionary.at("zero").objects.size(), 1u);
    EXPECT_EQ(pooling.poolDictionary.at("b").objects.size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    // Copies wait hidden at the scene root.
    Engine::GameObject& copy = *pooling.poolDictionary.at("a").objects[0];
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), nullptr);
}

TEST_F(ObjectPoolingTest, ReusingAnActiveObjectDoesNotEnableItAgainButTellsItsHook) {
    Engine::GameObject& prefab = MakeTemplate("Label");
    auto& pooling = world.CreateGameObject("Pools").AddComponent<ObjectPooling>();
    // With a ring of one, each spawn gets the same object, which makes reuse easy to follow.
    pooling.pools = {{"label", &prefab, 1}};
    world.StepFrame();
    Engine::GameObject* first = pooling.SpawnFromPool("label", {}, Quaternion::identity());
    Engine::GameObject* again = pooling.SpawnFromPool("label", {1, 0, 0}, Quaternion::identity());
    ASSERT_EQ(first, again);
    auto* watched = first->GetComponent<Watched>();
    // The second spawn finds the object active already, so OnEnable does not run again. The spawn
    // hook runs both times, so anything that must restart on each spawn belongs in the hook.
    EXPECT_EQ(watched->enables, 1);
    EXPECT_EQ(watched->spawns, 2);

    // Hidden by its own animation, the next spawn enables it again.
    first->SetActive(false);
    pooling.SpawnFromPool("label", {}, Quaternion::identity());
    EXPECT_EQ(watched->enables, 2);

    // A copy someone destroyed is replaced, so the ring keeps serving.
    world.Destroy(*first);
    // The destroyed object goes at the end of this frame and its component with it, so neither
    // first nor watched may be used from here on.
    world.StepFrame();
    Engine::GameObject* replaced = pooling.SpawnFromPool("label", {2, 0, 0}, Quaternion::identity());
    // The ring must notice that its object is gone and make a new one, already shown and placed,
    // instead of returning null or a dead pointer.
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(replaced->activeSelf());
    EXPECT_EQ(replaced->transform().position(), (Vector3{2, 0, 0}));
}

}  // namespace
}  // namespace Game
