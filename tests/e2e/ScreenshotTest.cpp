// Pictures of the booted restaurant: from the runner's --screenshot option
// and from a test's own world, whose last frame a failing test keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/FramePicture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

using TestSupport::RunRestaurant;

// White pixels of a decoded picture inside a screen rectangle (y up).
int WhiteIn(const Engine::Texture& picture, const Engine::Rect& area) {
    // The bounds are half-open: Rect(390, 1800, 300, 80) covers x 390 to 689 and y 1800 to 1879.
    int n = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            // The picture's rows count down from the top while the rectangle's y goes up, so in a
            // picture 1920 high y 1800 reads row 119.
            const auto p = picture.Pixel(x, picture.Height() - 1 - y);
            // The comparison adds 0 or 1. The three channels must pass together, so a bright but
            // coloured pixel does not count.
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}

// Gives each test its own folder. Tests that start the runner leave the world null, and then a
// failure has no last frame to save; a test that builds its own world gets the picture from
// TearDown.
class ScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A failing test keeps its log and the picture of its last frame.
        if (HasFailure() && world) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // Has to come before the world is reset, since the picture is taken from it. The
            // test's suite and name label the saved files.
            if (auto picture = Engine::Testing::FramePicture::SaveBesideLog(
                    *world, log, std::string(info->test_suite_name()) + "." + info->name())) {
                std::printf("last frame: %s\n", picture->c_str());
            }
        }
        // The world goes before the folder because its prefs file may be open in there.
        world.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-shot");
    Engine::Testing::LogCapture log{false};
    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(ScreenshotTest, TheRunnerWritesAPictureOfTheHudOverTheRestaurant) {
    const auto shot = folder / "out.png";
    // Starts at a failing value, so a status that was not filled in cannot pass for success.
    int status = -1;
    std::string out = RunRestaurant("--data-dir " + folder.string() + " --seconds 5 --screenshot " + shot.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("screenshot written to " + shot.string()), std::string::npos) << out;
    Engine::Texture picture;
    ASSERT_TRUE(picture.LoadFile(shot));
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 1920);
    // The gems counter ("15 ") sits 880 above the centre; right of the middle
    // the restaurant shows only its floor.
    EXPECT_GT(WhiteIn(picture, Engine::Rect(390, 1800, 300, 80)), 100);
    // Covers x 700 to 1079 and y 400 to 1399. Without this check a picture that was white all over
    // would pass the one above.
    EXPECT_EQ(WhiteIn(picture, Engine::Rect(700, 400, 380, 1000)), 0);

    // A picture that cannot be written is reported and fails the run, but the game is still saved.
    std::filesystem::remove_all(folder / "persistent");
    // The path given is the folder itself, which cannot be written as a picture file.
    out = RunRestaurant("--data-dir " + folder.string() + " --seconds 1 --screenshot " + folder.string(), status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("no screenshot"), std::string::npos) << out;
    // The persistent folder was removed before this run, so the key can only come from the save
    // made by the run whose picture failed.
    EXPECT_TRUE(Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db")->HasKey("GameSave"));
    out = RunRestaurant("--screenshot", status);
    EXPECT_NE(out.find("usage: restaurant"), std::string::npos) << out;
}

TEST_F(ScreenshotTest, EachHudCounterShowsWhereTheInterfacePlacesIt) {
    world = std::make_unique<Engine::Testing::TestWorld>();
    // The prefs and the onboarding marks are set before the scene loads, so that it starts as for
    // a returning player and the counters are not read during the onboarding.
    world->SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
    TestSupport::MarkOnboardingDone(world->prefs());
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->Advance(1.0f);
    const auto& picture = Engine::Testing::FramePicture::Take(*world);
    auto& events = world->GetSystem<Engine::EventSystem>();
    for (const char* id : {"HUD/Cash", "HUD/Gems", "HUD/ChefsHats"}) {
        Engine::GameObject* label = Engine::ScreenDump::Find(*world, id);
        ASSERT_NE(label, nullptr) << id;
        const auto box = events.ScreenBounds(*label->GetComponent<Engine::RectTransform>());
        // Stops the test before an empty box is dereferenced in the loops below.
        ASSERT_TRUE(box);
        int white = 0;
        // Walks the label's own bounds, so the check follows the interface if a counter moves.
        // Adding 0.5 samples the middle of a pixel rather than its edge. Only the first channel is
        // tested, a looser measure than WhiteIn.
        for (int y = static_cast<int>(box->yMin()); y < static_cast<int>(box->yMax()); ++y)
            for (int x = static_cast<int>(box->xMin()); x < static_cast<int>(box->xMax()); ++x)
                white += picture.ScreenPixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)[0] > 200;
        EXPECT_GT(white, 50) << id;
    }
}

}  // namespace

// Stands outside the unnamed namespace but can still use the fixture, which is visible in the rest
// of the same source file.
TEST_F(ScreenshotTest, TheScriptCommandWritesAPictureAndReportsAFailureWithoutStopping) {
    TestSupport::MarkOnboardingDone(folder);
    const auto shot = folder / "cmd.png";
    const auto script = folder / "script.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Four commands: a good path, no path, a folder as the path, and "wallet", whose answer
        // shows that the script got past both failures. The file is closed before the run so that
        // the runner reads it whole.
        std::fprintf(f, "screenshot %s\nscreenshot\nscreenshot %s\nwallet\n", shot.c_str(), folder.c_str());
        std::fclose(f);
    }
    int status = -1;
    const std::string out = RunRestaurant("--data-dir " + folder.string() + " --script " + script.string(), status);
    // A failed picture in a script leaves the status at 0, unlike the --screenshot option, which
    // makes the run fail.
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("screenshot written to " + shot.string()), std::string::npos) << out;
    EXPECT_NE(out.find("screenshot: usage: screenshot PATH"), std::string::npos) << out;
    EXPECT_NE(out.find("cash 200"), std::string::npos) << out;  // play went on after the failed picture
    Engine::Texture picture;
    ASSERT_TRUE(picture.LoadFile(shot));
    EXPECT_EQ(picture.Width(), 1080);
}
