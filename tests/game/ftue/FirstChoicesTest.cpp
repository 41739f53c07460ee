/*
 * Checks two early-game features inside a test world: cleaning a patch of dirt on the floor, and
 * picking a name and a machine from the choice panel. Two fixtures build the objects and wire
 * their references, and each test then acts on them through injected touches, button clicks or
 * direct calls. Time moves only when a test steps frames or advances the world, so waits are
 * checked by looking just before and just after they should end. Results are read back from
 * counters, stored preferences, renderer values and mission fields.
 */
#include "game/ftue/CleanFloorButton.h"
#include "game/ftue/DirtLayer.h"
#include "game/ftue/OptionSelectionForFTUE.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/missions/MachineMissionsModifier.h"
#include "game/missions/ProduceFoodMission.h"

namespace Game {
namespace {

constexpr int DirtLayerIndex = 9;
constexpr int OtherLayerIndex = 10;

// A camera looking straight down at a patch of dirt pieces 2 units apart
// along x, their colliders on the dirt layer; the patch starts disabled, as
// the scene keeps it until the layout is built.
struct PatchWorld {
    // Declared first and so destroyed last; the raw pointers below point at components this world
    // holds.
    Engine::Testing::TestWorld world;
    Engine::Camera* camera = nullptr;
    CleanFloorButton* patch = nullptr;
    std::vector<DirtLayer*> pieces;
    // Counts how often the cleaning-done event fired, so a double continuation shows up as 2.
    int done = 0;

    explicit PatchWorld(int pieceCount) {
        world.GetSystem<Engine::CameraSystem>().SetScreenSize(1000, 1000);
        Engine::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.SetTag(Engine::Camera::kMainCameraTag);
        eye.transform().SetPositionAndRotation({0, 20, 0}, Engine::Quaternion::Euler(90, 0, 0));
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(10.0f);
        Engine::GameObject& root = world.CreateGameObject("DirtPatch");
        // Made inactive before the component and the child pieces are added, so none of them is
        // active in the hierarchy until a test calls SetActive(true).
        root.SetActive(false);
        patch = &root.AddComponent<CleanFloorButton>();
        // The mask has one bit per layer: 1 << 9 is 512, while layer 10 would be 1024, so the two
        // share no bit.
        patch->dirtPlanesMask = 1u << DirtLayerIndex;
        // One material serves the patch and all pieces. A fade of the whole patch shows on this
        // material, while the dissolve of a single piece is read from its own renderer's property
        // block.
        auto material = std::make_shared<Engine::Material>("Dirt");
        patch->dirtyMeshRenderer = root.AddComponent<Engine::Renderer>(std::vector<std::shared_ptr<Engine::Material>>{material});
        for (int i = 0; i < pieceCount; ++i) {
            Engine::GameObject& object = world.CreateGameObject("Dirt" + std::to_string(i), &root.transform());
            object.SetLayer(DirtLayerIndex);
            // Piece i is centred at x = 2i, so a drag point of {2, 0, 0} is the middle of
            // pieces[1].
            object.transform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
            object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{1.5f, 0.2f, 1.5f});
            object.AddComponent<Engine::Renderer>(std::vector<std::shared_ptr<Engine::Material>>{material});
            auto& piece = object.AddComponent<DirtLayer>();
            pieces.push_back(&piece);
        }
        for (DirtLayer* piece : pieces) patch->allDirtLayers.emplace_back(*piece);
        // The listener captures this, so the fixture has to stay at the address where it was
        // built.
        patch->OnCleaningDoneEvent.AddPersistent([this] { ++done; });
        world.StepFrame();
    }

    Engine::Vector2 ScreenOf(Engine::Vector3 point) const {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    Engine::Input& input() { return world.GetSystem<Engine::Input>(); }
    // Presses at the first point, moves through the rest a few frames each, and lets go.
    void Drag(const std::vector<Engine::Vector3>& points) {
        // Needs at least one point. Three frames pass at each point so the game sees the touch
        // resting there; two points take 3 + 3 + 1 = 7 frames.
        input().InjectTouchDown(0, ScreenOf(points.front()));
        world.StepFrames(3);
        for (std::size_t i = 1; i < points.size(); ++i) {
            input().InjectTouchMove(0, ScreenOf(points[i]));
            world.StepFrames(3);
        }
        // Lifts at the last point, so the release itself adds no movement.
        input().InjectTouchUp(0, ScreenOf(points.back()));
        world.StepFrame();
    }
    float Dissolved(const DirtLayer& piece) const {
        // Reads the renderer's own block, not the shared material, which could not tell one piece
        // from another.
        Engine::MaterialPropertyBlock block;
        piece.objRenderer->GetPropertyBlock(block);
        return block.GetFloat(DirtLayer::DissolveProperty);
    }
};

TEST(FloorPatch, DraggingOverTwoPiecesCleansThePatchAndContinuesOnceASecondOfRealTimeLater) {
    PatchWorld scene(4);
    scene.patch->gameObject().SetActive(true);
    for (DirtLayer* piece : scene.pieces) EXPECT_TRUE(piece->col->enabled());
    // The done wait is real time: a fast game does not shorten it.
    scene.world.time().SetTimeScale(2.0f);
    scene.Drag({{0, 0, 0}, {2, 0, 0}});
    // Two of the four pieces were touched, and that already finishes the patch: pieces 2 and 3
    // dissolve as well and all colliders go off.
    EXPECT_EQ(scene.patch->cleanCount, 2);
    EXPECT_FALSE(scene.patch->canClean);
    for (DirtLayer* piece : scene.pieces) {
        EXPECT_TRUE(piece->Dissolving()) << piece->name();
        EXPECT_FALSE(piece->col->enabled());
    }
    // At time scale 2 these 0.8 real seconds are 1.6 game seconds, so a wait on game time would
    // already have ended here. The next 0.3 brings the total past one real second.
    scene.world.Advance(0.8f);
    EXPECT_EQ(scene.done, 0);
    // The dissolve has reached its end before the done event fires.
    for (DirtLayer* piece : scene.pieces) EXPECT_FLOAT_EQ(scene.Dissolved(*piece), 1.0f);
    scene.world.Advance(0.3f);
    EXPECT_EQ(scene.done, 1);
    EXPECT_FALSE(scene.patch->gameObject().activeSelf());
    // `Clean` after the drag finished the patch continues nothing more.
    scene.patch->gameObject().SetActive(true);
    scene.patch->Clean();
    // Twice the length of the done wait, enough for a second continuation to show itself.
    scene.world.Advance(2.0f);
    EXPECT_EQ(scene.done, 1);
}

TEST(FloorPatch, HoldingOnOnePieceOrMissingThePiecesCleansNothing) {
    PatchWorld scene(3);
    // A block on another layer over the third piece: the ray looks only at the dirt layer.
    Engine::GameObject& other = scene.world.CreateGameObject("Crate");
    other.SetLayer(OtherLayerIndex);
    other.transform().SetPosition({8, 1, 0});
    other.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{1, 1, 1});
    // The crate carries a DirtLayer and an enabled collider of its own, which leaves its layer as
    // the reason the ray passes it by.
    other.AddComponent<DirtLayer>().col = *other.GetComponent<Engine::Collider>();
    other.GetComponent<Engine::Collider>()->SetEnabled(true);
    // Pieces of a patch that is not enabled are not hittable.
    scene.Drag({{0, 0, 0}, {2, 0, 0}});
    // The same drag finishes an active patch, as the test above shows.
    EXPECT_EQ(scene.patch->cleanCount, 0);
    scene.patch->gameObject().SetActive(true);
    // All three points lie on piece 0, so the touch stays there for nine frames and still counts
    // once.
    scene.Drag({{0, 0, 0}, {0.2f, 0, 0.2f}, {0, 0, 0}});
    EXPECT_EQ(scene.patch->cleanCount, 1);
    EXPECT_TRUE(scene.pieces[0]->Dissolving());
    EXPECT_FALSE(scene.pieces[1]->Dissolving());
    // The touch jumps between the listed points with nothing in between, and seen from above {8,
    // 0, 0} falls on the crate.
    scene.Drag({{-6, 0, -6}, {8, 0, 0}});  // nothing, then the other layer
    EXPECT_EQ(scene.patch->cleanCount, 1);
    EXPECT_TRUE(scene.patch->canClean);
    EXPECT_FALSE(other.GetComponent<DirtLayer>()->Dissolving());
    // Well beyond the one-second wait, so a single cleaned piece has not started it.
    scene.world.Advance(3.0f);
    EXPECT_EQ(scene.done, 0);
    EXPECT_TRUE(scene.patch->gameObject().activeSelf());
}

TEST(FloorPatch, CleanFadesTheSharedMaterialInASecondOfGameTimeAndContinuesOnceWithTheDrag) {
    PatchWorld scene(2);
    scene.patch->gameObject().SetActive(true);
    scene.patch->Clean();
    EXPECT_FALSE(scene.patch->canClean);
    scene.world.Advance(0.5f);
    const float half = scene.patch->dirtyMeshRenderer->sharedMaterial()->GetFloat(DirtLayer::DissolveProperty);
    // Loose bounds around the midpoint: the test asks for a gradual fade, not for an exact curve.
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    // The drag path completing too (the scene calls both) continues once.
    scene.patch->CompleteCleaning();
    // Now 1.1 seconds after Clean but 0.6 after CompleteCleaning, so the one event comes from
    // Clean.
    scene.world.Advance(0.6f);
    EXPECT_EQ(scene.done, 1);
    EXPECT_FALSE(scene.patch->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(scene.patch->dirtyMeshRenderer->sharedMaterial()->GetFloat(DirtLayer::DissolveProperty), 1.0f);
    // Runs on to 2.1 seconds, past the point near 1.5 where a one-second wait begun by
    // CompleteCleaning would end.
    scene.world.Advance(1.0f);
    EXPECT_EQ(scene.done, 1);
}

// The choice panel with two name buttons and two machine buttons over a
// game manager with its two boards.
struct ChoiceWorld {
    Engine::Testing::TestWorld world;
    GameManager* game = nullptr;
    OptionSelectionForFTUE* choice = nullptr;
    std::vector<Engine::Button*> names;
    std::vector<Engine::Button*> machines;
    ProduceFoodMission* burgerMission = nullptr;
    ProduceFoodMission* friesMission = nullptr;

    ChoiceWorld() {
        world.Build([&] {
            Engine::GameObject& managers = world.CreateGameObject("GameManager");
            game = &managers.AddComponent<GameManager>();
            game->nameBoard = world.CreateGameObject("NameBoard");
            for (auto& board : game->nameBoards) board = world.CreateGameObject("Board");
            Engine::GameObject& panel = world.CreateGameObject("OptionSelection");
            choice = &panel.AddComponent<OptionSelectionForFTUE>();
            // The buttons sit apart from the choice object, so they outlive it.
            Engine::GameObject& buttons = world.CreateGameObject("ChoiceButtons");
            for (int i = 0; i < 2; ++i) {
                names.push_back(&world.CreateGameObject("Name", &buttons.transform()).AddComponent<Engine::Button>());
                machines.push_back(&world.CreateGameObject("Machine", &buttons.transform()).AddComponent<Engine::Button>());
                // A button's position in these lists is the index its click reports, so names[1]
                // stands for choice 1.
                choice->nameSelectionButton.emplace_back(*names.back());
                choice->machineSlectionButton.emplace_back(*machines.back());
            }
            auto& modifier = managers.AddComponent<MachineMissionsModifier>();
            burgerMission = &world.CreateGameObject("BurgerMission").AddComponent<ProduceFoodMission>();
            friesMission = &world.CreateGameObject("FriesMission").AddComponent<ProduceFoodMission>();
            friesMission->foodType = FoodType::Fries;
            modifier.burgerProduceFoodMissions.emplace_back(*burgerMission);
            modifier.friesProduceFoodMission.emplace_back(*friesMission);
            choice->machineMissionsModifier = modifier;
        });
        world.StepFrame();
    }
    // The callback is static and outlives the world, and a test's handler captures that test's
    // locals, so it must be cleared before the next test runs.
    ~ChoiceWorld() { OptionSelectionForFTUE::OnMachineSelected = nullptr; }
};

TEST(FirstChoices, EachNameChoiceWritesTheBoardButTheOnboardingHearsTheFirstOnly) {
    ChoiceWorld scene;
    std::vector<std::int32_t> heard;
    scene.game->OnNameSelected = [&](std::int32_t index) { heard.push_back(index); };
    scene.names[1]->onClick.Invoke();
    // The default of -1 tells a missing key apart from a stored choice of 0.
    EXPECT_EQ(scene.world.prefs().GetInt("RestaurantName", -1), 1);
    EXPECT_TRUE(scene.game->nameBoards[1]->activeSelf());
    scene.names[0]->onClick.Invoke();
    EXPECT_EQ(scene.world.prefs().GetInt("RestaurantName", -1), 0);
    // The second click stored index 0 but was not passed on, so the list holds just the first
    // choice.
    EXPECT_EQ(heard, std::vector<std::int32_t>{1});
    // A name choice leaves the panel open.
    EXPECT_NE(scene.world.Find("OptionSelection"), nullptr);
}

TEST(FirstChoices, AMachineChoiceRetargetsTheMissionsTellsOnceAndTakesItsListenersAway) {
    ChoiceWorld scene;
    std::vector<std::int32_t> heard;
    OptionSelectionForFTUE::OnMachineSelected = [&](std::int32_t index) { heard.push_back(index); };
    scene.machines[1]->onClick.Invoke();
    EXPECT_EQ(heard, std::vector<std::int32_t>{1});
    // Choosing machine 1 swaps the food types between the two missions.
    EXPECT_EQ(scene.burgerMission->foodType, FoodType::Fries);
    EXPECT_EQ(scene.friesMission->foodType, FoodType::Burger);
    EXPECT_FALSE(OptionSelectionForFTUE::OnMachineSelected);
    // The panel is looked up after a frame has run, which gives its removal time to take effect.
    scene.world.StepFrame();
    EXPECT_EQ(scene.world.Find("OptionSelection"), nullptr);
    // Every listener went with the choice: its buttons' clicks reach nothing.
    OptionSelectionForFTUE::OnMachineSelected = [&](std::int32_t index) { heard.push_back(index); };
    // A fresh handler is in place, so a listener left on either button would add to the list or
    // write the preference.
    scene.machines[0]->onClick.Invoke();
    scene.names[0]->onClick.Invoke();
    EXPECT_EQ(heard, std::vector<std::int32_t>{1});
    EXPECT_EQ(scene.world.prefs().GetInt("RestaurantName", -1), -1);
    EXPECT_EQ(scene.burgerMission->foodType, FoodType::Fries);
}

}  // namespace
}  // namespace Game
