// The same world built from the same seed and stepped with the same frames
// ends in bit-identical state: walking agents, tweens and path followers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"

namespace {

// Sends its agent to a new random point whenever it arrives, with the
// workers' walking rule.
class Wanderer : public Engine::Component {
public:
    // The draws come from the world's shared generator, so a walker's next numbers depend on the
    // seed and on the order in which the walkers arrive and update. One reordered update changes
    // the paths that follow.
    void Update() override {
        auto* agent = GetComponent<Engine::NavAgent>();
        if (agent->remainingDistance() > 0.0f) return;
        Engine::Random& random = world().random();
        // Braces evaluate left to right, so x takes the earlier draw and z the later one;
        // constructor parentheses would leave that order to the compiler.
        const Engine::Vector3 to{random.Range(-20.0f, 20.0f), 0.0f, random.Range(-20.0f, 20.0f)};
        const float distance = Engine::Vector3::Distance(transform().position(), to);
        const float walkTime = random.Range(1.0f, 3.0f);
        // For 20 units in a drawn time of 2, the speed is 20 / 2 + 1.5 = 11.5 and the acceleration
        // 10 * 20 / 2 = 100.
        agent->SetSpeed(distance / walkTime + 1.5f);
        agent->SetAcceleration(10.0f * distance / walkTime);
        agent->SetDestination(to);
    }
};

std::vector<std::uint32_t> Simulate(int seed) {
    Engine::Testing::TestWorld world;
    // Seeding comes before the first object, since the box targets and car speeds draw from the
    // same generator as the walkers.
    world.random().InitState(seed);
    std::vector<Engine::Transform*> tracked;
    for (int i = 0; i < 40; ++i) {
        auto& walker = world.CreateGameObject("Walker");
        walker.AddComponent<Engine::NavAgent>();
        walker.AddComponent<Wanderer>();
        tracked.push_back(&walker.transform());
    }
    for (int i = 0; i < 20; ++i) {
        auto& box = world.CreateGameObject("Box");
        const Engine::Vector3 to{world.random().Range(-5.0f, 5.0f), world.random().Range(0.0f, 3.0f), 0.0f};
        // Endless loops keep the boxes in motion to the last frame, so the snapshot catches them
        // mid-tween rather than at rest.
        Engine::Tweens::DOMove(box.transform(), to, world.random().Range(0.3f, 1.5f))
            .SetEase(Engine::Ease::OutBack)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        tracked.push_back(&box.transform());
    }
    auto& track = world.CreateGameObject("Track");
    auto& path = track.AddComponent<Engine::SplinePath>(
        std::vector<Engine::Vector3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 7}, {0, 0, 7}}, true);
    for (int i = 0; i < 5; ++i) {
        auto& car = world.CreateGameObject("Car");
        auto& follower = car.AddComponent<Engine::SplineFollower>();
        follower.SetPath(&path);
        follower.SetSpeed(world.random().Range(1.0f, 6.0f));
        tracked.push_back(&car.transform());
    }
    world.Advance(20.0f);

    // 40 walkers, 20 boxes and 5 cars give 65 * 3 = 195 words. Comparing bits rather than floats
    // tells 0.0 from -0.0 and lets identical NaNs match.
    std::vector<std::uint32_t> bits;
    for (Engine::Transform* t : tracked) {
        const Engine::Vector3 p = t->position();
        for (float v : {p.x, p.y, p.z}) {
            std::uint32_t b = 0;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

TEST(Determinism, SameSeedAndFramesGiveBitIdenticalState) {
    const auto first = Simulate(1234);
    EXPECT_EQ(first, Simulate(1234));
    EXPECT_NE(first, Simulate(4321)) << "the seed must matter, or the test proves nothing";
}

}  // namespace
