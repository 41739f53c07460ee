// The runner's zoom: mouse-wheel steps through the engine's input reach the
// game's camera, and `screen` shows the camera and where world objects moved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// The burger machine's tap point in each `screen` answer, as a distance from
// the middle of the 1080 x 1920 screen.
std::vector<double> MachineDistances(const std::string& out) {
    static const std::regex line(R"(world Kitchen/MachineBurger tap (-?\d+) (-?\d+))");
    std::vector<double> distances;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        distances.push_back(std::hypot(std::stod((*it)[1]) - 540.0, std::stod((*it)[2]) - 960.0));
    return distances;
}

TEST(RunnerZoom, WheelStepsZoomTheCameraInAndOutAndScreenShowsIt) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-zoom");
    TestSupport::MarkOnboardingDone(folder);
    const auto script = folder / "zoom.txt";
    // The camera is the player's once the tutorial sequencer's start has run.
    std::ofstream(script) << "wait 0.3\nhelp\nscreen\nzoom -20\nscreen\nzoom 500\nzoom 1\nzoom closer\nzoom 1001\nquit\n";
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --script " + script.string(), status);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << out;

    EXPECT_NE(out.find("  zoom STEPS "), std::string::npos) << "help lists it:\n" << out;
    // The camera starts at its largest size; twenty steps in take it 20 closer.
    EXPECT_NE(out.find("camera size 60.00 target "), std::string::npos) << out;
    EXPECT_NE(out.find("zoomed from size 60.00 to 40.00"), std::string::npos) << out;
    EXPECT_NE(out.find("camera size 40.00 target "), std::string::npos) << out;
    const std::vector<double> distances = MachineDistances(out);
    ASSERT_EQ(distances.size(), 2u) << out;
    EXPECT_GT(distances[1], distances[0] * 1.3) << "zoomed in, the machine moves away from the middle:\n" << out;
    // Out again as far as it goes, then no further.
    EXPECT_NE(out.find("zoomed from size 40.00 to 60.00"), std::string::npos) << out;
    EXPECT_NE(out.find("zoom: the camera stays at size 60.00"), std::string::npos) << out;
    EXPECT_NE(out.find("zoom: STEPS must be a whole number from -1000 to 1000, not 'closer'"), std::string::npos) << out;
    EXPECT_NE(out.find("not '1001'"), std::string::npos) << out;
}

}  // namespace
