/*
 * Drives the video component through a TestWorld and checks where it gets a clip's length.
 * Mp4Writer builds just enough of an MP4 to carry a movie header, with no picture data behind it.
 * The fixture writes such bytes to a file, MakePlayer wires a component to the shared texture and
 * the ends list, and advancing the world does the playing. The length comes from a sidecar, then
 * the header, then a default of 10 seconds.
 */
#include "engine/media/VideoPlayerComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/Mp4Header.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/TestWorld.h"

namespace VideoComponentTesting {

namespace fs = std::filesystem;

// Box headers of an MP4: big-endian sizes, four-letter types.
struct Mp4Writer {
    std::string bytes;
    void U32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    }
    // High half first, which keeps all eight bytes big-endian.
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v >> 32));
        U32(static_cast<std::uint32_t>(v));
    }
    // Writes the header alone. The size must count these 8 bytes plus the body, which the caller
    // appends.
    void Box(std::uint32_t size, const char* type) {
        U32(size);
        bytes += type;
    }
    // A movie header of version 0 (32-bit times) or 1 (64-bit).
    static std::string Mvhd(int version, std::uint32_t timeScale, std::uint64_t duration) {
        Mp4Writer w;
        // Box header, version and flags, time fields, then the rest: 120 bytes for version 1 and
        // 108 for version 0.
        const std::uint32_t size = version == 1 ? 8 + 4 + 28 + 80 : 8 + 4 + 16 + 80;
        w.Box(size, "mvhd");
        // The version sits in the top byte, above three bytes of flags.
        w.U32(version == 1 ? 0x01000000u : 0u);
        if (version == 1) {
            w.U64(0);
            w.U64(0);
            w.U32(timeScale);
            w.U64(duration);
        } else {
            w.U32(0);
            w.U32(0);
            w.U32(timeScale);
            w.U32(static_cast<std::uint32_t>(duration));
        }
        w.bytes += std::string(80, '\0');
        return w.bytes;
    }
    static std::string File(const std::string& movieHeader, bool mediaFirst = false) {
        Mp4Writer w;
        w.Box(16, "ftyp");
        w.bytes += "isommp41";
        if (mediaFirst) {  // a 64-bit sized media box before the movie
            // Size 1 says that the real size follows the type as 64 bits: 16 header bytes and 5 of
            // data, 21 in all.
            w.U32(1);
            w.bytes += "mdat";
            w.U64(16 + 5);
            w.bytes += "abcde";
        }
        w.Box(static_cast<std::uint32_t>(8 + movieHeader.size()), "moov");
        w.bytes += movieHeader;
        return w.bytes;
    }
};

class VideoPlayerComponentTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = world.temporaryRoot() / name;
        Engine::FileUtility::WriteText(path, bytes);
        return path;
    }
    Engine::VideoPlayerComponent& MakePlayer() {
        auto& player = world.CreateGameObject("Square").AddComponent<Engine::VideoPlayerComponent>();
        player.SetSource(Engine::VideoSource::Url);
        player.SetTargetTexture(texture);
        // Records world time, not clip time, for when a pass ended. Players made in the same test
        // add to the same list.
        player.loopPointReached().Add([this](Engine::VideoPlayerComponent&) { ends.push_back(world.time().time()); });
        return player;
    }

    Engine::Testing::TestWorld world;
    std::shared_ptr<Engine::Texture> texture = std::make_shared<Engine::Texture>(8, 8);
    std::vector<double> ends;
};

TEST_F(VideoPlayerComponentTest, SettingTheAddressPlaysItAndEachPassEndsOnce) {
    const fs::path clip = Write("clip.mp4", Mp4Writer::File(Mp4Writer::Mvhd(0, 1000, 2000)));
    auto& player = MakePlayer();
    player.SetLooping(true);
    player.SetUrl("file://" + clip.string());
    world.Advance(0.1f);
    EXPECT_TRUE(player.isPlaying()) << "no Play call needed";
    EXPECT_EQ(player.length(), 2.0);
    EXPECT_EQ(texture->Width(), 8) << "frames keep the target's size";
    world.Advance(6.0f);
    ASSERT_EQ(ends.size(), 3u);
    // Ends fall near 2, 4 and 6 seconds; the margin allows for frame steps.
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], 2.0 * static_cast<double>(i + 1), 0.05) << i;

    // A deactivated object holds the frame; active again, the clip goes on from there.
    const double at = player.time();
    player.gameObject().SetActive(false);
    world.Advance(1.0f);
    EXPECT_EQ(player.time(), at);
    player.gameObject().SetActive(true);
    world.Advance(0.5f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), at + 0.5, 0.05);
    ends.clear();

    // Without looping: one end, then it stands still; Stop goes back to the start.
    ends.clear();
    player.SetLooping(false);
    // The clip stands near 0.6 of its 2 seconds, so 4 more would hold two ends if it still looped.
    world.Advance(4.0f);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(player.isPlaying());
    player.Stop();
    EXPECT_EQ(player.time(), 0.0);

    // An address of a clip source is only remembered.
    auto& idle = MakePlayer();
    idle.SetSource(Engine::VideoSource::VideoClip);
    idle.SetUrl(clip.string());
    world.Advance(0.5f);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.url(), clip.string());
}

TEST_F(VideoPlayerComponentTest, TheLengthComesFromTheMovieHeaderElseTheDefault) {
    // Length is duration over time scale: 1500 / 600 = 2.5. The all-ones duration means unknown,
    // and a time scale of 0 must not be divided by. The cut at 40 bytes falls after the version
    // and one time field, before the time scale. Boxes of size 0 must not keep the reader in place
    // forever.
    const struct {
        const char* name;
        std::string bytes;
        double length;
    } cases[] = {
        {"version 0", Mp4Writer::File(Mp4Writer::Mvhd(0, 600, 1500)), 2.5},
        {"version 1", Mp4Writer::File(Mp4Writer::Mvhd(1, 90000, 90000ull * 7)), 7.0},
        {"after a 64-bit media box", Mp4Writer::File(Mp4Writer::Mvhd(0, 1000, 3000), true), 3.0},
        {"unknown duration", Mp4Writer::File(Mp4Writer::Mvhd(0, 1000, 0xffffffffu)), 10.0},
        {"time scale 0", Mp4Writer::File(Mp4Writer::Mvhd(0, 0, 3000)), 10.0},
        {"header cut short", Mp4Writer::File(Mp4Writer::Mvhd(0, 1000, 3000)).substr(0, 40), 10.0},
        {"box sizes of 0 length", std::string(16, '\0'), 10.0},
        {"not a video", "plain text, not boxes", 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so a length remembered by path would fail the next
        // one.
        const fs::path clip = Write("case.mp4", c.bytes);
        const auto read = Engine::Mp4Header::ReadDuration(clip);
        EXPECT_EQ(read.value_or(10.0), c.length);
        auto& player = MakePlayer();
        player.SetUrl(clip.string());
        world.Advance(0.05f);
        EXPECT_EQ(player.length(), c.length);
    }
    // A sidecar still wins over the header.
    const fs::path clip = Write("sidecar.mp4", Mp4Writer::File(Mp4Writer::Mvhd(0, 1000, 2000)));
    // The sidecar's name is the full clip name with .video.json added; its 4 seconds must beat the
    // header's 2.
    Write("sidecar.mp4.video.json", R"({"duration": 4.0})");
    auto& player = MakePlayer();
    player.SetUrl(clip.string());
    world.Advance(0.05f);
    EXPECT_EQ(player.length(), 4.0);
}

}  // namespace VideoComponentTesting
