/*
 * Draws one document over a blue HUD image and probes single screen pixels to see which of the two
 * shows. The document's own text dump is checked first, so the rectangle it lists and the
 * rectangle that is painted are held to the same numbers. A scroll view with two stacked buttons
 * then shows that content outside its window is not painted.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/docui/DocumentDump.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace Engine::RenderTest {
namespace {

using Rgb = Render::FrameImage::Rgb;

// Document lengths are scaled by 2.625 here, so left 100 becomes 262.5 and width 40 becomes 105.
// The document counts from the top and the screen from the bottom: the box ends 220 units down,
// and 1920 - 220 * 2.625 = 1342.5.
TEST(DocumentPassTest, ADocumentDrawsOverTheHudInsideItsListedRectangleAndItsViews) {
    DocUiTesting::DocumentFixture documents;
    auto& world = documents.world;
    GameObject& hud = world.CreateGameObject("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    GameObject& back = world.CreateGameObject("Back", &hud.transform());
    back.AddComponent<RectTransform>().SetSizeDelta({1080, 1920});
    back.AddComponent<Image>().SetColor(Color::blue());
    documents.Show("Overlay", R"({"elements": [
        {"kind": "Button", "name": "box", "style": {"position": "absolute", "left": 100, "top": 200, "width": 40, "height": 20,
                                  "backgroundColor": "#FF0000"}},
        {"kind": "ScrollView", "style": {"position": "absolute", "left": 200, "top": 200, "width": 40, "height": 20},
         "children": [{"kind": "Button", "name": "shown", "text": "\u001b[2J", "style": {"height": 20, "backgroundColor": "#00FF00"}},
                      {"kind": "Button", "name": "below", "style": {"height": 20, "backgroundColor": "#FF0000"}}]}]})");
    EXPECT_NE(DocUi::DocumentDump::Text(world).find("button Overlay/box interactable at 262.5 1342.5 105.0 52.5"), std::string::npos);
    const auto& image = world.GetSystem<Render::ScreenRenderer>().Render();
    // The box lists at 262.5 1342.5 105 52.5 in screen pixels.
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    EXPECT_EQ(image.ScreenPixel(270.0f, 1350.0f), red);
    EXPECT_EQ(image.ScreenPixel(360.0f, 1390.0f), red);
    EXPECT_EQ(image.ScreenPixel(255.0f, 1368.0f), blue) << "left of it the HUD shows";
    EXPECT_EQ(image.ScreenPixel(315.0f, 1338.0f), blue) << "below it the HUD shows";
    // The scroll view's window (525 .. 630 wide) shows its first button, clips the second.
    EXPECT_EQ(image.ScreenPixel(530.0f, 1390.0f), green);
    // The window covers y 1342.5 to 1395 and the first button fills it. The second would lie at
    // 1290 to 1342.5, so without clipping this probe would be red.
    EXPECT_EQ(image.ScreenPixel(530.0f, 1320.0f), blue) << "scrolled out of the view: not drawn";
}

}  // namespace
}  // namespace Engine::RenderTest
