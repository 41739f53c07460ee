/*
 * Exercises Physics through a TestWorld: raycasts, the snapshot that answers the same rays, the
 * world volumes of colliders, and trigger events. Raycasts and volumes answer at once from the
 * current state of the objects, while contacts are found when the world is stepped. The tests
 * therefore place objects, step a known number of frames and compare what the TriggerLog
 * components heard, including its order and frame.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/RaySnapshot.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

// Records what a handler hears as two parallel lists, one name and one frame number per event. The
// name is copied into the text, so the log stays readable after the other object has been
// destroyed.
struct TriggerLog final : Component, ITriggerHandler {
    std::vector<std::string> events;
    std::vector<std::int64_t> frames;
    void OnTriggerEnter(Collider& other) override { Note("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { Note("exit " + other.gameObject().name()); }
    void Note(std::string what) {
        events.push_back(std::move(what));
        frames.push_back(world().time().frameCount());
    }
};

struct MoveAlongX final : Component {
    float speed = 0.0f;
    void Update() override { transform().Translate({speed * world().time().deltaTime(), 0, 0}); }
};

class PhysicsTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    // Declared after `world`, because its initialiser needs the world to be built already.
    Physics& physics = world.GetSystem<Physics>();

    // `size` is the full edge length, so the default box at z = 5 spans 4.5 to 5.5. The world owns
    // the object; the reference is good until it is destroyed.
    GameObject& Box(const char* name, Vector3 position, Vector3 size = {1, 1, 1}, int layer = 0) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>(Vector3{}, size);
        return o;
    }
    // Turns a miss into "none", which lets a table of cases hold a plain string for hits and
    // misses alike.
    std::string HitName(const Ray& ray, float maxDistance = Physics::kInfinity,
                        std::uint32_t mask = Physics::kAllLayers) {
        auto hit = physics.Raycast(ray, maxDistance, mask);
        return hit ? hit->collider->gameObject().name() : "none";
    }
};

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderWithinDistanceOnTheMaskedLayers) {
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 10}, {1, 1, 1}, 8);
    GameObject& ball = world.CreateGameObject("ball");
    ball.transform().SetPosition({0, 0, 20});
    ball.AddComponent<SphereCollider>(Vector3{}, 1.0f);

    // Along this ray "near" spans z 4.5..5.5, "far" 9.5..10.5 and the ball 19..21. A limit of 4.4
    // therefore falls short, while 4.5 still counts as a hit. A ray that starts inside a collider
    // passes over that collider, unlike Bounds::IntersectRay, which gives 0 from inside.
    const Ray forward({0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        // Bit n stands for layer n, so 1u << 8 lets through "far" on layer 8 and leaves out "near"
        // on layer 0.
        std::uint32_t mask;
        std::string expected;
    } cases[] = {
        {"nearest of three", forward, Physics::kInfinity, Physics::kAllLayers, "near"},
        {"short ray stops before", forward, 4.4f, Physics::kAllLayers, "none"},
        {"reaches exactly the face", forward, 4.5f, Physics::kAllLayers, "near"},
        {"mask skips layer 0", forward, Physics::kInfinity, 1u << 8, "far"},
        {"mask with no layer", forward, Physics::kInfinity, 0u, "none"},
        {"from inside near: the next one", Ray({0, 0, 5}, {0, 0, 1}), Physics::kInfinity, Physics::kAllLayers, "far"},
        {"from inside the ball: nothing beyond", Ray({0, 0, 20}, {0, 0, 1}), Physics::kInfinity, Physics::kAllLayers,
         "none"},
        {"backwards from the ball", Ray({0, 0, 30}, {0, 0, -1}), Physics::kInfinity, Physics::kAllLayers, "ball"},
    };
    // A snapshot of the colliders answers every ray as the live raycast does.
    RaySnapshot snapshot;
    // Taken after the last collider is placed. Nothing moves from here on, so live and kept
    // answers can be compared for exact equality.
    snapshot.Take(physics);
    for (const auto& c : cases) {
        EXPECT_EQ(HitName(c.ray, c.maxDistance, c.mask), c.expected) << c.what;
        const auto live = physics.Raycast(c.ray, c.maxDistance, c.mask);
        const auto kept = snapshot.Raycast(c.ray, c.maxDistance, c.mask);
        // Both must agree on hit or miss before either is dereferenced; when both miss there is
        // nothing more to compare.
        ASSERT_EQ(live.has_value(), kept.has_value()) << c.what;
        if (!live) continue;
        EXPECT_EQ(kept->collider, live->collider) << c.what;
        EXPECT_EQ(kept->distance, live->distance) << c.what;
        EXPECT_EQ(kept->normal, live->normal) << c.what;
    }

    const auto hit = physics.Raycast(Ray({0, 0, 30}, {0, 0, -1}));
    ASSERT_TRUE(hit);
    // From z = 30 back to the surface of the ball at 20 + 1 = 21. The normal points back towards
    // the start of the ray.
    EXPECT_FLOAT_EQ(hit->distance, 9.0f);
    EXPECT_EQ(hit->point, (Vector3{0, 0, 21}));
    EXPECT_EQ(hit->normal, (Vector3{0, 0, 1}));
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotHitAndWorldVolumesFollowTheTransform) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    auto& box = child.AddComponent<BoxCollider>(Vector3{}, Vector3{1, 1, 1});

    const Bounds b = box.bounds();
    // The parent's scale doubles the local offset, so the box sits 2 away from the parent, in the
    // direction the parent is turned.
    EXPECT_NEAR(Vector3::Distance(b.center, parent.transform().TransformPoint({0, 0, 1})), 0.0f, 1e-5f);
    // Half of size 1 times scale 2. A box drawn around the turned shape would reach about 1.41
    // instead.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);  // scaled, not turned by the 45 degrees
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);

    const Ray down(b.center + Vector3{0, 10, 0}, {0, -1, 0});
    EXPECT_EQ(HitName(down), "child");
    box.SetEnabled(false);
    EXPECT_EQ(HitName(down), "none");
    box.SetEnabled(true);
    // The collider's own enabled flag stays on here; an inactive parent is enough to hide it from
    // rays.
    parent.SetActive(false);
    EXPECT_EQ(HitName(down), "none");
    parent.SetActive(true);
    EXPECT_EQ(HitName(down), "child");
}

// A box's world volume is kept between reads; every change on its chain
// (its own centre and size, any parent's pose, a new parent) shows at once.
TEST_F(PhysicsTest, WorldVolumesFollowEveryChangeOnTheParentChain) {
    GameObject& top = world.CreateGameObject("top");
    GameObject& middle = world.CreateGameObject("middle", &top.transform());
    GameObject& child = world.CreateGameObject("child", &middle.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    auto& box = child.AddComponent<BoxCollider>(Vector3{}, Vector3{1, 1, 1});
    // Works the volume out afresh from the transform and compares it exactly with what the
    // collider returns, so a kept value that missed a change fails at the named step.
    const auto expectAt = [&](const char* step) {
        const Bounds b = box.bounds();
        const Transform& t = child.transform();
        const Bounds fresh(t.TransformPoint(box.center()), Vector3::Scale(box.size(), t.lossyScale()));
        EXPECT_EQ(b.center, fresh.center) << step;
        EXPECT_EQ(b.extents, fresh.extents) << step;
    };
    expectAt("made");
    top.transform().SetPosition({5, 0, 0});
    expectAt("top moved");
    middle.transform().SetLocalScale({2, 2, 2});
    expectAt("middle scaled");
    // Swings the centre around `top`, while the extents keep following size and scale only.
    top.transform().Rotate({0, 90, 0});
    expectAt("top turned");
    box.SetCenter({0, 1, 0});
    box.SetSize({3, 1, 1});
    expectAt("box changed");
    GameObject& elsewhere = world.CreateGameObject("elsewhere");
    elsewhere.transform().SetPosition({-20, 0, 0});
    child.transform().SetParent(&elsewhere.transform(), false);
    expectAt("new parent");
    GameObject& copy = world.Instantiate(child, Vector3{40, 0, 0}, Quaternion::identity());
    const Bounds copied = copy.GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(copied.center, copy.transform().TransformPoint(box.center())) << "a copy has its own volume";
    // Reading the copy's volume must not have disturbed the one kept for the original.
    expectAt("after the copy");
}

TEST_F(PhysicsTest, TriggerEnterAndExitOncePerCrossingForAMovingCollider) {
    GameObject& door = Box("door", {5, 0, 0}, {2, 2, 2});
    door.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& doorLog = door.AddComponent<TriggerLog>();

    // This collider is no trigger, yet its log fills as well: one trigger in a pair is enough for
    // both sides to hear of it.
    GameObject& customer = world.CreateGameObject("customer");
    customer.AddComponent<SphereCollider>(Vector3{}, 0.5f);
    auto& customerLog = customer.AddComponent<TriggerLog>();
    customer.AddComponent<MoveAlongX>().speed = 6.0f;  // 0.1 per frame

    // At 0.1 per frame, 2 s are 120 frames and end near x = 12, well past the door, so that both
    // crossings fall inside the run.
    world.Advance(2.0f);  // overlaps while x is in 3.5 .. 6.5
    EXPECT_EQ(doorLog.events, (std::vector<std::string>{"enter customer", "exit customer"}));
    EXPECT_EQ(customerLog.events, (std::vector<std::string>{"enter door", "exit door"}));
    // Checked once a frame, after time advances: the frame after the Update that moved
    // it to x = 3.5 (the 35th, give or take float rounding of 0.1 steps), and likewise out.
    ASSERT_EQ(doorLog.frames.size(), 2u);
    EXPECT_GE(doorLog.frames[0], 36);
    EXPECT_LE(doorLog.frames[0], 37);
    // Leaving follows the same sum: x = 6.5 comes after 65 moves and is noticed in frame 66, or 67
    // with rounding.
    EXPECT_GE(doorLog.frames[1], 66);
    EXPECT_LE(doorLog.frames[1], 67);
    EXPECT_EQ(customerLog.frames, doorLog.frames);
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactsAndOnAgainReEnters) {
    GameObject& detector = Box("detector", {0, 0, 0}, {2, 2, 2});
    auto& volume = *detector.GetComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    auto& log = detector.AddComponent<TriggerLog>();
    GameObject& item = Box("burger", {0, 0, 0}, {0.5f, 0.5f, 0.5f});

    world.StepFrame();
    volume.SetEnabled(false);
    world.StepFrame();
    volume.SetEnabled(true);
    world.StepFrame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter burger", "exit burger", "enter burger"}));
    // One frame for each switch: a change made between two steps is noticed in the very next one.
    EXPECT_EQ(log.frames, (std::vector<std::int64_t>{1, 2, 3}));

    // a destroyed partner ends the contact quietly; nothing is left to name
    world.Destroy(item);
    world.StepFrames(2);
    // Still the three events from before, so the destroyed item brought no exit.
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_TRUE(physics.liveColliders().size() == 1u);
}

TEST_F(PhysicsTest, ContactsAreFoundWhereverTheBoxesLieAndHeardInTheOrderTheCollidersCameAlive) {
    GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<TriggerLog>();
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 size;
        // The zone spans -1..1 on x. A box of size 2 at x = 2 starts at exactly 1 and meets it,
        // while at 2.01 it starts at 1.01 and does not. Shared faces count as contact, on the left
        // side too.
        bool meets;
    };
    // An infinite size gives a box without ends along x, which therefore reaches the zone from its
    // centre at x = 30.
    const float endless = std::numeric_limits<float>::infinity();
    // Listed right to left along x, so an order by position is not the order heard.
    const Case cases[] = {
        {"far off along x", {40, 0, 0}, {2, 2, 2}, false},
        {"endless along x", {30, 0, 0}, {endless, 1, 1}, true},
        {"just apart", {2.01f, 0, 0}, {2, 2, 2}, false},
        {"touching on the right", {2, 0, 0}, {2, 2, 2}, true},
        {"beside in another row", {0.5f, 5, 0}, {2, 2, 2}, false},
        {"inside", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        {"touching on the left", {-1.5f, 0, 0}, {1, 1, 1}, true},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Box(c.name, c.position, c.size);
        // Boxes are made in table order, so the expected events follow the order of creation and
        // not of position.
        if (c.meets) expected.push_back(std::string("enter ") + c.name);
    }
    // A second trigger far out (above the endless box), met by one on its left
    // edge: both hear it once.
    GameObject& far = Box("far zone", {1.0e6f, 10, 0}, {2, 2, 2});
    far.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& farLog = far.AddComponent<TriggerLog>();
    // Its right face and the left face of the far zone both lie at x = 999999. Floats near a
    // million are 0.0625 apart, so these whole numbers are exact and the faces truly touch.
    GameObject& visitor = Box("far visitor", {1.0e6f - 2.0f, 10, 0}, {2, 2, 2});
    visitor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& visitorLog = visitor.AddComponent<TriggerLog>();

    // The second frame shows that a contact that goes on is not announced again.
    world.StepFrames(2);
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(farLog.events, (std::vector<std::string>{"enter far visitor"}));
    EXPECT_EQ(visitorLog.events, (std::vector<std::string>{"enter far zone"}));
}

TEST_F(PhysicsTest, TwoTriggersMeetOnceAndAHandlerMayDestroyDuringTheCall) {
    struct Eater final : Component, ITriggerHandler {
        // Points to a counter outside the component, so it can be read after the object is gone.
        // It has to be set before the first contact, because the handler dereferences it
        // unchecked.
        int* calls = nullptr;
        bool eats = false;
        void OnTriggerEnter(Collider& other) override {
            ++*calls;
            if (eats) world().Destroy(other.gameObject());
        }
    };
    int aCalls = 0;
    int bCalls = 0;
    GameObject& a = Box("a", {0, 0, 0});
    a.GetComponent<BoxCollider>()->SetIsTrigger(true);
    // `a` was made first, so its handler is called first and destroys `b` before `b` is told of
    // the contact.
    auto& eater = a.AddComponent<Eater>();
    eater.calls = &aCalls;
    eater.eats = true;
    GameObject& b = Box("b", {0.5f, 0, 0});
    b.GetComponent<BoxCollider>()->SetIsTrigger(true);
    b.AddComponent<Eater>().calls = &bCalls;
    // Taken while `b` is alive; it tests false once the object has been destroyed, where the plain
    // reference could no longer be used.
    Ref<GameObject> eaten(&b);

    world.StepFrames(3);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);  // already on its way out when its turn came
    EXPECT_FALSE(eaten);
    EXPECT_EQ(physics.liveColliders().size(), 1u);
}

}  // namespace
}  // namespace Engine
