/*
 * Exercises a pool that lends textures and takes them back, and requests that load a texture from
 * an address. In the pool, size and colour space must both match before a returned texture is lent
 * again. Requests are answered when the world steps a frame, with either a texture or an error
 * text. Both systems come from a fresh TestWorld for each test.
 */
#include "engine/media/TemporaryTextures.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/media/TextureRequests.h"
#include "engine/render/FrameImage.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace TemporaryTexturesTesting {

// Members are built in this order: the log capture is in place before the world starts, and pool
// needs the world to exist.
class TemporaryTexturesTest : public ::testing::Test {
protected:
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    Engine::TemporaryTextures& pool = world.GetSystem<Engine::TemporaryTextures>();
};

TEST_F(TemporaryTexturesTest, AReleasedTextureIsLentAgainForItsSizeOnlyAndCleared) {
    auto first = pool.GetTemporary(512, 512, true);
    EXPECT_EQ(first->Width(), 512);
    EXPECT_TRUE(first->Linear());
    first->Fill({9, 9, 9, 255});
    pool.ReleaseTemporary(first);
    EXPECT_EQ(pool.LentCount(), 0u);
    // The test still holds first, so a new texture cannot get its address and the pointer
    // comparisons are meaningful.
    EXPECT_NE(pool.GetTemporary(256, 256, true), first) << "another size";
    EXPECT_NE(pool.GetTemporary(512, 512, false), first) << "another colour space";
    auto again = pool.GetTemporary(512, 512, true);
    EXPECT_EQ(again, first);
    // Alpha was filled with 255 above, so 0 shows the clearing.
    EXPECT_EQ(again->Pixel(0, 0)[3], 0) << "nothing of the last user shows";

    // Only what it lent, once.
    pool.ReleaseTemporary(again);
    // The first release is accepted; this repeat and the foreign texture below give the two
    // warnings.
    pool.ReleaseTemporary(again);
    pool.ReleaseTemporary(std::make_shared<Engine::Texture>(4, 4));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "not lent by this pool"), 2u);
    for (int side : {0, -1, Engine::Texture::kMaxDimension + 1}) EXPECT_THROW(pool.GetTemporary(side, 4), std::invalid_argument);

    // The free list stays small.
    std::vector<std::shared_ptr<Engine::Texture>> many;
    // All ten are lent at once, so none is shared; returning them must overfill the free list for
    // the count below to show its limit.
    for (int i = 0; i < 10; ++i) many.push_back(pool.GetTemporary(8 + i, 8));
    for (const auto& texture : many) pool.ReleaseTemporary(texture);
    EXPECT_EQ(pool.FreeCount(), Engine::TemporaryTextures::KeptFree);
}

TEST_F(TemporaryTexturesTest, AFileTextureRequestCompletesOnALaterFrame) {
    Engine::Render::FrameImage image;
    image.Resize(4, 4);
    image.Clear(Engine::Color::blue());
    const auto png = world.temporaryRoot() / "icon.png";
    ASSERT_TRUE(Engine::Render::PngWriter::Write(image, png));
    Engine::FileUtility::WriteText(world.temporaryRoot() / "broken.png", "no picture");
    auto& requests = world.GetSystem<Engine::TextureRequests>();
    const struct {
        std::string uri;
        bool loads;
        const char* error;
    } cases[] = {
        {"file://" + png.string(), true, ""},
        {"file://" + (world.temporaryRoot() / "missing.png").string(), false, "Cannot read"},
        {"file://" + (world.temporaryRoot() / "broken.png").string(), false, "Not a PNG or JPEG"},
        {"https://c.example/icon.png", false, "Unsupported address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        auto request = requests.GetTexture(c.uri);
        EXPECT_FALSE(request->isDone()) << "never inside the call";
        // One step is enough for failures as well as for the good file.
        world.StepFrame();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->texture() != nullptr, c.loads);
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        if (c.loads) {
            EXPECT_EQ(request->texture()->Width(), 4);
        }
    }
    // Failed requests leave the pending list too.
    EXPECT_EQ(requests.PendingCount(), 0u);
}

}  // namespace TemporaryTexturesTesting
