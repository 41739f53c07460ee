/*
 * Steps a VideoPlayer by hand at 60 updates a second and checks its events, clock and drawn
 * frames. The clip is plain text, so size and length come from the JSON sidecar or the player's
 * settings. Play only asks for playback; the next Update prepares the clip or reports an error,
 * and later ones move the clock. The callbacks append to one events list, so tests can compare
 * order as well as number.
 */
#include "engine/media/VideoPlayer.h"
#include "engine/testing/TemporaryFolder.h"

#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Engine::Testing::MakeTemporaryFolder("video-test");
        clip = folder / "creative.mp4";
        Engine::FileUtility::WriteText(clip, "not really a video");
        player.prepareCompleted = [this](Engine::VideoPlayer&) { events.push_back("prepared"); };
        player.loopPointReached = [this](Engine::VideoPlayer&) { events.push_back("end"); };
        player.errorReceived = [this](Engine::VideoPlayer&, const std::string&) { events.push_back("error"); };
        player.SetTargetTexture(texture);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Sidecar(const std::string& json) { Engine::FileUtility::WriteText(clip.string() + ".video.json", json); }
    void Advance(double seconds) {
        // The slack stops rounding in t from adding an update: Advance(1.0) makes 60, not 61.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) player.Update(kFrame);
    }

    fs::path folder;
    fs::path clip;
    std::shared_ptr<Engine::Texture> texture = std::make_shared<Engine::Texture>();
    Engine::VideoPlayer player;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PreparesOnTheNextUpdateThenPlaysIntoTheTextureUntilTheEnd) {
    Sidecar(R"({"duration": 2.0, "width": 16, "height": 8})");
    player.SetUrl(clip);
    player.Play();
    EXPECT_TRUE(events.empty());  // nothing is raised from inside Play
    player.Update(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared"}));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Length(), 2.0);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);

    Advance(1.0);
    // One second in is frame 30, and the player writes the frame number into the red channel.
    EXPECT_EQ(player.Frame(), 30);
    EXPECT_EQ(texture->Pixel(3, 3)[0], 30);
    // 2.5 seconds in total pass the 2 second length, and the time stays at the end.
    Advance(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "end"}));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 2.0);
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEndOncePerPassAndWithoutSidecarUsesTheSetting) {
    player.SetDefaultDuration(0.5);
    player.SetLooping(true);
    player.SetUrl(clip);
    player.Play();
    player.Update(kFrame);
    // 1.6 seconds are three passes of 0.5 and 0.1 left over. The preparing Update adds no time, or
    // the remainder would be a frame larger.
    Advance(1.6);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "end", "end", "end"}));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.1, 1e-6);
}

TEST_F(VideoPlayerTest, MissingFileOrBadSidecarReportsAnError) {
    struct Case {
        const char* name;
        const char* sidecar;  // null: the clip itself is missing
    };
    // One player runs all cases, so each SetUrl and Play must work after the error before it.
    // Sizes need a range check while still floating point, since converting 1e20 to int is
    // undefined.
    const Case cases[] = {
        {"missing file", nullptr},
        {"broken sidecar", "{broken"},
        {"size beyond any int", R"({"duration": 1.0, "width": 1e20, "height": 8})"},
        {"negative size", R"({"duration": 1.0, "width": -1e20, "height": 8})"},
        {"no duration", R"({"duration": 0})"},
    };
    Engine::Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        if (c.sidecar) Sidecar(c.sidecar);
        player.SetUrl(c.sidecar ? clip : folder / "gone.mp4");
        player.Play();
        player.Update(kFrame);
        EXPECT_EQ(events, (std::vector<std::string>{"error"}));
        EXPECT_FALSE(player.IsPrepared());
        EXPECT_FALSE(player.IsPlaying());
    }
    Engine::Log::SetConsoleEnabled(true);
}

// A clip far shorter than a frame must neither spin nor stop advancing.
TEST_F(VideoPlayerTest, LoopingClipShorterThanAFrameEndsOncePerFrame) {
    // Advance(0.5) makes 30 updates, hence 30 ends, although a frame holds over 16 passes of
    // 0.001. For 1e-300, taking off one length at a time would leave the time unchanged and never
    // finish.
    for (const char* duration : {"1e-300", "0.001"}) {
        SCOPED_TRACE(duration);
        events.clear();
        Sidecar(std::string(R"({"duration": )") + duration + "}");
        player.SetLooping(true);
        player.SetUrl(clip);
        player.Play();
        player.Update(kFrame);
        Advance(0.5);
        EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 30);
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_GE(player.Time(), 0.0);
        EXPECT_LT(player.Time(), player.Length());
    }
}

}  // namespace
