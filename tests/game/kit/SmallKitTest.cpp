// The small kit pieces: grid cells, the onboarding pop, labels facing the
// camera, panels over world points, enabling lists, tap triggers, spinners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/kit/AdvancedGridLayoutGroup.h"
#include "game/core/kit/Billboard.h"
#include "game/core/kit/EnableAndDisableObjectsWhenEnabled.h"
#include "game/core/kit/ObstacleRotator.h"
#include "game/core/kit/ScalePopOnEnable.h"
#include "game/core/kit/UITapEventTriggerer.h"
#include "game/core/kit/WorldCanvasPopUp.h"
#include "game/ftue/FTUEManager.h"
#include "tests/support/ExpectVector.h"

namespace Game {
namespace {

using Engine::Vector3;
using TestSupport::ExpectNear;

// Each cell takes an equal share of the width left after the side padding and the gaps between
// columns: (1000 - 10 - 10 - 2 * 10) / 3 = 320. With aspectRatio 1 the height comes out the same.
TEST(AdvancedGridLayoutGroupTest, CellsFillTheWidthWithTheirCountPerLine) {
    Engine::Testing::TestWorld world;
    Engine::GameObject& grid = world.CreateGameObject("Grid");
    grid.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 800});
    auto& layout = grid.AddComponent<AdvancedGridLayoutGroup>();
    layout.SetPadding({10, 10, 0, 0});
    layout.SetSpacing({10, 10});
    layout.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    layout.cellsPerLine = 3;
    layout.aspectRatio = 1.0f;
    std::vector<Engine::RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&world.CreateGameObject("Cell", &grid.transform()).AddComponent<Engine::RectTransform>());
    // Sizes and positions are read after a frame, which gives the layout its chance to run over
    // the cells.
    world.StepFrame();
    EXPECT_FLOAT_EQ(layout.cellSize().x, 320.0f);
    EXPECT_FLOAT_EQ(layout.cellSize().y, 320.0f);
    EXPECT_FLOAT_EQ(cells[0]->sizeDelta().x, 320.0f);
    // Neighbours on a line are one cell plus one gap apart, 320 + 10 = 330.
    EXPECT_FLOAT_EQ(cells[2]->anchoredPosition().x - cells[1]->anchoredPosition().x, 330.0f);
    // The fourth cell wraps to the second line, below the first. y falls going down, so the first
    // minus the fourth is positive.
    EXPECT_FLOAT_EQ(cells[0]->anchoredPosition().y - cells[3]->anchoredPosition().y, 330.0f);

    // No frame runs after these changes, so CellSizeForWidth must work from the current fields and
    // not hand back the size stored by the last layout. Four cells leave three gaps: 950 / 4 =
    // 237.5 wide and, since the ratio multiplies the width, 356.25 high.
    layout.aspectRatio = 1.5f;
    layout.cellsPerLine = 4;
    EXPECT_FLOAT_EQ(layout.CellSizeForWidth().x, (1000.0f - 20.0f - 30.0f) / 4.0f);
    EXPECT_FLOAT_EQ(layout.CellSizeForWidth().y, 1.5f * (950.0f / 4.0f));
}

TEST(ScalePopOnEnableTest, PopsOnlyDuringTheOnboarding) {
    // Each flag value gets its own world, so no tutorial state or half-finished pop carries over
    // into the other run.
    for (bool onboarding : {true, false}) {
        Engine::Testing::TestWorld world;
        Engine::GameObject* icon = nullptr;
        // The tutorial manager reads the onboarding flag as it registers.
        world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, onboarding ? 0 : 1);
        // The scale is set before the pop is added: {2, 2, 2} is the size the component finds and
        // has to come back to, which a hard-coded end scale of 1 would miss.
        world.Build([&] {
            world.CreateGameObject("FTUE").AddComponent<FTUEManager>();
            icon = &world.CreateGameObject("PlusIcon");
            icon->transform().SetLocalScale({2, 2, 2});
            icon->AddComponent<ScalePopOnEnable>();
        });
        // The step is tiny on purpose. The pop has begun but hardly grown, so a scale under 0.1
        // shows that it starts near zero.
        world.Step(0.0001f);
        if (onboarding) {
            EXPECT_LT(icon->transform().localScale().x, 0.1f);
        } else {
            EXPECT_EQ(icon->transform().localScale(), (Vector3{2, 2, 2}));
        }
        // By 0.3 seconds the pop must be over and at the exact original scale, with no overshoot
        // left. Without the onboarding the scale has simply stayed there.
        world.Advance(0.3f);
        EXPECT_EQ(icon->transform().localScale(), (Vector3{2, 2, 2})) << onboarding;
    }
}

// The camera is tilted and turned, so an untouched label or a panel left at the canvas centre
// could not pass by accident.
TEST(WorldLabelsTest, ABillboardFacesTheCameraAndAPopUpSitsOverItsWorldPoint) {
    Engine::Testing::TestWorld world;
    Engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPositionAndRotation({0, 10, 0}, Engine::Quaternion::Euler(60, 30, 0));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(10);

    Engine::GameObject& label = world.CreateGameObject("RatingLabel");
    label.transform().SetPosition({4, 1, 4});
    label.AddComponent<Billboard>();

    Engine::GameObject& canvas = world.CreateGameObject("Canvas");
    auto& canvasRect = canvas.AddComponent<Engine::RectTransform>();
    // The canvas takes its size from the screen, which the expected panel position below is scaled
    // by.
    canvas.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    Engine::GameObject& panel = world.CreateGameObject("OrderBubble", &canvas.transform());
    auto& panelRect = panel.AddComponent<Engine::RectTransform>();
    Engine::GameObject& target = world.CreateGameObject("Car");
    target.transform().SetPosition({2, 0, 3});
    auto& popUp = panel.AddComponent<WorldCanvasPopUp>();
    popUp.canvasRect = &canvasRect;
    popUp.panelRect = &panelRect;
    popUp.targetWorldPos = &target.transform();
    world.StepFrame();

    // The label takes over the camera's orientation and does not aim at its position: both forward
    // vectors point the same way.
    ExpectNear(label.transform().forward(), cameraObject.transform().forward());
    ExpectNear(label.transform().up(), cameraObject.transform().up());
    // Viewport coordinates run from 0 to 1 with the centre at 0.5, while the panel is placed from
    // the canvas centre. A viewport x of 0.75 would thus put it a quarter of the canvas width to
    // the right.
    const Vector3 viewport = camera.WorldToViewportPoint({2, 0, 3});
    const Engine::Vector2 size = canvasRect.size();
    EXPECT_NEAR(panelRect.anchoredPosition().x, (viewport.x - 0.5f) * size.x, 1e-2f);
    EXPECT_NEAR(panelRect.anchoredPosition().y, (viewport.y - 0.5f) * size.y, 1e-2f);
}

TEST(SmallKitTest, EnablingListsTapTriggersAndSpinners) {
    Engine::Testing::TestWorld world;
    Engine::GameObject& on = world.CreateGameObject("LockedIcon");
    on.SetActive(false);
    Engine::GameObject& off = world.CreateGameObject("UnlockedIcon");
    Engine::GameObject& switcher = world.CreateGameObject("Switcher");
    // Kept inactive while the lists are filled, so that the activation below is the one that finds
    // them complete.
    switcher.SetActive(false);
    auto& lists = switcher.AddComponent<EnableAndDisableObjectsWhenEnabled>();
    lists.objectsToEnable = {&on};
    // The null entry has to be skipped, as a list slot may be left empty.
    lists.objectsToDisable = {&off, nullptr};
    switcher.SetActive(true);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());

    Engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    Engine::GameObject& tile = world.CreateGameObject("Tile", &canvas.transform());
    tile.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 200});
    tile.AddComponent<Engine::Image>();
    int downs = 0;
    tile.AddComponent<UITapEventTriggerer>().OnPointerDownEvent.AddPersistent([&] { ++downs; });
    world.GetSystem<Engine::Input>().InjectTap({540, 960});
    world.StepFrame();
    EXPECT_EQ(downs, 1);  // on the press, not the release

    Engine::GameObject& fan = world.CreateGameObject("Fan");
    auto& spinner = fan.AddComponent<ObstacleRotator>();
    spinner.rotateSpeed = 90.0f;
    spinner.rotateDirection = {0, 1, 0};
    // 90 degrees a second for half a second gives 45 degrees about y.
    world.Advance(0.5f);
    EXPECT_NEAR(fan.transform().eulerAngles().y, 45.0f, 0.01f);
}

}  // namespace
}  // namespace Game
