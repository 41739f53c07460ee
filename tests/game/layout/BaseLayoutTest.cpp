// The onboarding's build-up of the floor and walls, and the floor's "+" icons.
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/layout/BuildBaseLayout.h"
#include "game/core/layout/PlusIcon.h"
#include "game/core/layout/PlusIconsOnFloor.h"
#include "game/ftue/FTUEManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Game {
namespace {

// Frame length in seconds, kept below the 0.02 s wait per piece so that the waits can be told
// apart.
constexpr float LayoutFrame = 0.01f;

// Builds a small layout in a world of its own and records how often, and when, the completion hook
// runs.
class BaseLayoutTest : public ::testing::Test {
protected:
    void Build(int floors, int walls, bool onboarding) {
        // Assigning the new world destroys the previous one before any new object is made, so a
        // test may call Build repeatedly. Pointers taken from the earlier world, layout among
        // them, are invalid from here until they are set again.
        owned = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Testing::TestWorld& world = *owned;
        hooked = 0;
        // The flag says that the onboarding is done, hence the reversed values.
        world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, onboarding ? 0 : 1);
        // The pieces are in the layout's lists before the first Step below, so the layout finds
        // them when it starts.
        world.Build([&] {
            world.CreateGameObject("FTUE").AddComponent<FTUEManager>();
            Engine::GameObject& root = world.CreateGameObject("BaseLayout");
            layout = &root.AddComponent<BuildBaseLayout>();
            for (int i = 0; i < floors; ++i)
                layout->floors.emplace_back(world.CreateGameObject("Floor" + std::to_string(i), &root.transform()));
            for (int i = 0; i < walls; ++i) {
                Engine::GameObject& wall = world.CreateGameObject("Wall" + std::to_string(i), &root.transform());
                // The height of 1.5 is the resting position that the build-up has to bring each
                // wall back to.
                wall.transform().SetLocalPosition({static_cast<float>(i), 1.5f, 0.0f});
                layout->walls.emplace_back(wall);
            }
            layout->OnLayoutBuildComplete = [this] {
                ++hooked;
                // The time is noted inside the hook, so it belongs to the frame on which the hook
                // ran.
                hookedAt = owned->time().time();
            };
        });
        world.Step(LayoutFrame);
    }
    // Looks at floors and walls alike, and one active piece is enough for true.
    bool AnyShown() const {
        for (const auto* list : {&layout->floors, &layout->walls})
            for (const auto& piece : *list)
                if (piece->activeSelf()) return true;
        return false;
    }

    std::unique_ptr<Engine::Testing::TestWorld> owned;
    BuildBaseLayout* layout = nullptr;
    int hooked = 0;
    double hookedAt = 0.0;
};

TEST_F(BaseLayoutTest, TheBuildUpShowsEveryPieceAndRunsTheHookOnceAfterItsWaits) {
    struct Case {
        int floors;
        int walls;
    };
    // The second case has no pieces at all: the hook must still run, after the final second alone.
    for (const Case c : {Case{10, 6}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.floors) + " floors, " + std::to_string(c.walls) + " walls");
        Build(c.floors, c.walls, true);
        Engine::Testing::TestWorld& world = *owned;
        EXPECT_FALSE(AnyShown());
        // Waiting is limited to five seconds from here, so a hook that never runs leaves hookedAt
        // at an old value and fails the checks instead of hanging the test.
        const double start = world.time().time();
        layout->BuildLayout();
        if (c.floors > 0) {
            EXPECT_TRUE(layout->floors[0]->activeSelf());
            // The first floor piece appears at once but at scale zero, and grows from there.
            EXPECT_EQ(layout->floors[0]->transform().localScale().x, 0.0f);
        }
        while (hooked == 0 && world.time().time() - start < 5.0) world.Step(LayoutFrame);
        const int waits = c.floors + c.walls;
        // Each piece costs 0.02 s and the end adds one second. Ten floors and six walls give 16
        // waits, so 0.32 + 1.0 = 1.32 s.
        const double expected = 0.02 * waits + 1.0;
        // Each wait ends on the first frame at or past its time.
        EXPECT_GE(hookedAt - start, expected - 1e-6);
        // Every wait can overrun by up to one frame, and the final second is one wait more. For 16
        // pieces the limit is 1.32 + 17 * 0.01 = 1.49 s; the 1e-6 absorbs rounding.
        EXPECT_LE(hookedAt - start, expected + LayoutFrame * (waits + 1) + 1e-6);
        // Two more seconds let the last pieces finish moving and would expose a second run of the
        // hook.
        world.Advance(2.0f, LayoutFrame);
        EXPECT_EQ(hooked, 1);
        for (const auto& piece : layout->floors) {
            EXPECT_TRUE(piece->activeSelf());
            EXPECT_EQ(piece->transform().localScale().x, 1.0f);
        }
        for (std::size_t i = 0; i < layout->walls.size(); ++i) {
            EXPECT_TRUE(layout->walls[i]->activeSelf());
            EXPECT_EQ(layout->walls[i]->transform().localPosition().y, 1.5f);
        }
        if (c.floors > 0) {
            // A second build-up has no hook left to run.
            layout->BuildLayout();
            world.Advance(2.0f, LayoutFrame);
            EXPECT_EQ(hooked, 1);
        }
    }
}

// With the onboarding done, the pieces must be visible after the first frame without a call to
// BuildLayout.
TEST_F(BaseLayoutTest, AReturningPlayerSeesTheLayoutFromTheStart) {
    Build(3, 2, false);
    for (const auto* list : {&layout->floors, &layout->walls})
        for (const auto& piece : *list) EXPECT_TRUE(piece->activeSelf()) << piece->name();
}

// An icon lies over a button, and the event system is asked which of them a click at the screen
// centre would reach.
TEST(PlusIconsTest, DisabledIconsStayVisibleAndLetTapsThrough) {
    Engine::Testing::TestWorld world;
    PlusIconsOnFloor* icons = nullptr;
    PlusIcon* setup = nullptr;
    Engine::Button* below = nullptr;
    Engine::CanvasGroup* group = nullptr;
    world.Build([&] {
        Engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
        // Created before the icon under the same canvas, so the icon comes later in the child
        // order and covers it.
        Engine::GameObject& under = world.CreateGameObject("Under", &canvasObject.transform());
        under.AddComponent<Engine::RectTransform>().SetSizeDelta({300, 300});
        under.AddComponent<Engine::Image>();
        below = &under.AddComponent<Engine::Button>();
        Engine::GameObject& icon = world.CreateGameObject("PlusCanvas", &canvasObject.transform());
        auto& iconRect = icon.AddComponent<Engine::RectTransform>();
        // Smaller than the button but still over the screen centre, where the test clicks.
        iconRect.SetSizeDelta({200, 200});
        group = &icon.AddComponent<Engine::CanvasGroup>();
        Engine::GameObject& picture = world.CreateGameObject("Image", &icon.transform());
        picture.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 200});
        picture.AddComponent<Engine::Image>();
        Engine::GameObject& tools = world.CreateGameObject("Tools");
        icons = &tools.AddComponent<PlusIconsOnFloor>();
        icons->allPlusIconsCanvasGroup.emplace_back(*group);
        setup = &tools.AddComponent<PlusIcon>();
        setup->plusIconCanvases.emplace_back(iconRect);
        setup->newPlusIcon = "plus_icon";
    });
    world.StepFrame();
    auto& events = world.GetSystem<Engine::EventSystem>();
    const Engine::Vector2 centre = events.screenSize() * 0.5f;
    // Establishes the starting point: while enabled, the icon keeps the click from the button.
    ASSERT_NE(events.ClickTargetAt(centre), &below->gameObject());

    icons->EnableAllPlusIconsCanvas(false);
    // Full alpha shows that disabling works through the group's input settings and not by fading
    // the icons out.
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(events.ClickTargetAt(centre), &below->gameObject());
    icons->EnableAllPlusIconsCanvas(true);
    // Enabling must also undo the change, so the icon catches the click again.
    EXPECT_NE(events.ClickTargetAt(centre), &below->gameObject());

    setup->DoNeedful();
    Engine::Transform& canvas = setup->plusIconCanvases[0]->transform();
    // Before the call child 0 was the picture named Image, so this name shows that DoNeedful put
    // its own icon in first place.
    EXPECT_EQ(canvas.GetChild(0).gameObject().name(), "Plus Icon");
    EXPECT_EQ(canvas.GetChild(0).gameObject().GetComponent<Engine::Image>()->sprite(), "plus_icon");
}

}  // namespace
}  // namespace Game
