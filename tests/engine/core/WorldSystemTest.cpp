/*
 * Checks when a world calls its systems within a frame, what happens to one that throws, and how
 * long systems live. A system names its phases in a bit mask; GetSystem makes the world's one
 * instance of a type when it is first asked, while FindSystem merely looks. Probe and AllPhases
 * append names to a shared trace, so a whole frame can be compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/RoutineWaits.h"

namespace {

using Engine::FramePhase;
using Engine::PhaseBit;

// A global, because the world builds these types here without a log argument. It has to point at a
// live vector before a frame is stepped with Probe or AllPhases in the world.
std::vector<std::string>* trace = nullptr;

struct Probe : Engine::Component {
    void Start() override { trace->push_back("Start"); }
    void Update() override {
        trace->push_back("Update");
        // Starts the routine in the first frame alone, so the second frame shows both of its
        // resumptions.
        if (world().time().frameCount() == 1) StartRoutine(Resume());
    }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
    Engine::Routine Resume() {
        // Resumes in the next frame, after its AfterUpdate phase and before Tweens; the wait below
        // then lasts until LateUpdate is over, just before the EndOfFrame phase.
        co_await Engine::NextFrame();
        trace->push_back("Routine");
        co_await Engine::EndOfFrame();
        trace->push_back("EndOfFrameWait");
    }
};

struct AllPhases : Engine::WorldSystem {
    using WorldSystem::WorldSystem;
    Engine::FramePhaseMask Phases() const override {
        return PhaseBit(FramePhase::AfterTime) | PhaseBit(FramePhase::Input) | PhaseBit(FramePhase::AfterUpdate) |
               PhaseBit(FramePhase::Tweens) | PhaseBit(FramePhase::Animators) | PhaseBit(FramePhase::EndOfFrame);
    }
    void OnFramePhase(FramePhase phase) override {
        // Indexed by the enum's value, so the names must stand in the order of the FramePhase
        // values.
        static const char* names[] = {"AfterTime", "Input", "AfterUpdate", "Tweens", "Animators", "EndOfFrame"};
        trace->push_back(names[static_cast<int>(phase)]);
    }
};

// Leaves Phases at its base version, which asks for no calls.
struct Silent : Engine::WorldSystem {
    using WorldSystem::WorldSystem;
    int calls = 0;
    void OnFramePhase(FramePhase) override { ++calls; }
};

struct Faulty : Engine::WorldSystem {
    using WorldSystem::WorldSystem;
    Engine::FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Tweens); }
    void OnFramePhase(FramePhase) override { throw std::runtime_error("system broke"); }
};

TEST(WorldSystems, RunAtTheirPhasesInFrameOrder) {
    std::vector<std::string> events;
    trace = &events;
    Engine::Testing::TestWorld world;
    auto& system = world.GetSystem<AllPhases>();
    EXPECT_EQ(&world.GetSystem<AllPhases>(), &system) << "one instance per type";
    EXPECT_EQ(world.FindSystem<Silent>(), nullptr);
    world.CreateGameObject("Probe").AddComponent<Probe>();
    world.StepFrames(2);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"AfterTime", "Input", "Start", "Update"}));
    // Nine entries: AfterTime, Input, Start, Update, AfterUpdate, Tweens, Animators, LateUpdate,
    // EndOfFrame. The second frame has ten, as Start is gone and the routine adds two.
    events.erase(events.begin(), events.begin() + 9);  // the first frame
    EXPECT_EQ(events, (std::vector<std::string>{"AfterTime", "Input", "Update", "AfterUpdate", "Routine", "Tweens",
                                                "Animators", "LateUpdate", "EndOfFrameWait", "EndOfFrame"}));
    // The vector dies with this test, so the global must not keep its address.
    trace = nullptr;
}

TEST(WorldSystems, WithoutPhasesAreNeverCalledAndFaultsAreLogged) {
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    auto& silent = world.GetSystem<Silent>();
    world.GetSystem<Faulty>();
    world.StepFrames(3);
    EXPECT_EQ(silent.calls, 0);
    EXPECT_EQ(&silent.world(), &world);
    // One error for each of the three frames: the throw is caught and logged, and the system is
    // called again in the next frame.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "system broke"), 3u);
}

// Systems once found are kept per world: another world does not see them,
// and while the systems go (the last made first) each finds only those left.
struct Late;
struct Early : Engine::WorldSystem {
    using WorldSystem::WorldSystem;
    bool* lateGone = nullptr;
    // Defined below Late, which the body looks up and which is merely declared here.
    ~Early() override;
};
struct Late : Engine::WorldSystem {
    using WorldSystem::WorldSystem;
    bool* earlyThere = nullptr;
    ~Late() override { *earlyThere = world().FindSystem<Early>() != nullptr; }
};
Early::~Early() { *lateGone = world().FindSystem<Late>() == nullptr; }

TEST(WorldSystems, FoundSystemsBelongToTheirWorldAndGoWithIt) {
    // Declared outside the block, as the systems write to them while the world is being destroyed.
    bool lateGone = false, earlyThere = false;
    {
        Engine::Testing::TestWorld world;
        world.GetSystem<Early>().lateGone = &lateGone;
        world.GetSystem<Late>().earlyThere = &earlyThere;
        EXPECT_NE(world.FindSystem<Early>(), nullptr);
        EXPECT_NE(world.FindSystem<Late>(), nullptr);
    }
    EXPECT_TRUE(earlyThere);
    EXPECT_TRUE(lateGone);
    Engine::Testing::TestWorld first;
    Engine::Testing::TestWorld second;
    auto& mine = first.GetSystem<Silent>();
    EXPECT_EQ(second.FindSystem<Silent>(), nullptr);
    EXPECT_NE(&second.GetSystem<Silent>(), &mine);
    EXPECT_EQ(first.FindSystem<Silent>(), &mine);
}

}  // namespace
