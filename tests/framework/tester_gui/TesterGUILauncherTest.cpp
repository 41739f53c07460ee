/*
 * Plays touch and mouse gestures against the launcher and checks when a sequence of screen corners
 * opens the overlay. The fixture starts the framework with a chosen platform, corner sequence and
 * off switch, then sends one input per frame, so each step can be compared with the launcher's
 * count of matched corners. The rest covers zone bounds, a change of orientation, a corner that
 * appears twice in the sequence, and the cases where nothing is watched. Start has to run before
 * any gesture, as it sets the screen, finds the launcher and picks the input device.
 */
#include "framework/modules/tester_gui/launcher/TesterGUILauncherService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/modules/tester_gui/launcher/OpenTesterGUIButton.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace {

using Engine::Vector2;
using Lumora::TesterGUI::Launcher::ScreenCorner;
using Lumora::TesterGUI::Launcher::TesterGUILauncherService;

class TesterGUILauncherTest : public TesterGUITesting::TesterGUIFixture {
protected:
    // A 1000 x 2000 portrait screen: zones reach 200 px in from the sides and 400 px from top and bottom.
    static constexpr Vector2 kTopLeft{100, 1900}, kTopRight{900, 1900}, kBottomRight{900, 100}, kBottomLeft{100, 100},
        kMiddle{500, 1000};

    // The sequence holds corner numbers; in these tests 0 is the top left, 2 the top right and 3
    // the bottom right. The default therefore asks for top left, top right, bottom right.
    void Start(Engine::PlatformKind kind, const nlohmann::json& sequence = nlohmann::json::array({0, 2, 3}),
               bool disabled = false) {
        // Screen and platform are set before the framework starts, so the launcher begins with the
        // right size and input kind.
        world.device().SetScreenSize(1000, 2000);
        world.device().SetPlatformKind(kind);
        StartPackaged({}, [&](nlohmann::json& config) {
            config["TesterGUIConfigNode"]["launcherConfiguration"]["sequence"] = sequence;
            config["TesterGUIConfigNode"]["generalConfiguration"]["disableTesterGUI"] = disabled;
        });
        launcher = Core::GetService<TesterGUILauncherService>();
        ASSERT_TRUE(launcher);
        // The zones are computed a frame after the launcher's first frame.
        world.StepFrames(2);
        mouse = kind != Engine::PlatformKind::Mobile;
    }
    void Down(Vector2 p) {
        auto& input = world.GetSystem<Engine::Input>();
        if (mouse) {
            input.InjectMousePosition(p);
            input.InjectMouseButton(0, true);
        } else {
            input.InjectTouchDown(0, p);
        }
        // One frame for each input, so the launcher sees every point separately. Two inputs in one
        // frame could hide the first point from it.
        world.StepFrame();
    }
    void Move(Vector2 p) {
        auto& input = world.GetSystem<Engine::Input>();
        if (mouse) input.InjectMousePosition(p);
        else input.InjectTouchMove(0, p);
        world.StepFrame();
    }
    void Up() {
        auto& input = world.GetSystem<Engine::Input>();
        // A touch is always lifted at the middle of the screen, whatever point the step names, so
        // the release lies in no corner.
        if (mouse) input.InjectMouseButton(0, false);
        else input.InjectTouchUp(0, Vector2{500, 1000});
        world.StepFrame();
    }
    bool Open() { return Service()->IsVisible(); }

    std::shared_ptr<TesterGUILauncherService> launcher;
    bool mouse = false;
};

TEST_F(TesterGUILauncherTest, TheCornersInOrderWithinOneTouchOrDragOpenTheOverlay) {
    struct GestureStep {
        char action;  // d down, m move, u up
        Vector2 point;
        int index;  // corners matched after the step
    };
    struct GestureCase {
        const char* what;
        std::vector<GestureStep> steps;
        bool opens;
    };
    // The point of the press itself matches nothing: pressing in the top left leaves 0, and the
    // first move there gives 1. The last corner opens the overlay and sets the count back to 0.
    // Lifting keeps the count, as the 1 after 'u' shows, and the next press clears it.
    const std::vector<GestureCase> cases = {
        {"TL, middle, TR, middle, BR opens at BR",
         {{'d', kTopLeft, 0}, {'m', {110, 1890}, 1}, {'m', kMiddle, 1}, {'m', kTopRight, 2}, {'m', kMiddle, 2},
          {'m', {910, 110}, 0}},
         true},
        {"staying in a zone counts once", {{'d', kTopLeft, 0}, {'m', {120, 1880}, 1}, {'m', {130, 1870}, 1}}, false},
        {"a wrong corner resets", {{'d', kMiddle, 0}, {'m', kTopLeft, 1}, {'m', kBottomLeft, 0}}, false},
        {"a wrong top left counts as the first step at the next point",
         {{'d', kMiddle, 0}, {'m', kTopLeft, 1}, {'m', kTopRight, 2}, {'m', kTopLeft, 0}, {'m', {120, 1880}, 1}},
         false},
        {"a new touch starts over", {{'d', kMiddle, 0}, {'m', kTopLeft, 1}, {'u', kMiddle, 1}, {'d', kTopRight, 0},
                                     {'m', {910, 1890}, 0}},
         false},
    };
    for (Engine::PlatformKind kind : {Engine::PlatformKind::Mobile, Engine::PlatformKind::Desktop}) {
        SCOPED_TRACE(kind == Engine::PlatformKind::Mobile ? "touch" : "mouse");
        Start(kind);
        EXPECT_TRUE(launcher->isWatching());
        for (const GestureCase& c : cases) {
            SCOPED_TRACE(c.what);
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                const GestureStep& step = c.steps[i];
                if (step.action == 'd') Down(step.point);
                else if (step.action == 'm') Move(step.point);
                else Up();
                EXPECT_EQ(launcher->currentSequenceIndex(), step.index) << "step " << i;
                // The last step is left out here, since a complete gesture opens the overlay
                // exactly there; the case's own flag is checked after the loop.
                if (i + 1 < c.steps.size()) {
                    EXPECT_FALSE(Open()) << "step " << i;
                }
            }
            EXPECT_EQ(Open(), c.opens);
            // Ends the gesture and closes the overlay, so the next case starts with a new press
            // and nothing open.
            Up();
            Service()->Hide();
        }
        // The zone bounds belong to the zones.
        EXPECT_EQ(launcher->GetCorner({200, 1600}), ScreenCorner::TopLeft);
        // The left zones end at x 200 on the 1000 wide screen, so 200 still belongs to the corner
        // and 201 does not.
        EXPECT_EQ(launcher->GetCorner({201, 1600}), ScreenCorner::None);
        EXPECT_EQ(launcher->GetCorner({800, 400}), ScreenCorner::BottomRight);
        // gtest tears down once per test, but this loop starts the framework for each platform, so
        // the world is taken down by hand before the next Start.
        TearDown();
        started = false;
    }
}

TEST_F(TesterGUILauncherTest, ARotationAppliesTheNewZonesOnceTheRecalculationHasWaitedAFrame) {
    Start(Engine::PlatformKind::Mobile);
    Down(kMiddle);
    // Landscape: the top left zone now reaches 400 px in and down to y 800.
    world.device().SetScreenSize(2000, 1000);
    world.device().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    // The point (300, 900) lies in no zone of the portrait screen, where the top left needs x up
    // to 200 and y from 1600. In landscape it is inside, with x up to 400 and y from 800. The
    // count therefore shows which set of zones is in use.
    Move({300, 900});
    Move({305, 900});
    EXPECT_EQ(launcher->currentSequenceIndex(), 0) << "the old zones until the recalculation has run";
    Move({310, 900});
    EXPECT_EQ(launcher->currentSequenceIndex(), 1);
}

TEST_F(TesterGUILauncherTest, ADoubledCornerCountsAgainOnlyAfterLeavingIt) {
    Start(Engine::PlatformKind::Mobile, nlohmann::json::array({0, 0, 2}));
    Down(kMiddle);
    Move(kTopLeft);
    // Still inside the top left zone, so the second 0 of the sequence is not matched yet.
    Move({150, 1850});
    EXPECT_EQ(launcher->currentSequenceIndex(), 1);
    // x 300 is past the zone's edge at 200. Passing through no zone keeps the count at 1 and lets
    // the same corner match again.
    Move({300, 1900});  // out into no zone
    Move(kTopLeft);
    EXPECT_EQ(launcher->currentSequenceIndex(), 2);
    Move(kTopRight);
    EXPECT_TRUE(Open());
}

TEST_F(TesterGUILauncherTest, ATooShortSequenceOrASwitchedOffOverlayWatchesNothingButTheButtonStillOpens) {
    // Two corners are refused, while the three of the other tests are enough.
    Start(Engine::PlatformKind::Mobile, nlohmann::json::array({0, 2}));
    EXPECT_TRUE(log.Contains("[TesterGUILauncherService] Not starting, sequence too short"));
    EXPECT_FALSE(launcher->isWatching());
    TearDown();
    started = false;

    Start(Engine::PlatformKind::Mobile, nlohmann::json::array({0, 2, 3}), true);
    EXPECT_FALSE(launcher->isWatching());
    // The full default gesture, which opens the overlay in the first test, so a closed overlay
    // here is due to the off switch alone.
    Down(kTopLeft);
    Move({110, 1890});
    Move(kTopRight);
    Move(kBottomRight);
    EXPECT_FALSE(Open());

    Engine::GameObject& object = world.CreateGameObject("Open Button");
    object.AddComponent<Engine::Button>();
    auto& open = object.AddComponent<Lumora::TesterGUI::Launcher::OpenTesterGUIButton>();
    // Gives the new component a frame to start, so that it is listening when the button's onClick
    // is invoked.
    world.StepFrame();
    object.GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Open());
    Service()->Hide();
    // Called directly this time, after hiding, so the method is shown to open the overlay without
    // a click event.
    open.OnButtonClick();
    EXPECT_TRUE(Open());
}

}  // namespace
