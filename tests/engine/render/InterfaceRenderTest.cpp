/*
 * Renders small canvases on a 200 x 100 black screen and checks the result by probing pixels and
 * counting colours. A test builds its elements through the fixture, takes a picture and compares
 * chosen points with colours worked out by hand. Positions are offsets from the parent's centre,
 * so an element at {-50, 0} on a canvas lies around screen point (50, 50), with y counted upwards.
 * Some tests change the elements and take another picture, and some also check the warnings, the
 * tap raycasts or the text dump, which should agree with what is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/testing/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::RenderTest {
namespace {

// Pixels of a picture equal to `color`.
int Count(const Render::FrameImage& image, Rgb color) {
    // A count over the whole picture catches stray or missing pixels that a few probes would not
    // hit.
    int n = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) n += image.Pixel(column, row) == color;
    return n;
}

class InterfaceRenderTest : public RenderFixture {};

TEST_F(InterfaceRenderTest, AnImageFillsExactlyItsRectangle) {
    Canvas& hud = MakeCanvas("HUD");
    MakeImage("Red", hud.transform(), {-50, 0}, {40, 20});  // screen x 30..70, y 40..60
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(30.5f, 40.5f), kRed);
    EXPECT_EQ(picture.ScreenPixel(69.5f, 59.5f), kRed);
    // Points at .5 are pixel centres, so these four lie in the first pixel beyond each edge.
    for (auto [x, y] : {std::pair{29.5f, 50.0f}, {70.5f, 50.0f}, {50.0f, 39.5f}, {50.0f, 60.5f}})
        EXPECT_EQ(picture.ScreenPixel(x, y), kBlack) << x << ", " << y;
    EXPECT_EQ(Count(picture, kRed), 40 * 20);
}

TEST_F(InterfaceRenderTest, FillAmountShowsItsShareAlongTheFillMethod) {
    using M = Image::FillMethod;
    // Each row names one point that must be filled and one that must stay empty, for an image
    // covering x 50..150 and y 0..100. Origin 0 is the left or bottom edge and 1 the opposite one;
    // for the radial fill 0 starts at the bottom and 2 at the top.
    const struct {
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 shown, hidden;
    } cases[] = {
        {M::Horizontal, 0, true, 0.5f, {60, 50}, {140, 50}},
        {M::Horizontal, 1, true, 0.5f, {140, 50}, {60, 50}},
        {M::Vertical, 0, true, 0.5f, {100, 10}, {100, 90}},
        {M::Vertical, 1, true, 0.5f, {100, 90}, {100, 10}},
        {M::Radial360, 0, true, 0.5f, {60, 50}, {140, 50}},   // from the bottom, clockwise: the left half
        {M::Radial360, 0, false, 0.5f, {140, 50}, {60, 50}},  // the other way: the right half
        {M::Radial360, 2, true, 0.25f, {130, 80}, {70, 80}},  // from the top, a quarter: top right
    };
    Canvas& hud = MakeCanvas("HUD");
    Image& image = MakeImage("Bar", hud.transform(), {0, 0}, {100, 100});  // x 50..150, y 0..100
    for (const auto& c : cases) {
        // One image serves all rows, so each row sets all four properties and nothing carries over
        // from the row before.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const auto& picture = Picture();
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        EXPECT_EQ(picture.ScreenPixel(c.shown.x, c.shown.y), kRed);
        EXPECT_EQ(picture.ScreenPixel(c.hidden.x, c.hidden.y), kBlack);
        // A half must cover about 5000 pixels and a quarter about 2500. The slack of 100 is one
        // row or column of the image, which leaves room for pixels on the slanted or middle edge.
        EXPECT_NEAR(Count(picture, kRed), 100 * 100 * c.amount, 100);
    }
    image.SetFillAmount(0.0f);
    EXPECT_EQ(Count(Picture(), kRed), 0);
}

TEST_F(InterfaceRenderTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
    Canvas& hud = MakeCanvas("HUD");
    GameObject& panel = MakeElement("Panel", hud.transform(), {0, 0}, {200, 100});
    // This alpha applies to everything below the panel unless a group opts out. Half gets 0.5,
    // which is 255 * 0.5 = 128 rounded, and Quarter gets 0.5 * 0.5 = 0.25, which is 64.
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("Half", panel.transform(), {-80, 0}, {20, 20});
    GameObject& inner = MakeElement("Inner", panel.transform(), {0, 0}, {20, 20});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("Quarter", inner.transform(), {0, 0}, {20, 20});
    GameObject& own = MakeElement("Own", panel.transform(), {80, 0}, {20, 20});
    // Ignoring the parent groups cuts the chain here, so the panel's 0.5 is not applied and the
    // image stays full red.
    own.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage("Whole", own.transform(), {0, 0}, {20, 20});
    // The image's own colour alpha multiplies with the group's: 0.5 * 0.5 gives 64, the same as
    // two nested groups.
    MakeImage("Tinted", panel.transform(), {-40, 0}, {20, 20}, Color(1, 0, 0, 0.5f));

    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(20, 50), (Rgb{128, 0, 0}));
    EXPECT_EQ(picture.ScreenPixel(100, 50), (Rgb{64, 0, 0}));
    EXPECT_EQ(picture.ScreenPixel(180, 50), kRed);
    EXPECT_EQ(picture.ScreenPixel(60, 50), (Rgb{64, 0, 0}));
}

TEST_F(InterfaceRenderTest, InactiveDisabledAndFadedOutElementsAreNotDrawn) {
    // Each element below is hidden in a different way: inactive parent, disabled image, group
    // alpha 0, clear colour, disabled canvas. A single one drawn by mistake would break the
    // all-black count.
    Canvas& hud = MakeCanvas("HUD");
    GameObject& closed = MakeElement("Closed", hud.transform(), {0, 0}, {200, 100});
    MakeImage("Child", closed.transform(), {-60, 0}, {20, 20});
    closed.SetActive(false);
    MakeImage("Disabled", hud.transform(), {0, 0}, {20, 20}).SetEnabled(false);
    GameObject& faded = MakeElement("Faded", hud.transform(), {60, 0}, {20, 20});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeImage("Ghost", faded.transform(), {0, 0}, {20, 20});
    MakeImage("Clear", hud.transform(), {0, 30}, {20, 20}, Color::clear());
    Canvas& off = MakeCanvas("Off");
    MakeImage("Hidden", off.transform(), {0, 0}, {200, 100});
    off.SetEnabled(false);
    EXPECT_EQ(Count(Picture(), kBlack), kWidth * kHeight);

    // Showing the child again proves that it was the inactive parent that hid it, not a wrong
    // position.
    closed.SetActive(true);
    EXPECT_EQ(At(40, 50), kRed);
}

TEST_F(InterfaceRenderTest, MasksAndScrollViewsClipTheirChildrenForDrawingAndTaps) {
    Canvas& hud = MakeCanvas("HUD");
    GameObject& view = MakeElement("Shop", hud.transform(), {0, 0}, {100, 40});  // x 50..150, y 30..70
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeElement("Content", view.transform(), {0, 0}, {300, 40});
    scroll.content = *content.GetComponent<RectTransform>();
    // The row is 300 wide on a 200 wide screen, so unclipped it would reach both probes beside the
    // view.
    MakeImage("Row", content.transform(), {0, 0}, {300, 40});
    // A copy, not a reference, since the variable is assigned again for the second half.
    auto picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(100, 50), kRed);
    EXPECT_EQ(picture.ScreenPixel(40, 50), kBlack);
    EXPECT_EQ(picture.ScreenPixel(160, 50), kBlack);
    EXPECT_EQ(Count(picture, kRed), 100 * 40);

    // A mask that hides its own graphic still clips, also the taps.
    scroll.SetEnabled(false);
    view.AddComponent<Image>().SetColor(Color::blue());
    view.AddComponent<Mask>().SetShowMaskGraphic(false);
    picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(100, 50), kRed);
    EXPECT_EQ(picture.ScreenPixel(160, 50), kBlack);
    EXPECT_EQ(Count(picture, kRed), 100 * 40);
    // The row's own rectangle still covers x 160, so an empty result means that the mask limits
    // taps as well as drawing.
    EXPECT_EQ(events.RaycastAll({160, 50}).size(), 0u);
    EXPECT_FALSE(events.RaycastAll({100, 50}).empty());
}

TEST_F(InterfaceRenderTest, HigherSortingOrdersAndLaterSiblingsDrawOnTop) {
    // The top canvas is created first on purpose: if creation order decided, the bottom one would
    // cover it.
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    MakeImage("Cover", top.transform(), {-50, 0}, {20, 20}, Color::blue());
    MakeImage("Under", bottom.transform(), {-50, 0}, {20, 20});
    MakeImage("First", bottom.transform(), {50, 0}, {20, 20});
    // Same place and same canvas as First, so only the sibling order can make green win at x 150.
    MakeImage("Second", bottom.transform(), {50, 0}, {20, 20}, Color::green());
    // A nested canvas with its own higher order rises above the top canvas.
    GameObject& popup = MakeElement("Popup", bottom.transform(), {0, 0}, {20, 20});
    Canvas& nested = popup.AddComponent<Canvas>();
    // Without the override the popup would sort with its parent canvas at 0. With 9 it passes the
    // top canvas at 5, so its red hides Below at x 100.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(9);
    MakeImage("Over", popup.transform(), {0, 0}, {20, 20});
    MakeImage("Below", top.transform(), {0, 0}, {20, 20}, Color::blue());

    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(50, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.ScreenPixel(150, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(picture.ScreenPixel(100, 50), kRed);
}

TEST_F(InterfaceRenderTest, SpritesComeFromThePackagedTexturesAndMissingOnesDrawPlainOnce) {
    PackageRedBlueTexture("Icons/pair");

    Canvas& hud = MakeCanvas("HUD");
    // The grey tint multiplies the texture: 255 * 0.5 gives 128 in the red half and in the blue
    // half.
    Image& wide = MakeImage("Wide", hud.transform(), {-50, 0}, {40, 20}, Color(0.5f, 0.5f, 0.5f));
    wide.SetSprite("Icons/pair");
    Image& square = MakeImage("Square", hud.transform(), {50, 0}, {40, 40}, Color::white());
    square.SetSprite("Icons/pair");
    // The texture is 2 x 1, so within 40 x 40 it shrinks to y 40..60. The probes at y 62 and 38
    // lie inside the element but outside the picture.
    square.SetPreserveAspect(true);  // shown 40 x 20, centred
    Testing::LogCapture log;
    MakeImage("Lost", hud.transform(), {0, 40}, {20, 20}).SetSprite("Icons/none");

    auto picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(35, 50), (Rgb{128, 0, 0}));
    EXPECT_EQ(picture.ScreenPixel(65, 50), (Rgb{0, 0, 128}));
    EXPECT_EQ(picture.ScreenPixel(135, 50), kRed);
    EXPECT_EQ(picture.ScreenPixel(165, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.ScreenPixel(150, 62), kBlack);
    EXPECT_EQ(picture.ScreenPixel(150, 38), kBlack);
    EXPECT_EQ(picture.ScreenPixel(100, 90), kRed);  // the missing sprite: a plain rectangle
    // A second picture asks for the missing sprite again; the count of one below shows that the
    // warning is not repeated each frame.
    Picture();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Icons/none"), 1u);
}

TEST_F(InterfaceRenderTest, ElementsWithoutAFinitePlaceAreSkippedWithOneLineEach) {
    Canvas& hud = MakeCanvas("HUD");
    MakeImage("Fine", hud.transform(), {-50, 0}, {20, 20});
    MakeImage("Wide", hud.transform(), {0, 0}, {std::nanf(""), 20});
    GameObject& lost = MakeElement("Lost", hud.transform(), {0, 0}, {20, 20});
    // The position is infinite on the parent, which has no image itself. The warning names the
    // parent, and its child adds none, so the total stays at two.
    lost.transform().SetLocalPosition({std::numeric_limits<float>::infinity(), 0, 0});
    MakeImage("Inside", lost.transform(), {0, 0}, {20, 20});
    // Near the largest float, about 3.4e38, but its edges at half that size are still finite.
    // Being the last sibling it also covers Fine, hence blue at (50, 50).
    MakeImage("Huge", hud.transform(), {0, 0}, {3e38f, 3e38f}, Color::blue());
    Testing::LogCapture log;
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(50, 50), (Rgb{0, 0, 255}));  // a huge but finite one covers the screen
    EXPECT_EQ(log.CountContaining(LogType::Warning, "HUD/Wide"), 1u);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "HUD/Lost"), 1u);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(InterfaceRenderTest, ARawImageDrawsItsTextureTintedAndIsListedWithItsSize) {
    Canvas& hud = MakeCanvas("HUD");
    Render::FrameImage pixels;  // red left, blue right
    pixels.Resize(2, 1);
    pixels.Clear(Color::red());
    // Three bytes per pixel: bytes 3 to 5 are the second pixel, whose red goes to 0 and blue to
    // 255.
    pixels.Row(0)[3] = 0, pixels.Row(0)[5] = 255;
    std::vector<std::uint8_t> png;
    Render::PngWriter::Encode(pixels, png);
    auto texture = std::make_shared<Texture>();
    ASSERT_TRUE(texture->LoadImage(png));
    RawImage& video = MakeElement("Video", hud.transform(), {-50, 0}, {40, 20}).AddComponent<RawImage>();
    video.SetTexture(texture);
    RawImage& tinted = MakeElement("Tinted", hud.transform(), {50, 0}, {40, 20}).AddComponent<RawImage>();
    tinted.SetTexture(texture);
    tinted.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    // No texture is set on purpose: it must still draw in its colour, yet be left out of the text
    // dump.
    RawImage& empty = MakeElement("Empty", hud.transform(), {0, 40}, {20, 10}).AddComponent<RawImage>();
    empty.SetColor(Color::green());
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(35, 50), kRed);
    EXPECT_EQ(picture.ScreenPixel(65, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.ScreenPixel(135, 50), (Rgb{128, 0, 0}));
    EXPECT_EQ(picture.ScreenPixel(100, 90), (Rgb{0, 255, 0})) << "no texture: its colour";
    EXPECT_EQ(picture.ScreenPixel(100, 50), kBlack);

    tinted.SetEnabled(false);
    EXPECT_EQ(Picture().ScreenPixel(135, 50), kBlack);
    // Listed only with a texture, and only while enabled.
    EXPECT_EQ(ScreenDump::Text(world), "canvas HUD order 0\n  raw image HUD/Video texture 2x1\n");
}

}  // namespace
}  // namespace Engine::RenderTest
