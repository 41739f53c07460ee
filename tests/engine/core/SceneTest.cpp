/*
 * Checks how a world swaps scenes: at once between frames, in steps for an async load, and at the
 * end of the frame when asked from inside one. The fixture registers scenes 0 and 1 with builders
 * that note their index in builds and make one object carrying a Tracker. The trackers write their
 * hooks to the shared log, from which a test reads the order of Start and OnDestroy after loading
 * scenes and stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using Engine::Testing::TestWorld;

struct Tracker : Component {
    explicit Tracker(std::vector<std::string>* log) : log(log) {}
    std::vector<std::string>* log;
    void Start() override { log->push_back(name() + ".Start"); }
    void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        for (int index : {0, 1}) {
            world.RegisterScene(index, "Scene" + std::to_string(index), [this, index](Engine::Scene& scene) {
                builds.push_back(index);
                scene.CreateGameObject("Obj" + std::to_string(index)).AddComponent<Tracker>(&log);
            });
        }
    }
    // Declared before world so that it is destroyed after it: trackers hold a plain pointer to
    // this vector and may still write while the world goes.
    std::vector<std::string> log;
    std::vector<int> builds;
    TestWorld world;
};

TEST_F(Scenes, PersistentObjectSurvivesALoadWhileTheOldSceneIsDestroyed) {
    world.LoadScene(0);
    GameObject& keeper = world.CreateGameObject("Keeper");
    keeper.AddComponent<Tracker>(&log);
    GameObject& keeperChild = world.CreateGameObject("KeeperChild", &keeper.transform());
    world.DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, so it can be checked after the load, where a
    // plain reference would dangle.
    Ref<GameObject> old(world.activeScene().GetRootGameObjects().front());
    world.StepFrame();

    world.LoadScene(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    EXPECT_EQ(world.activeScene().name(), "Scene1");
    EXPECT_EQ(&keeper.scene(), &world.persistentScene());
    EXPECT_EQ(&keeperChild.scene(), &world.persistentScene());
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("KeeperChild"), nullptr);
    EXPECT_NE(world.Find("Obj1"), nullptr);
    // Obj1 exists by now but has not started: its Start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Obj0.Start", "Keeper.Start", "Obj0.OnDestroy"}));
    world.StepFrame();
    EXPECT_EQ(log.back(), "Obj1.Start");
}

TEST_F(Scenes, AsyncLoadReportsProgressAndSwitchesOnCompletion) {
    world.LoadScene(0);
    auto op = world.LoadSceneAsync(1);
    int completions = 0;
    auto sub = op->completed.Subscribe([&] { ++completions; });
    // Holds the load at 0.9, with scene 0 still active, until activation is allowed again; the
    // switch then comes with the next frame.
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held while activation is not allowed";
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
    op->SetAllowSceneActivation(true);
    world.StepFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    EXPECT_EQ(builds, (std::vector<int>{0, 1}));
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAtItsEnd) {
    world.LoadScene(0);
    struct Loader : Component {
        bool seenNewScene = false;
        void Update() override { world().LoadScene(1); }
        void LateUpdate() override { seenNewScene = world().activeScene().buildIndex() == 1; }
    };
    GameObject& host = world.CreateGameObject("Host");
    // Moves the host out of the scene being replaced, so that loader is still alive when it is
    // read after the frame.
    world.DontDestroyOnLoad(host);
    auto& loader = host.AddComponent<Loader>();
    world.StepFrame();
    // Update asked for the load, yet LateUpdate of the same frame still saw scene 0.
    EXPECT_FALSE(loader.seenNewScene);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
}

TEST_F(Scenes, UnknownIndicesAndBadArgumentsThrow) {
    EXPECT_THROW(world.LoadScene(7), std::invalid_argument);
    EXPECT_THROW(world.LoadSceneAsync(-1), std::invalid_argument);
    EXPECT_THROW(world.RegisterScene(2, "Empty", nullptr), std::invalid_argument);
    EXPECT_THROW(world.CreateGameObject("x").SetLayer(32), std::invalid_argument);
    EXPECT_THROW(world.Step(-1.0f), std::invalid_argument);
}

}  // namespace
