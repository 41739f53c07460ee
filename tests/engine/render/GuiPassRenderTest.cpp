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

// Stretched without smoothing: each screen pixel shows one texel, the texture's top row at the top.
TEST(GuiPassRenderTest, TexturesArePointSampledOverTheirRectangle) {
    RenderScreen screen;
    auto texture = std::make_shared<Texture>(2, 2);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {255, 255, 255, 0});  // transparent: the background shows
    auto& gui = screen.world.GetSystem<Gui>();
    auto drawing = gui.onGuiPass.Subscribe([&] { gui.DrawTexture(Rect(20.0f, 10.0f, 40.0f, 20.0f), texture); });
    screen.world.StepFrame();
    const auto& picture = screen.world.GetSystem<Render::ScreenRenderer>().Render();
    // GUI y 10..30 is screen y 70..90; the texel boundary sits at x 40 and y 80.
    EXPECT_EQ(picture.ScreenPixel(39.5f, 80.5f), kRed);
    EXPECT_EQ(picture.ScreenPixel(40.5f, 80.5f), (Rgb{0, 255, 0}));
    EXPECT_EQ(picture.ScreenPixel(39.5f, 79.5f), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.ScreenPixel(40.5f, 79.5f), kBlack);
    EXPECT_EQ(picture.ScreenPixel(19.5f, 80.5f), kBlack) << "nothing outside the rectangle";
}

}  // namespace
}  // namespace Engine::RenderTest
