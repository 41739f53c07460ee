/*
 * Checks how a stack of trash pieces gets its food prop and stink effects, how the prop is removed
 * again, and how a spawner copies its own prop at a point. The stack tests build a StackScene,
 * call the stack directly, then look for what appeared by name prefix among the transform
 * children. The stack's own reference to the prop is compared with what the search found, so the
 * two must agree. The spawner test needs no registry and builds a smaller world of its own.
 */
#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/TrashCrumbledSpawner.h"
#include "game/customers/TrashStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A registry with one prop template per food type 0 to 6 (named after its
// type) and a stink template, and a stack of pieces 0.3 apart.
struct StackScene {
    // The templates sit under an inactive holder, so a template is itself inactive in the
    // hierarchy and only a copy placed elsewhere can pass the active checks. The stack stands away
    // from the origin so that mixing up local and world positions would show: piece 1 is at local
    // height 0.3 and world height 1.3.
    explicit StackScene(int pieces) {
        world.Build([&] {
            GameObject& holder = world.CreateGameObject("Templates");
            holder.SetActive(false);
            auto& registry = world.CreateGameObject("GameCore").AddComponent<GlobalVariablesContainer>();
            // The position in foodTrash is the food type, so the templates have to be added in
            // ascending order without gaps.
            for (int type = 0; type <= 6; ++type)
                registry.foodTrash.emplace_back(world.CreateGameObject("Prop" + std::to_string(type), &holder.transform()));
            registry.trashStinkEffect = world.CreateGameObject("Stink", &holder.transform());
            GameObject& object = world.CreateGameObject(TrashStack::ObjectName);
            object.transform().SetPosition({2.0f, 1.0f, 3.0f});
            stack = &object.AddComponent<TrashStack>();
            for (int i = 0; i < pieces; ++i) {
                GameObject& piece = world.CreateGameObject("Piece" + std::to_string(i), &object.transform());
                piece.transform().SetLocalPosition({0.0f, 0.3f * static_cast<float>(i), 0.0f});
                stack->trashInThisStack.emplace_back(piece);
            }
        });
        world.StepFrame();
    }

    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that still finds a copy whose name has something appended. Pieces are children of the
    // stack too, but "Piece" does not start with "Prop".
    std::vector<GameObject*> Named(const std::string& prefix) const {
        std::vector<GameObject*> found;
        for (Engine::Transform* child : stack->transform().children())
            if (child->gameObject().name().rfind(prefix, 0) == 0) found.push_back(&child->gameObject());
        return found;
    }
    // Stinks hang one level deeper than the prop, under the individual pieces, so they are
    // collected piece by piece.
    std::vector<GameObject*> Stinks() const {
        std::vector<GameObject*> found;
        for (const auto& piece : stack->trashInThisStack)
            for (Engine::Transform* child : piece->transform().children())
                if (child->gameObject().name().rfind("Stink", 0) == 0) found.push_back(&child->gameObject());
        return found;
    }

    Engine::Testing::TestWorld world;
    TrashStack* stack = nullptr;
};

// The types cover both ends of the template list: 0 and 6 have a prop, while 7 and -1 lie just
// outside it. A missing prop must not stop the stinks from appearing.
TEST(TrashStack, AFoodPropAtTheFirstPieceAndAStinkAboveEveryPiece) {
    struct Case {
        std::int32_t firstType;
        int pieces;
        const char* prop;  // null: none
    };
    // Burger, fries and pizza eaten: the burger's prop; a drink first: none.
    for (const Case& c : {Case{0, 3, "Prop0"}, Case{6, 1, "Prop6"}, Case{7, 2, nullptr}, Case{9, 1, nullptr},
                          Case{-1, 1, nullptr}}) {
        SCOPED_TRACE(c.firstType);
        StackScene scene(c.pieces);
        scene.stack->InstantiateStinkEffectOnTrash(c.firstType);

        const auto props = scene.Named("Prop");
        if (c.prop) {
            ASSERT_EQ(props.size(), 1u);
            EXPECT_EQ(props[0]->name().rfind(c.prop, 0), 0u);
            EXPECT_TRUE(props[0]->activeInHierarchy());
            EXPECT_EQ(props[0], scene.stack->trashCrumbled.Get());
            const Vector3 first = scene.stack->trashInThisStack[0]->transform().position();
            EXPECT_FLOAT_EQ(Vector3::Distance(props[0]->transform().position(), first), 0.0f);
        } else {
            EXPECT_TRUE(props.empty());
            EXPECT_FALSE(scene.stack->trashCrumbled);
        }
        const auto stinks = scene.Stinks();
        ASSERT_EQ(stinks.size(), static_cast<std::size_t>(c.pieces));
        for (GameObject* stink : stinks) {
            // The offset is measured in world space from the stink's own parent: piece 1 at height
            // 1.3 has its stink at 1.8.
            const Vector3 piece = stink->transform().parent()->position();
            EXPECT_FLOAT_EQ(Vector3::Distance(stink->transform().position(), piece + Vector3{0.0f, 0.5f, 0.0f}), 0.0f);
            EXPECT_TRUE(stink->activeInHierarchy());
        }
    }
}

TEST(TrashStack, RemovingThePropTwiceDoesNothingTheSecondTime) {
    StackScene scene(2);
    scene.stack->InstantiateStinkEffectOnTrash(1);
    scene.stack->DestroyTrash();
    // Looking one frame later accepts a removal that takes effect at once as well as one that
    // waits for the end of the frame.
    scene.world.StepFrame();
    EXPECT_TRUE(scene.Named("Prop").empty());
    EXPECT_FALSE(scene.stack->trashCrumbled);
    scene.stack->DestroyTrash();
    scene.world.StepFrame();
    EXPECT_EQ(scene.Stinks().size(), 2u) << "the stink stays with the pieces";
}

TEST(TrashCrumbledSpawner, CopiesItsPropAtThePointAsItsChild) {
    Engine::Testing::TestWorld world;
    TrashCrumbledSpawner* spawner = nullptr;
    GameObject* point = nullptr;
    world.Build([&] {
        spawner = &world.CreateGameObject("Spawner").AddComponent<TrashCrumbledSpawner>();
        spawner->trashObject = world.CreateGameObject("Crumbs");
        point = &world.CreateGameObject("Point");
        point->transform().SetPosition({1.0f, 0.0f, -2.0f});
        // The turn of 90 degrees differs from the spawner's default rotation, so the copy must
        // take the point's rotation as well as its position.
        point->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    });
    GameObject* copy = spawner->SpawnTrashObject(point->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &spawner->transform());
    EXPECT_FLOAT_EQ(Vector3::Distance(copy->transform().position(), point->transform().position()), 0.0f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The capture starts only now, so the single expected error belongs to the call with no prop
    // set.
    Engine::Testing::LogCapture logs;
    spawner->trashObject = nullptr;
    EXPECT_EQ(spawner->SpawnTrashObject(point->transform()), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace Game
