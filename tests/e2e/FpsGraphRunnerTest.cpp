// The FPS graph over the real restaurant through the runner: opened from the
// tester overlay's "FPS Counter" panel, it is on the screen list as a GUI
// texture with its figures and drawn in the picture where it lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"

namespace {

constexpr const char* kFpsGesture = "drag 100 1800 980 1800 980 120 1\n";
constexpr const char* kFpsPanel = "TesterGUI/ToolbarPanel/FPS Counter";

// Pixels that differ between two pictures inside a screen rectangle (y up).
int FpsPixelsDiffering(const Engine::Texture& a, const Engine::Texture& b, const Engine::Rect& area) {
    int differing = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
            differing += a.Pixel(x, a.Height() - 1 - y) != b.Pixel(x, b.Height() - 1 - y);
    return differing;
}

TEST(FpsGraphRunnerTest, ThePanelShowsTheGraphOnTheScreenListAndInThePicture) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-fps-graph");
    const std::filesystem::path shown = folder / "shown.png", hidden = folder / "hidden.png";
    const std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << kFpsGesture << "press " << kFpsPanel << "\npress " << kFpsPanel
                          << "/Show Fps Counter\nwait 1\nscreen\nscreenshot " << shown.string() << "\npress " << kFpsPanel
                          << "/Hide Fps Counter\nwait 1\nscreen\nscreenshot " << hidden.string() << "\nquit\n";
    int status = -1;
    const std::string out = TestSupport::RunRestaurant(
        "--seed 1 --data-dir " + (folder / "data").string() + " --script " + script.string(), status);
    ASSERT_EQ(status, 0) << out;

    // Nothing stored: the bottom of the 1080 x 1920 screen, (0.02, 0.98, 0.86, 0.95) from the top.
    const std::string texture = "gui texture 240x40 at 21.6 96.0 size 1036.8 172.8\n";
    const auto first = out.find(texture);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("gui label \"Low: ", first), std::string::npos) << out;
    EXPECT_NE(out.find("gui label \"Current average  ", first), std::string::npos) << out;
    EXPECT_EQ(out.find(texture, first + 1), std::string::npos) << "hidden again\n" << out;

    Engine::Texture withGraph, withoutGraph;
    ASSERT_TRUE(withGraph.LoadFile(shown));
    ASSERT_TRUE(withoutGraph.LoadFile(hidden));
    const Engine::Rect graph(22.0f, 96.0f, 1036.0f, 172.0f);
    EXPECT_GT(FpsPixelsDiffering(withGraph, withoutGraph, graph), static_cast<int>(graph.width * graph.height) / 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
