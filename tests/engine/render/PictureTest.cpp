/*
 * Checks pictures as they leave the renderer: as PNG bytes, as screenshot files and as the record
 * kept for a failed test. One fixture comes with a mixed scene, used to show that equal frames
 * encode to equal bytes. The other starts empty, for checks of picture size, refused saves and the
 * files written next to a log. Saved files are loaded again through Texture and compared with what
 * was drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::RenderTest {
namespace {

// A little of everything: a box, an image, a label.
class Scene : public RenderScreen {
public:
    Scene() {
        MakeMainCamera({0, 5, -8}, Quaternion::Euler(30, 20, 0));
        MakeBox("Counter", {}, {3, 1, 2}, std::nullopt);
        Canvas& hud = MakeCanvas("HUD");
        MakeImage("Panel", hud.transform(), {-40, 20}, {60, 30}, Color(0.2f, 0.6f, 0.9f, 0.7f));
        Text& label = MakeElement("Cash", hud.transform(), {30, 20}, {90, 40}).AddComponent<Text>();
        label.SetText("<color=#1AE829>+$12</color><br>1.2K");
        label.SetFontSize(18);
    }
    // The check is an EXPECT because the ASSERT macros of GoogleTest return without a value, which
    // does not compile in a function that returns one.
    std::vector<std::uint8_t> Png() {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(Render::PngWriter::Encode(Picture(), bytes));
        return bytes;
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own world and a
// freshly built scene.
class PictureTest : public ::testing::Test, public Scene {};
class PictureOutputTest : public RenderFixture {};

TEST_F(PictureTest, TheSameFrameGivesTheSamePngBytesAndTheFileReadsBack) {
    const auto first = Png();
    EXPECT_EQ(Png(), first);
    {
        // Equal bytes from another world show that the picture does not depend on object addresses
        // or on earlier frames.
        Scene other;  // a second world built the same way
        EXPECT_EQ(other.Png(), first);
    }
    const auto file = world.temporaryRoot() / "shots" / "frame.png";
    std::string error;
    ASSERT_TRUE(Render::SaveScreenshot(world, file.string(), &error)) << error;
    Texture read;
    ASSERT_TRUE(read.LoadFile(file));
    EXPECT_EQ(read.Width(), kWidth);
    EXPECT_EQ(read.Height(), kHeight);
    const auto expected = Picture().ScreenPixel(60, 70);
    // ScreenPixel counts y from the bottom and the loaded texture counts rows from the top, so y
    // 70 is row 100 - 1 - 70 = 29. The point is the centre of the translucent panel, and the saved
    // alpha must still be 255.
    const auto pixel = read.Pixel(60, kHeight - 1 - 70);
    EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), expected);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(PictureOutputTest, ThePictureSizeIsTheScreensUnlessSetAndIsLimited) {
    Canvas& hud = MakeCanvas("HUD");
    MakeImage("Left", hud.transform(), {-50, 0}, {100, 100});  // the left half of the screen
    // At half the size the layout shrinks with the picture: the edge at screen x 100 lands at x
    // 50, between the two probes.
    const auto& half = Testing::FramePicture::Take(world, 100, 50);
    EXPECT_EQ(half.width(), 100);
    EXPECT_EQ(half.ScreenPixel(49.5f, 25), kRed);
    EXPECT_EQ(half.ScreenPixel(50.5f, 25), kBlack);
    EXPECT_EQ(Picture().width(), kWidth);  // the size was for that picture only

    auto& settings = world.GetSystem<Render::ScreenRenderer>().settings();
    // One above the limit of 8192 that the error has to name. The height is small, so only the
    // width can be refused.
    settings.width = 8193;
    settings.height = 10;
    std::string error;
    const auto file = world.temporaryRoot() / "big.png";
    EXPECT_FALSE(Render::SaveScreenshot(world, file.string(), &error));
    EXPECT_NE(error.find("8192"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    // The settings stay in force between calls. Left at 8193, the next save would fail for its
    // size and not for its path.
    settings.width = settings.height = 0;
    EXPECT_FALSE(Render::SaveScreenshot(world, world.temporaryRoot().string(), &error));  // a folder
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Render::SaveScreenshot(world, "", &error));
}

TEST_F(PictureOutputTest, AFailureRecordKeepsTheLogAndTheLastFrameSideBySide) {
    const auto folder = world.temporaryRoot() / "failures";
    ASSERT_EQ(setenv("RESTAURANT_TEST_ARTIFACTS", folder.c_str(), 1), 0);
    // The capture has to exist before the warning is logged, or the saved log would not contain
    // it.
    Testing::LogCapture log;
    Log::Warning("the customer never sat down");
    Canvas& hud = MakeCanvas("HUD");
    MakeImage("Red", hud.transform(), {0, 0}, {20, 20});
    const auto picture = Testing::FramePicture::SaveBesideLog(world, log, "Suite.Case/1");
    // Cleared before the first ASSERT that could leave the test early, so the setting does not
    // leak into later tests of the same process.
    unsetenv("RESTAURANT_TEST_ARTIFACTS");
    ASSERT_TRUE(picture);
    // The slash in the test name becomes an underscore; kept, it would be read as a subfolder.
    EXPECT_EQ(*picture, folder / "Suite.Case_1.png");
    Texture read;
    ASSERT_TRUE(read.LoadFile(*picture));
    EXPECT_EQ(read.Pixel(100, 50)[0], 255);
    auto text = FileUtility::ReadText(folder / "Suite.Case_1.log");
    ASSERT_TRUE(text);
    EXPECT_NE(text.value.find("the customer never sat down"), std::string::npos) << text.value;
}

}  // namespace
}  // namespace Engine::RenderTest
