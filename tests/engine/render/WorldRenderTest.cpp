/*
 * Draws small worlds and reads pixels back to check projection, depth, shading, textures,
 * outlines, particles and world-space canvases. The fixture places the camera before a test body
 * runs, so a test adds its objects, takes a picture and compares pixels whose places follow from
 * 10 pixels a unit around (100, 50). Objects stay in the world between pictures, so a test that
 * draws more than once changes the same scene and must remove or switch off what should no longer
 * show.
 */
#include <gtest/gtest.h>

#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::RenderTest {
namespace {

// A camera at z = -10 looking along +z with an orthographic size of 5: on
// the 200 x 100 screen a world unit is 10 pixels and the origin is at the centre.
class WorldRenderTest : public RenderFixture {
protected:
    // The base fixture is built before this member, so its world and helpers can already be used
    // here.
    Camera* camera = &MakeMainCamera({0, 0, -10});
};

// The front face of a box seen along +z is lit at 0.85.
constexpr Rgb kFrontRed{217, 0, 0};
// 0.85 x 255 = 216.75, which rounds to 217.
constexpr Rgb kFrontGreen{0, 217, 0};

TEST_F(WorldRenderTest, ABoxAppearsWhereAndAsLargeAsTheCameraProjectsIt) {
    MakeBox("Cube", {2, 1, 0}, {2, 2, 2});  // screen x 110..130, y 50..70
    const auto& picture = Picture();
    // Pixel centres lie at halves: 110.5 is the first column inside the left edge and 109.5 the
    // last one outside, so an error of one pixel fails the test.
    EXPECT_EQ(picture.ScreenPixel(110.5f, 50.5f), kFrontRed);
    EXPECT_EQ(picture.ScreenPixel(129.5f, 69.5f), kFrontRed);
    for (auto [x, y] : {std::pair{109.5f, 60.0f}, {130.5f, 60.0f}, {120.0f, 49.5f}, {120.0f, 70.5f}})
        EXPECT_EQ(picture.ScreenPixel(x, y), kBlack) << x << ", " << y;

    // Moving the camera moves the picture; a larger lens shrinks it.
    camera->transform().SetPosition({2, 1, -10});
    // Twice the size halves the scale to 5 pixels a unit. The camera now stands at the box's x and
    // y, so the 2-unit box covers 10 pixels around (100, 50).
    camera->SetOrthographicSize(10.0f);
    const auto& moved = Picture();
    EXPECT_EQ(moved.ScreenPixel(95.5f, 45.5f), kFrontRed);  // x 95..105, y 45..55
    EXPECT_EQ(moved.ScreenPixel(94.5f, 50.0f), kBlack);
    EXPECT_EQ(moved.ScreenPixel(105.5f, 50.0f), kBlack);
}

TEST_F(WorldRenderTest, ANearerBoxCoversAFartherOneWhicheverIsMadeFirst) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        Renderer* boxes[2];
        const auto makeNear = [&] { return &MakeBox("Near", {1, 0, -2}, {2, 2, 2}, Color::green()); };
        const auto makeFar = [&] { return &MakeBox("Far", {0, 0, 0}, {2, 2, 2}, Color::red()); };
        // The helpers create their box only when called, so this choice sets the creation order,
        // and a picture that depended on it would fail in one of the two rounds.
        boxes[0] = nearFirst ? makeNear() : makeFar();
        boxes[1] = nearFirst ? makeFar() : makeNear();
        const auto& picture = Picture();
        // The near box spans x 100..120 and the far one 90..110, so they share 105 while 95
        // belongs to the far one.
        EXPECT_EQ(picture.ScreenPixel(105, 50), kFrontGreen);  // where both are
        EXPECT_EQ(picture.ScreenPixel(95, 50), kFrontRed);     // the far one alone
        // Left in place, the first round's boxes would cover the same pixels and hide a wrong
        // result in the second.
        for (Renderer* box : boxes) world.Destroy(box->gameObject());
        world.StepFrame();
    }
}

TEST_F(WorldRenderTest, APitchedCameraSeesTheTopLitAboveTheFront) {
    camera->transform().SetPositionAndRotation({0, 6, -8}, Quaternion::Euler(30, 0, 0));
    MakeBox("Cube", {0, 0, 0}, {2, 2, 2});
    const Render::FrameImage& picture = Picture();
    bool top = false, front = false;
    // The whole picture is searched for the two shades, so the test does not depend on where the
    // tilted faces land. The top must show the brighter kRed and the front the dimmer kFrontRed.
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            top = top || picture.Pixel(column, row) == kRed;
            front = front || picture.Pixel(column, row) == kFrontRed;
        }
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(front);
}

TEST_F(WorldRenderTest, WhatIsOffDisabledOrBehindTheCameraIsNotDrawnAndUncolouredBoxesGetTheirNamesColour) {
    // The four boxes stand apart so that one pixel tells about one box: x = -6, -3, 3 and 6 put
    // their centres at 40, 70, 130 and 160. "Behind" is at z = -20, past the camera's -10, and
    // would cover 130 if depth were ignored.
    MakeBox("Off", {-6, 0, 0}, {2, 2, 2}).gameObject().SetActive(false);
    MakeBox("Disabled", {-3, 0, 0}, {2, 2, 2}).SetEnabled(false);
    MakeBox("Behind", {3, 0, -20}, {2, 2, 2});
    Renderer& plain = MakeBox("Crate", {6, 0, 0}, {2, 2, 2}, std::nullopt);
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(40, 50), kBlack);
    EXPECT_EQ(picture.ScreenPixel(70, 50), kBlack);
    EXPECT_EQ(picture.ScreenPixel(130, 50), kBlack);
    // Held by value, so it still has the first picture's colour when the later ones are compared
    // with it.
    const Rgb crate = picture.ScreenPixel(160, 50);
    EXPECT_NE(crate, kBlack);

    // The same name gives the same colour in another world; another name another.
    plain.gameObject().SetName("Barrel");
    EXPECT_NE(At(160, 50), crate);
    plain.gameObject().SetName("Crate");
    EXPECT_EQ(At(160, 50), crate);
}

TEST_F(WorldRenderTest, AMaterialsTextureShowsOnTheFacesAndAMissingOneDrawsPlainOnce) {
    PackageRedBlueTexture("Signs/menu");
    Renderer& board = MakeBox("Board", {0, 0, 0}, {4, 2, 0}, Color::white());  // flat: x 80..120, y 40..60
    board.GetMaterial().SetTexture(Material::kMainTexture, "Signs/menu");
    Renderer& lost = MakeBox("Lost", {6, 0, 0}, {2, 2, 2}, Color::white());
    lost.GetMaterial().SetTexture(Material::kMainTexture, "Signs/none");
    Testing::LogCapture log;
    auto picture = Picture();
    // The probes sit in the middle of the board's left and right halves. On a white box the
    // texture's red and blue are dimmed only by the front face's shading, to 217; the box whose
    // texture is missing shows plain white dimmed the same way.
    EXPECT_EQ(picture.ScreenPixel(90, 50), (Rgb{217, 0, 0}));
    EXPECT_EQ(picture.ScreenPixel(110, 50), (Rgb{0, 0, 217}));
    EXPECT_EQ(picture.ScreenPixel(160, 50), (Rgb{217, 217, 217}));
    // A second picture is needed to show that the warning is not repeated with every drawing.
    Picture();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Signs/none"), 1u);
}

TEST_F(WorldRenderTest, AnEnabledOutlineTracesTheObjectsEdge) {
    Renderer& box = MakeBox("Customer", {0, 0, 0}, {2, 2, 2});  // x 90..110, y 40..60
    Outline& outline = box.gameObject().AddComponent<Outline>();
    outline.SetColor(Color::green());
    outline.SetWidth(2.0f);
    const auto& picture = Picture();
    const Rgb green{0, 255, 0};
    // The 2-pixel outline lies outside the box, whose left edge is at 90: it fills columns 88 and
    // 89, leaves 87 black and does not cover the face at 90.5.
    EXPECT_EQ(picture.ScreenPixel(88.5f, 50), green);
    EXPECT_EQ(picture.ScreenPixel(89.5f, 50), green);
    EXPECT_EQ(picture.ScreenPixel(87.5f, 50), kBlack);
    EXPECT_EQ(picture.ScreenPixel(111.5f, 61.5f), green);  // round the corner too
    EXPECT_EQ(picture.ScreenPixel(90.5f, 50), kFrontRed);
    outline.SetEnabled(false);
    EXPECT_EQ(At(89.5f, 50), kBlack);
}

TEST_F(WorldRenderTest, ParticlesShowAsDotsAroundTheirSystemWhileAlive) {
    GameObject& effect = world.CreateGameObject("Sparkles");
    effect.transform().SetPosition({-5, 0, 0});  // screen (50, 50)
    ParticleSettings settings;
    settings.burstCount = 20;
    settings.startLifetime = 0.5f;
    auto& system = effect.AddComponent<ParticleSystem>(settings);
    world.StepFrame();
    ASSERT_EQ(system.particleCount(), 20);
    // Returns the number of lit pixels and checks on the way that none lies more than 10 pixels,
    // one world unit, from the system's place in x or y.
    auto lit = [&] {
        const auto& picture = Picture();
        int n = 0, far = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (picture.ScreenPixel(x + 0.5f, y + 0.5f) == kBlack) continue;
                ++n;
                if (std::abs(x - 50) > 10 || std::abs(y - 50) > 10) ++far;
            }
        EXPECT_EQ(far, 0);
        return n;
    };
    // More than 50 lit pixels from 20 particles means that a dot must cover more than a single
    // pixel.
    EXPECT_GT(lit(), 50);
    // One second outlasts the 0.5 second lifetime, so the burst has died out and nothing may be
    // left in the picture.
    world.Advance(1.0f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_EQ(lit(), 0);
}

TEST_F(WorldRenderTest, AWorldCanvasIsSeenThroughTheCameraOverTheWorld) {
    MakeBox("Wall", {-5, 0, 5}, {4, 4, 1}, Color::blue());
    GameObject& sign = world.CreateGameObject("Sign");
    auto& rect = sign.AddComponent<RectTransform>();
    sign.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    rect.SetSizeDelta({20, 20});
    sign.transform().SetPosition({-5, 0, 0});
    sign.transform().SetLocalScale({0.1f, 0.1f, 0.1f});  // 2 x 2 world units: x 40..60, y 40..60
    MakeImage("Arrow", sign.transform(), {0, 0}, {20, 20});
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(40.5f, 40.5f), kRed);
    EXPECT_EQ(picture.ScreenPixel(59.5f, 59.5f), kRed);
    // Just left of the sign the wall shows, which spans x 30..70. It stands at z = 5, behind the
    // sign at z = 0.
    EXPECT_EQ(picture.ScreenPixel(39.5f, 50), (Rgb{0, 0, 217}));
    camera->SetEnabled(false);  // no camera: the world canvas is not drawn either
    EXPECT_EQ(At(50, 50), kBlack);
}

// The HUD is drawn over the camera's picture, world canvases included, whatever
// their sorting orders: a label over a machine never covers a HUD button.
TEST_F(WorldRenderTest, AWorldCanvasStaysUnderTheOverlayWhateverItsSortingOrder) {
    Canvas& hud = MakeCanvas("HUD", 0);
    MakeImage("Button", hud.transform(), {-50, 0}, {20, 20}, Color::green());  // screen x 40..60, y 40..60
    GameObject& sign = world.CreateGameObject("Sign");
    auto& rect = sign.AddComponent<RectTransform>();
    Canvas& label = sign.AddComponent<Canvas>();
    label.SetRenderMode(RenderMode::WorldSpace);
    // If sorting orders alone decided, 50 against the HUD's 0 would put this label on top of the
    // button.
    label.SetSortingOrder(50);
    rect.SetSizeDelta({40, 40});
    sign.transform().SetPosition({-5, 0, 0});
    sign.transform().SetLocalScale({0.1f, 0.1f, 0.1f});  // x 30..70, y 30..70
    MakeImage("Price", sign.transform(), {0, 0}, {40, 40});
    const auto& picture = Picture();
    EXPECT_EQ(picture.ScreenPixel(50, 50), (Rgb{0, 255, 0})) << "the HUD button is on top";
    // The label reaches 10 pixels past the button on every side, so this point is on the label
    // alone.
    EXPECT_EQ(picture.ScreenPixel(32.5f, 50), kRed) << "the label shows around it";
}

}  // namespace
}  // namespace Engine::RenderTest
