/*
 * Runs GUI passes through a stepped world and checks the draw calls they record and the button
 * presses they answer. The fixture subscribes a banner to onGuiPass, and StepFrame runs the
 * subscribers and replaces the recorded calls. Presses are injected between frames and take effect
 * in the next pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/imgui/Gui.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"

namespace Engine {
namespace {

class GuiTest : public ::testing::Test {
protected:
    // Declaration order matters: gui refers into world and banner subscribes on gui, so they are
    // built in this order. Destruction runs backwards, which ends the subscription while world
    // still exists.
    Testing::TestWorld world;
    Gui& gui = world.GetSystem<Gui>();
    int clicks = 0;
    // A banner: a box with a background colour, a button and a label.
    Subscription banner = gui.onGuiPass.Subscribe([this] {
        GuiStyle box;
        box.background = Color(0.1f, 0.2f, 0.3f, 1.0f);
        gui.Box(Rect(110, 1800, 780, 180), {}, box);
        if (gui.Button(Rect(770, 1865, 100, 50), "click")) ++clicks;
        GuiStyle label;
        label.fontSize = 20;
        gui.Label(Rect(115, 1805, 780, 180), "Banner\nImpression 1", label);
    });
};

TEST_F(GuiTest, PassRecordsDrawCallsEveryFrame) {
    world.StepFrame();
    const auto& calls = gui.DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].control, GuiControl::Box);
    EXPECT_EQ(calls[0].style.background, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(calls[2].style.fontSize, 20);
    EXPECT_EQ(calls[2].text, "Banner\nImpression 1");
    world.StepFrame();
    EXPECT_EQ(gui.DrawCalls().size(), 3u);  // replaced, not appended

    banner.Reset();
    world.StepFrame();
    EXPECT_TRUE(gui.DrawCalls().empty());
}

TEST_F(GuiTest, InjectedPressesHitOneButtonOnce) {
    gui.InjectPress(std::string("click"));
    world.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(gui.FindButton("click")->pressed);
    // A press lasts for one pass: with nothing injected since, the button draws again, clicks
    // stays at 1 and its pressed flag is false.
    world.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gui.FindButton("click")->pressed);

    // The button spans x 770 to 870 and y 1865 to 1915, so (800, 1890) falls within it.
    gui.InjectPress(Vector2{800, 1890});  // inside the button
    gui.InjectPress(Vector2{10, 10});     // on nothing: logged and dropped
    world.StepFrame();
    EXPECT_EQ(clicks, 2);
    world.StepFrame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuiTest, ControlsOutsideAPassAreRefused) {
    EXPECT_FALSE(gui.InPass());
    // Without a running pass a control returns its idle result and records nothing.
    EXPECT_FALSE(gui.Button(Rect(0, 0, 10, 10), "x"));
    EXPECT_TRUE(gui.DrawCalls().empty());
}

TEST_F(GuiTest, TexturesAreRecordedListedAndLetGoOf) {
    auto picture = std::make_shared<Texture>(240, 40);
    std::shared_ptr<const Texture> none;
    auto drawing = gui.onGuiPass.Subscribe([&] {
        gui.DrawTexture(Rect(10, 20, 480, 80), picture);
        gui.DrawTexture(Rect(0, 0, 1, 1), none);  // nothing to draw
    });
    world.StepFrame();
    const auto calls = gui.DrawCalls();
    // Three calls come from the banner and one from picture; the null texture adds none.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].control, GuiControl::Texture);
    EXPECT_EQ(calls[3].texture, picture);
    // The dump counts y from the bottom up to the lower edge: top 20 and height 80 become 1820,
    // which fits a screen 1920 high (1920 - 20 - 80).
    EXPECT_NE(ScreenDump::GuiText(world).find("gui texture 240x40 at 10.0 1820.0 size 480.0 80.0\n"), std::string::npos)
        << ScreenDump::GuiText(world);

    drawing.Reset();
    world.StepFrame();
    EXPECT_EQ(gui.DrawCalls().size(), 3u);
    EXPECT_EQ(picture.use_count(), 1) << "a pass that no longer draws it holds it no more";
}

}  // namespace
}  // namespace Engine
