#include <gtest/gtest.h>

#include "engine/imgui/Gui.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::RenderTest {
namespace {

// The GUI pass lies over the canvases; GUI rectangles count from the top.
TEST(GuiPassRenderTest, BoxesAreDrawnOverTheInterfaceFromTheTopLeft) {
    RenderScreen screen;
    Canvas& canvas = screen.MakeCanvas("HUD");
    screen.MakeImage("Under", canvas.transform(), {0.0f, 0.0f}, {200.0f, 100.0f}, Color::red());
    auto& gui = screen.world.GetSystem<Gui>();
    GuiStyle blue;
    blue.background = Color::blue();
    auto drawing = gui.onGuiPass.Subscribe([&] { gui.Box(Rect(10.0f, 10.0f, 40.0f, 20.0f), {}, blue); });
    screen.world.StepFrame();
    const auto& picture = screen.world.GetSystem<Render::ScreenRenderer>().Render();
    EXPECT_EQ(picture.ScreenPixel(30.0f, 80.0f), (Rgb{0, 0, 255})) << "20 px below the top edge";
    EXPECT_EQ(picture.ScreenPixel(30.0f, 20.0f), kRed) << "the canvas where no box lies";
}

}  // namespace
}  // namespace Engine::RenderTest
