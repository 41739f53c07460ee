/*
 * Tests how the displayer paints frame times into a texture, words its two lines of figures and
 * places itself on the screen. No framework is started: Make joins the fixture's settings, sample
 * buffer and test world into a displayer. A typical test adds samples, calls Repaint to let enough
 * real time pass, then reads pixels through At, which counts rows from the bottom. RedrawTexture
 * called too early leaves the picture as it was, so the time step has to come first.
 */
#include "framework/modules/tester_gui/fps_counter/FpsGraphDisplayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/imgui/Gui.h"
#include "engine/testing/TestWorld.h"

namespace {

using Lumora::TesterGUI::Configuration::ConfigColor;
using Lumora::TesterGUI::Configuration::FPSCounterSettings;
using Lumora::TesterGUI::FpsCounter::FpsGraphDisplayer;
using Lumora::TesterGUI::FpsCounter::FrameTimeBuffer;
using Color32 = FPSCounterSettings::Color32;

constexpr float kFpsMarker = FpsGraphDisplayer::specialMarkerValue;

class FpsGraphTest : public ::testing::Test {
protected:
    // Builds a new displayer from the current settings and samples and drops the old one. A test
    // that replaces samples must call this again, because the old displayer was given the earlier
    // buffer. The argument overwrites the shared opacity, so a plain Make() sets it to 1.
    FpsGraphDisplayer& Make(float opacity = 1.0f) {
        settings->opacity = opacity;
        displayer = std::make_unique<FpsGraphDisplayer>(settings, samples, world);
        return *displayer;
    }
    // One repaint: a refresh interval of real time has passed since the last.
    void Repaint() {
        world.Step(settings->textureRefreshInterval);
        displayer->RedrawTexture();
    }
    // The painter's pixel: row 0 is the picture's bottom edge.
    Color32 At(int x, int y) const {
        const auto& texture = *displayer->texture();
        return texture.Pixel(x, texture.Height() - 1 - y);
    }
    // Each matching pixel adds 1. Matches count anywhere in the column, so the result alone does
    // not prove an unbroken bar or where it starts.
    int RowsOf(int x, Color32 color) const {
        int rows = 0;
        for (int y = 0; y < settings->textureHeight; ++y) rows += At(x, y) == color;
        return rows;
    }
    static void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
        EXPECT_NEAR(actual.width, expected.width, 1e-3);
        EXPECT_NEAR(actual.height, expected.height, 1e-3);
    }
    // Takes the alpha byte as a number, so a test states the truncated result itself instead of
    // repeating the calculation it checks.
    static Color32 WithAlpha(const ConfigColor& color, int alpha) {
        Color32 rgba = FPSCounterSettings::ToColor32(color);
        rgba[3] = static_cast<std::uint8_t>(alpha);
        return rgba;
    }

    // The order of these members matters: samples takes its length from settings while being
    // constructed, and displayer comes last so that it is destroyed before the world and the data
    // it was given.
    Engine::Testing::TestWorld world;
    std::shared_ptr<FPSCounterSettings> settings = std::make_shared<FPSCounterSettings>();
    std::shared_ptr<FrameTimeBuffer> samples = std::make_shared<FrameTimeBuffer>(settings->sampleCount);
    std::unique_ptr<FpsGraphDisplayer> displayer;
};

TEST_F(FpsGraphTest, ColoursBecomeBytesClampedAndRoundedHalfToEven) {
    const FPSCounterSettings defaults;
    EXPECT_EQ(FPSCounterSettings::ToColor32(defaults.plotColor), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(FPSCounterSettings::ToColor32(defaults.guidesColor), (Color32{51, 178, 178, 128}));
    EXPECT_EQ(FPSCounterSettings::ToColor32(defaults.bgColor), (Color32{31, 102, 76, 153}));
    EXPECT_EQ(FPSCounterSettings::ToColor32(defaults.bgColorAlt), (Color32{102, 128, 128, 153}));
    EXPECT_EQ(FPSCounterSettings::ToColor32(defaults.markerColor), (Color32{230, 51, 51, 255}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Below 0 gives 0, above 1 gives 255 and NaN gives 0. 0.3 x 255 = 76.5 lies halfway and goes
    // to the even neighbour, 76.
    EXPECT_EQ(FPSCounterSettings::ToColor32({-0.5f, 1.5f, nan, 0.3f}), (Color32{0, 255, 0, 76}));

    // The background's alpha scales with the opacity, truncated: 0.6 x 153 = 91.8.
    Make(0.6f);
    Repaint();
    // Column 1 has no sample and row 30 is not a guide row, so the plain background shows here.
    EXPECT_EQ(At(1, 30), WithAlpha(settings->bgColor, 91));
}

TEST_F(FpsGraphTest, SamplesPaintColumnsOverThePreparedBackground) {
    Make();
    for (float sample : {1.0f / 60.0f, 0.1f, 1.0f / 90.0f, 0.11f, 0.0f, kFpsMarker}) samples->Add(sample);
    Repaint();
    const Color32 plot = FPSCounterSettings::ToColor32(settings->plotColor);
    const Color32 marker = FPSCounterSettings::ToColor32(settings->markerColor);
    // Rows filled per sample in a picture 40 rows high: 1/60 s fills 6, 0.1 s fills 39, and 0.11 s
    // fills the whole column. The zero sample and the marker draw no plot bar.
    const std::vector<int> plotRows{6, 39, 3, 40, 0, 0};
    for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(RowsOf(x, plot), plotRows[static_cast<std::size_t>(x)]);
        if (plotRows[static_cast<std::size_t>(x)] > 0) {
            EXPECT_EQ(At(x, 0), plot) << "bars grow from the bottom";
        }
    }
    EXPECT_EQ(RowsOf(5, marker), 39) << "one pixel short of the top";
    EXPECT_NE(At(5, 39), marker);
    EXPECT_EQ(displayer->texture()->Pixel(0, 39), plot) << "the painter's (0, 0) is the texture's bottom left";

    const Color32 guides = FPSCounterSettings::ToColor32(settings->guidesColor);
    const Color32 alt = FPSCounterSettings::ToColor32(settings->bgColorAlt);
    const Color32 bg = FPSCounterSettings::ToColor32(settings->bgColor);
    // Column 100 has no sample to cover the guides, so they must show at rows 12 and 24 and
    // nowhere else.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(At(100, y) == guides, y == 12 || y == 24) << "row " << y;
    for (int x = 0; x < 240; ++x) {
        if (x == 1 || x == 3 || x == 5) continue;  // their bars and the marker reach row 30
        // Columns 0, 15, 30 and so on up to 225 have the alternative background, column 238 is
        // grey and the others are plain. Columns 0 and 2 hold samples too, but their bars of 6 and
        // 3 rows end well below row 30.
        const Color32 expected = x == 238 ? Color32{128, 128, 128, 128} : (x % 15 == 0 && x <= 225 ? alt : bg);
        EXPECT_EQ(At(x, 30), expected) << "column " << x;
    }
    EXPECT_EQ(displayer->texture()->filterMode(), Engine::FilterMode::Point);
}

TEST_F(FpsGraphTest, RepaintsWaitForTheRefreshIntervalOfRealTime) {
    Make();
    samples->Add(0.05f);
    world.Step(0.05f);
    displayer->RedrawTexture();
    EXPECT_EQ(At(0, 0), (Color32{0, 0, 0, 0})) << "nothing painted before 0.1 s";
    // The two steps of 0.05 s add up to the interval, so this call paints. The 0.05 s sample fills
    // 19 rows, about half of what 0.1 s fills.
    world.Step(0.05f);
    displayer->RedrawTexture();
    EXPECT_EQ(RowsOf(0, FPSCounterSettings::ToColor32(settings->plotColor)), 19);

    samples->Add(0.1f);  // column 1
    world.Step(0.05f);
    displayer->RedrawTexture();
    EXPECT_EQ(RowsOf(1, FPSCounterSettings::ToColor32(settings->plotColor)), 0) << "the last repaint was 0.05 s ago";
}

TEST_F(FpsGraphTest, FiguresReadFrameTimesAndLeaveMarkersOut) {
    struct Case {
        std::vector<float> samples;
        std::string low;
        std::string current;
    };
    // Low is the longest frame time and High the shortest: 1/60 s is 16.7 ms, shown as 17ms. Zeros
    // and markers are skipped even when they are the newest entry, so the fourth case still
    // reports 17ms as the last time. With no real frame time at all, the figures read NaN.
    const std::vector<Case> cases{
        {{1.0f / 60.0f, 0.1f}, "Low: 100ms/10 FPS High: 17ms/60 FPS", "Current average  10 FPS last time 100ms "},
        {{}, "Low: NaN/NaN High: NaN/NaN", "Current average  NaN last time NaN "},
        {{kFpsMarker, 0.0f}, "Low: NaN/NaN High: NaN/NaN", "Current average  NaN last time NaN "},
        {{1.0f / 60.0f, kFpsMarker}, "Low: 17ms/60 FPS High: 17ms/60 FPS", "Current average  60 FPS last time 17ms "},
        {{0.03f}, "Low: 30ms/33.3 FPS High: 30ms/33.3 FPS", "Current average  33.3 FPS last time 30ms "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        // A new buffer, with the new displayer from Make below, keeps the running average of one
        // case out of the next.
        samples = std::make_shared<FrameTimeBuffer>(settings->sampleCount);
        for (float sample : c.samples) samples->Add(sample);
        Make();
        Repaint();
        EXPECT_EQ(displayer->stats()[0], c.low);
        EXPECT_EQ(displayer->stats()[1], c.current);
    }

    // The average moves a tenth of the way to each repaint's newest frame time.
    samples = std::make_shared<FrameTimeBuffer>(settings->sampleCount);
    samples->Add(0.1f);
    Make();
    Repaint();
    samples->Add(0.05f);
    Repaint();
    // The first repaint starts the average at the newest time, 0.1 s. The second gives 0.1 + 0.1 x
    // (0.05 - 0.1) = 0.095 s, which is 10.5 FPS, while the last time is shown unaveraged as 50ms.
    EXPECT_FLOAT_EQ(displayer->averageTime(), 0.095f);
    EXPECT_EQ(displayer->stats()[1], "Current average  10.5 FPS last time 50ms ");
}

TEST_F(FpsGraphTest, TheRectangleFollowsTheEdgesAndTheScreen) {
    world.device().SetScreenSize(1000, 2000);
    Make(0.8f);
    ExpectRect(displayer->currentRect(), Engine::Rect(10, 20, 980, 400));  // the settings' first rectangle
    displayer->SetEdges(0.9f, 0.1f, 0.5f, 0.25f);
    ExpectRect(displayer->currentRect(), Engine::Rect(100, 500, 800, 500));  // reversed edges: min and max
    // With false the rectangle is in pixels and is turned into fractions of the 1000 x 2000
    // screen: the right edge is (100 + 500) / 1000 = 0.6, the bottom edge (200 + 100) / 2000 =
    // 0.15.
    displayer->SetRect(Engine::Rect(100, 200, 500, 100), false);
    EXPECT_FLOAT_EQ(displayer->XEnd(), 0.6f);
    EXPECT_FLOAT_EQ(displayer->YEnd(), 0.15f);

    auto& gui = world.GetSystem<Engine::Gui>();
    auto drawing = gui.onGuiPass.Subscribe([&] { displayer->OnGUI(); });
    // The edges are kept as fractions, so a new screen size changes the pixels: x 0.1 x 2000 =
    // 200, y 0.1 x 1000 = 100, width 0.5 x 2000 = 1000 and height 0.05 x 1000 = 50.
    world.device().SetScreenSize(2000, 1000);
    world.StepFrame();
    const auto calls = gui.DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].control, Engine::GuiControl::Texture);
    EXPECT_EQ(calls[0].texture, displayer->texture());
    ExpectRect(calls[0].rect, Engine::Rect(200, 100, 1000, 50));  // recomputed for the new screen
    EXPECT_EQ(calls[2].control, Engine::GuiControl::Label);
    // Both lines of text start 5 pixels in from the graph's corner, the second at 105 + 20 + 3 =
    // 128.
    ExpectRect(calls[1].rect, Engine::Rect(205, 105, 1000, 25));
    ExpectRect(calls[2].rect, Engine::Rect(205, 128, 1000, 25));  // fontSize + 3 lower
    EXPECT_EQ(calls[2].style.fontSize, 20);
    EXPECT_EQ(calls[2].style.textColor, Engine::Color::white()) << "alpha 0.8 x 1.5, held at 1";
}

TEST_F(FpsGraphTest, ANewOpacityPreparesThePictureAgain) {
    Make(1.0f);
    samples->Add(0.05f);
    displayer->SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(settings->opacity, 0.5f) << "kept in the shared settings";
    Repaint();
    // Scaled alphas are truncated, unlike the rounding in ToColor32: 0.5 x 255 = 127.5 gives 127,
    // and 0.5 x 153 = 76.5 gives 76.
    EXPECT_EQ(At(0, 0), WithAlpha(settings->plotColor, 127));
    EXPECT_EQ(At(1, 30), WithAlpha(settings->bgColor, 76));
    EXPECT_EQ(At(238, 30), (Color32{128, 128, 128, 128})) << "the grey column is not scaled";
}

}  // namespace
