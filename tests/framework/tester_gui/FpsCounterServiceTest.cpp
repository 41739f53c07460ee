/*
 * Tests the FPS counter service inside a started framework: how samples are collected, when the
 * graph is drawn, and how stored edges and configured sizes are brought into range. The tests act
 * through the tester service or the FPS service, step the world, then read the last GUI pass's
 * draw calls and the sample buffer. Measuring and showing are separate states, so a hidden graph
 * can still gather samples. Preferences are written before StartPackaged and configuration changes
 * are passed to it, so both are in place when the service starts.
 */
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/imgui/Gui.h"
#include "engine/time/Time.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace {

using Lumora::TesterGUI::FpsCounter::FpsCounterService;
using Lumora::TesterGUI::FpsCounter::IFpsCounterService;

class FpsCounterServiceTest : public TesterGUITesting::TesterGUIFixture {
protected:
    std::shared_ptr<FpsCounterService> Fps() const { return Core::GetService<FpsCounterService>(); }
    // The GUI textures the last pass drew.
    std::vector<Engine::GuiDrawCall> Textures() {
        std::vector<Engine::GuiDrawCall> textures;
        for (const auto& call : world.GetSystem<Engine::Gui>().DrawCalls())
            if (call.control == Engine::GuiControl::Texture) textures.push_back(call);
        return textures;
    }
    // The rectangles are float products of a screen fraction and a pixel size, so they are
    // compared to within a hundredth of a pixel.
    static void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-2);
        EXPECT_NEAR(actual.y, expected.y, 1e-2);
        EXPECT_NEAR(actual.width, expected.width, 1e-2);
        EXPECT_NEAR(actual.height, expected.height, 1e-2);
    }
    // operator[] on a mutable json object creates missing keys, and the result is a reference, so
    // a caller's assignment changes config itself.
    static nlohmann::json& FpsSettings(nlohmann::json& config) { return config["TesterGUIConfigNode"]["fpsCounterSettings"]; }
};

TEST_F(FpsCounterServiceTest, TheTesterServiceShowsPlacesAndHidesOneGraph) {
    StartPackaged();
    auto fps = Fps();
    ASSERT_TRUE(fps);
    EXPECT_EQ(Core::GetService<IFpsCounterService>(), fps);
    EXPECT_TRUE(fps->isMeasuring()) << "captured in the background from the start";
    auto tester = Service();
    world.StepFrame();
    EXPECT_TRUE(Textures().empty()) << "hidden at start";

    tester->ShowFPSCounter();
    tester->ShowFPSCounter();
    world.StepFrame();
    ASSERT_EQ(Textures().size(), 1u) << "showing twice subscribes the painter once";
    EXPECT_EQ(Textures()[0].texture, fps->texture());
    // On a 1080 x 1920 screen the edges 0.02-0.98 and 0.86-0.95 give x 21.6, y 1651.2, width 0.96
    // x 1080 = 1036.8 and height 0.09 x 1920 = 172.8.
    ExpectRect(Textures()[0].rect, {21.6f, 1651.2f, 1036.8f, 172.8f});  // the bottom when nothing is stored

    // The rectangle is in fractions of the screen: 0.1 x 1080 = 108 and 0.2 x 1920 = 384. Unlike a
    // move of the panel's sliders, this position is applied without being written to the
    // preferences.
    tester->SetFPSPosition(Engine::Rect(0.1f, 0.2f, 0.5f, 0.1f));
    world.StepFrame();
    ExpectRect(Textures()[0].rect, {108.0f, 384.0f, 540.0f, 192.0f});
    for (const char* key : {"fpsXStart", "fpsXEnd", "fpsYStart", "fpsYEnd"})
        EXPECT_FALSE(world.prefs().HasKey(std::string("TesterGuiPrefs_") + key)) << key;

    const int before = fps->samples()->TotalSamples();
    tester->PlaceFPSMarker("not shown");
    // A marker goes into the same buffer as the frame times, as the value -1, and so adds one to
    // the total below.
    EXPECT_EQ(fps->samples()->GetLastValue(), -1.0f);
    world.StepFrames(3);
    EXPECT_EQ(fps->samples()->TotalSamples(), before + 4) << "one sample a frame, and the marker";

    tester->HideFPSCounter();
    world.StepFrame();
    EXPECT_TRUE(Textures().empty());
    EXPECT_TRUE(fps->isMeasuring()) << "a hidden graph still collects";
}

TEST_F(FpsCounterServiceTest, SamplesFollowRealTimeAtAnyTimeScale) {
    StartPackaged();
    auto fps = Fps();
    // At scale 0 the scaled time stands still, so a sample of 0.04 can only come from unscaled
    // time.
    world.time().SetTimeScale(0.0f);
    world.Step(0.04f);
    EXPECT_FLOAT_EQ(fps->samples()->GetLastValue(), 0.04f);
    world.time().SetTimeScale(1.0f);
}

TEST_F(FpsCounterServiceTest, StoredEdgesAreHeldOnTheScreen) {
    world.prefs().SetString("TesterGuiPrefs_fpsXStart", "-3");
    world.prefs().SetString("TesterGuiPrefs_fpsXEnd", "0.5");
    world.prefs().SetString("TesterGuiPrefs_fpsYStart", "7");
    world.prefs().SetString("TesterGuiPrefs_fpsYEnd", "1e30");
    StartPackaged();
    auto fps = Fps();
    fps->Show();
    // Each edge is held by itself: -3 becomes 0, 7 and 1e30 become 1, and 0.5 stays. Both Y edges
    // end up at 1 here, so no minimum height is kept.
    EXPECT_EQ(fps->displayer()->XStart(), 0.0f);
    EXPECT_EQ(fps->displayer()->XEnd(), 0.5f);
    EXPECT_EQ(fps->displayer()->YStart(), 1.0f);
    EXPECT_EQ(fps->displayer()->YEnd(), 1.0f);
    // Three of the four edges are out of range, yet they share a single warning.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "is outside 0-1"), 1u) << "reported once";
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_fpsXStart"), "-3") << "the stored text stays";
}

TEST_F(FpsCounterServiceTest, SizesOutsideTheirBoundsAreHeldWithAWarning) {
    StartPackaged({}, [](nlohmann::json& config) {
        FpsSettings(config)["sampleCount"] = 8;
        FpsSettings(config)["textureHeight"] = 100000;
    });
    auto fps = Fps();
    EXPECT_EQ(fps->settings().sampleCount, 16);
    // The buffer's length and the texture's width both follow the corrected count, as each sample
    // has its own pixel column.
    EXPECT_EQ(fps->samples()->Length(), 16);
    EXPECT_EQ(fps->texture()->Width(), 16);
    EXPECT_EQ(fps->texture()->Height(), 1024);
    EXPECT_TRUE(log.Contains("sampleCount 8 is outside 16-4096; using 16"));
    EXPECT_TRUE(log.Contains("textureHeight 100000 is outside 1-1024; using 1024"));
}

TEST_F(FpsCounterServiceTest, WithoutBackgroundCaptureMeasuringStartsAtTheOverlaysFirstShow) {
    StartPackaged({}, [](nlohmann::json& config) { FpsSettings(config)["captureInTheBackground"] = false; });
    auto fps = Fps();
    auto tester = Service();
    std::vector<bool> seen;
    // Wraps the callback that is already set and passes each change on to it before recording it,
    // so the earlier listener keeps running.
    tester->SetOnVisibilityChanged([&, previous = tester->OnVisibilityChanged()](bool visible) {
        if (previous) previous(visible);
        seen.push_back(visible);
    });
    world.StepFrames(2);
    EXPECT_FALSE(fps->isMeasuring());
    EXPECT_EQ(fps->samples()->TotalSamples(), 0);
    tester->Show();
    EXPECT_TRUE(fps->isMeasuring());
    tester->Hide();
    EXPECT_TRUE(fps->isMeasuring()) << "hiding the overlay leaves measuring on";
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "the other listener still hears both";
}

TEST_F(FpsCounterServiceTest, AFrameworkShutdownHidesTheGraph) {
    StartPackaged();
    // This shared_ptr keeps the service object alive past Deinitialize, so its state can still be
    // read afterwards.
    auto fps = Fps();
    fps->Show();
    world.StepFrame();
    ASSERT_EQ(Textures().size(), 1u);
    Core::Deinitialize();
    world.StepFrame();
    EXPECT_FALSE(fps->IsVisible());
    EXPECT_FALSE(fps->isMeasuring());
    EXPECT_TRUE(Textures().empty());
}

}  // namespace
