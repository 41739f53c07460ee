#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::RenderTest {
namespace {

// Where a picture differs from the black background, in screen pixels (y up).
struct Ink {
    int pixels = 0;
    int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
    int red = 0, white = 0;  // pure-red-ish and white-ish pixels
    int height() const { return yMax - yMin + 1; }
    int width() const { return xMax - xMin + 1; }
    float centreX() const { return (static_cast<float>(xMin) + static_cast<float>(xMax) + 1.0f) * 0.5f; }
    float centreY() const { return (static_cast<float>(yMin) + static_cast<float>(yMax) + 1.0f) * 0.5f; }
};

Ink InkOf(const Render::FrameImage& image) {
    Ink ink;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const Rgb p = image.Pixel(column, row);
            if (p == kBlack) continue;
            const int y = image.height() - 1 - row;
            ++ink.pixels;
            ink.xMin = std::min(ink.xMin, column), ink.xMax = std::max(ink.xMax, column);
            ink.yMin = std::min(ink.yMin, y), ink.yMax = std::max(ink.yMax, y);
            if (p[0] > 150 && p[1] < 60 && p[2] < 60) ++ink.red;
            if (p[0] > 150 && p[1] > 150 && p[2] > 150) ++ink.white;
        }
    }
    return ink;
}

class TextRenderTest : public RenderFixture {
protected:
    // A white label w x h centred on the screen (x 100 - w/2 .. 100 + w/2).
    Text& MakeLabel(const std::string& text, Vector2 size = {80, 40}, float fontSize = 30.0f) {
        Canvas& hud = MakeCanvas("HUD");
        Text& label = MakeElement("Label", hud.transform(), {0, 0}, size).AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }
    Ink InkOfLabel(const std::string& text, Vector2 size = {80, 40}) {
        Text& label = MakeLabel(text, size);
        Ink ink = InkOf(Picture());
        world.Destroy(label.transform().root().gameObject());
        world.StepFrame();
        return ink;
    }
};

TEST_F(TextRenderTest, AZeroInWhiteMarksItsBoxAndNothingOutside) {
    MakeLabel("0 ");  // box x 60..140, y 30..70
    const Ink ink = InkOf(Picture());
    EXPECT_GT(ink.white, 40);
    EXPECT_GE(ink.xMin, 60);
    EXPECT_LT(ink.xMax, 140);
    EXPECT_GE(ink.yMin, 30);
    EXPECT_LT(ink.yMax, 70);
    // A "0" of size 30 is about 19 pixels high, its ink centred in the box.
    EXPECT_NEAR(ink.height(), 22, 4);
    EXPECT_NEAR(ink.centreY(), 50.0f, 3.0f);
}

TEST_F(TextRenderTest, RichTagsChangeColourSizeWeightAndLines) {
    const Ink plain = InkOfLabel("0");
    const Ink coloured = InkOfLabel("<color=#FF0000>0</color>0");
    EXPECT_GT(coloured.red, 20);
    EXPECT_GT(coloured.white, 20);
    const Ink big = InkOfLabel("<size=200%>0</size>", {160, 90});
    EXPECT_NEAR(big.height(), 2 * plain.height(), 3);
    const Ink bold = InkOfLabel("<b>0</b>");
    EXPECT_GT(bold.pixels, plain.pixels * 11 / 10);
    const Ink lines = InkOfLabel("0<br>0", {80, 90});
    EXPECT_GT(lines.height(), 2 * plain.height());
    EXPECT_NEAR(lines.width(), plain.width(), 2);
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextInItsBox) {
    const struct {
        TextAnchor anchor;
        float x, y;  // where the ink's centre lies, roughly
    } cases[] = {
        {TextAnchor::UpperLeft, 66, 60},   {TextAnchor::MiddleCenter, 100, 50}, {TextAnchor::LowerRight, 134, 40},
        {TextAnchor::UpperRight, 134, 60}, {TextAnchor::LowerLeft, 66, 40},
    };
    Text& label = MakeLabel("0", {80, 40}, 20.0f);  // box x 60..140, y 30..70
    for (const auto& c : cases) {
        label.SetAlignment(c.anchor);
        const Ink ink = InkOf(Picture());
        EXPECT_NEAR(ink.centreX(), c.x, 4.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(ink.centreY(), c.y, 4.0f) << static_cast<int>(c.anchor);
    }
}

// A label over the world whose letters the camera sees too small is drawn at
// the least size the settings ask, grown about its alignment's point; its
// rectangle, and so what takes taps, stays as laid out. The HUD's texts are
// drawn as laid out.
TEST_F(TextRenderTest, WorldLabelsTooSmallToReadAreDrawnAtTheLeastSize) {
    MakeMainCamera({0, 0, -10});  // 10 pixels a world unit, the origin at the centre
    GameObject& sign = world.CreateGameObject("Sign");
    auto& rect = sign.AddComponent<RectTransform>();
    sign.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    rect.SetSizeDelta({40, 20});
    sign.transform().SetPosition({0, 0, 0});
    sign.transform().SetLocalScale({0.1f, 0.1f, 0.1f});  // screen x 80..120, y 40..60
    Text& label = MakeElement("Count", sign.transform(), {0, 0}, {40, 20}).AddComponent<Text>();
    label.SetText("0");
    label.SetFontSize(6.0f);  // 6 pixels
    Text& hud = MakeLabel("0", {80, 40}, 6.0f);
    hud.gameObject().SetActive(false);
    auto& settings = world.GetSystem<Render::ScreenRenderer>().settings();
    const Ink small = InkOf(Picture());
    settings.minWorldTextPixels = 18.0f;
    const Ink grown = InkOf(Picture());
    EXPECT_NEAR(grown.height(), 3 * small.height(), 3);
    EXPECT_NEAR(grown.centreX(), 100.0f, 2.0f);
    EXPECT_NEAR(grown.centreY(), 50.0f, 2.0f);

    label.SetAlignment(TextAnchor::LowerLeft);  // grows up and right from the rectangle's lower left
    const Ink corner = InkOf(Picture());
    EXPECT_NEAR(corner.height(), grown.height(), 1);
    EXPECT_NEAR(corner.xMin, 80, 3);
    EXPECT_NEAR(corner.yMin, 40, 3);

    label.SetFontSize(24.0f);  // already large enough: as laid out
    const Ink large = InkOf(Picture());
    settings.minWorldTextPixels = 0.0f;
    EXPECT_EQ(InkOf(Picture()).pixels, large.pixels);

    sign.SetActive(false);
    hud.gameObject().SetActive(true);
    const Ink hudSmall = InkOf(Picture());
    settings.minWorldTextPixels = 18.0f;
    EXPECT_EQ(InkOf(Picture()).height(), hudSmall.height());
}

TEST_F(TextRenderTest, WordsWrapAtTheRightEdgeUnlessWrappingIsOff) {
    Text& label = MakeLabel("00 00", {45, 90}, 30.0f);  // one "00" fits the width, not two
    const Ink wrapped = InkOf(Picture());
    EXPECT_LE(wrapped.width(), 45);
    EXPECT_GT(wrapped.height(), 40);
    label.SetEnableWordWrapping(false);
    const Ink oneLine = InkOf(Picture());
    EXPECT_GT(oneLine.width(), 60);
    EXPECT_LT(oneLine.height(), 30);
}

TEST_F(TextRenderTest, WithoutAFontTextsDrawAsPlainRectanglesAndTheFontIsReportedOnce) {
    auto& settings = world.GetSystem<Render::ScreenRenderer>().settings();
    settings.fontFile = world.temporaryRoot() / "no-such-font.ttf";
    settings.boldFontFile = world.temporaryRoot() / "no-such-bold.ttf";
    Testing::LogCapture log;
    MakeLabel("<b>0</b>");
    const Ink ink = InkOf(Picture());
    EXPECT_EQ(ink.white, 80 * 40);
    Picture();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "no-such-font.ttf"), 1u);
}

}  // namespace
}  // namespace Engine::RenderTest
