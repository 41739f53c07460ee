/*
 * Checks decoding, failure and pixel access of Texture against images made in memory. Png
 * assembles a file from chunks written by PutChunk and PutBigEndian, with zlib doing the
 * compression and checksums, so expected pixels are known exactly. Jpeg uses the stb writer, whose
 * implementation is compiled into this translation unit; a second one linked in would clash.
 * Several bad inputs are made by damaging Png output.
 */
#include "engine/media/Texture.h"

#include "engine/storage/FileUtility.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <random>
#include <string>
#include <vector>

namespace {

// Most significant byte first, as PNG requires: 100000 (0x000186A0) becomes 00 01 86 A0.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes length, type, data and checksum. The length counts the data alone, while the CRC covers
// type and data, which is why both are joined in body first. The type must have four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A minimal RGBA PNG of the given pixels (rows top to bottom, no filtering).
std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    std::vector<std::uint8_t> raw;
    // Empty rgba gives a file whose header promises rows that are not there, which lets a test
    // claim a huge width without the memory.
    for (std::uint32_t y = 0; y < height && !rgba.empty(); ++y) {
        // Each row starts with its filter number, 0 for none: a 2 x 2 image gives two rows of 1 +
        // 8 bytes.
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
    }
    // compressBound gives the worst case; compress then sets size to the bytes really used, and
    // the resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

const std::vector<std::uint8_t> kPixels = {
    255, 0, 0, 255, 0, 255, 0, 128,  // red, half-transparent green
    0, 0, 255, 255, 10, 20, 30, 0,   // blue, transparent dark
};

TEST(Texture, DecodesAPngToItsPixels) {
    Engine::Texture texture;
    ASSERT_TRUE(texture.LoadImage(Png(2, 2, kPixels)));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.Format(), Engine::TextureFormat::RGBA32);
    // The transparent pixel keeps its 10, 20, 30, so colours are not multiplied by alpha.
    EXPECT_EQ(texture.Pixels(), kPixels);
    EXPECT_EQ(texture.Pixel(1, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 128}));

    // The process id keeps test processes running side by side from sharing the file.
    const auto file = std::filesystem::temp_directory_path() / ("texture-" + std::to_string(getpid()) + ".png");
    Engine::FileUtility::WriteBytes(file, Png(2, 2, kPixels));
    Engine::Texture fromFile;
    EXPECT_TRUE(fromFile.LoadFile(file));
    EXPECT_EQ(fromFile.Pixels(), kPixels);
    std::filesystem::remove(file);
}

// A JPEG of one flat colour, written by the test's own encoder.
std::vector<std::uint8_t> Jpeg(int width, int height, std::array<std::uint8_t, 3> rgb) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    std::vector<std::uint8_t> out;
    // The writer hands over its output in pieces, so the callback appends. It is a plain function
    // pointer without captures, hence the vector passed as context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto& sink = *static_cast<std::vector<std::uint8_t>*>(context);
            auto* bytes = static_cast<std::uint8_t*>(data);
            sink.insert(sink.end(), bytes, bytes + size);
        },
        &out, width, height, 3, pixels.data(), 100);
    return out;
}

TEST(Texture, DecodesAJpegToOpaqueRgba) {
    Engine::Texture texture;
    ASSERT_TRUE(texture.LoadImage(Jpeg(24, 8, {200, 40, 90})));
    EXPECT_EQ(texture.Width(), 24);
    EXPECT_EQ(texture.Height(), 8);
    ASSERT_EQ(texture.Pixels().size(), 24u * 8u * 4u);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{23, 7}, std::pair{11, 4}}) {
        auto pixel = texture.Pixel(x, y);
        const int expected[3] = {200, 40, 90};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], expected[c], 4) << x << "," << y;  // lossy
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST(Texture, BadBytesFailAndKeepTheTextureAsItWas) {
    // A fixed seed makes the noise the same in each run.
    std::mt19937 random(11);
    std::vector<std::uint8_t> noise(2048);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    auto truncated = Png(2, 2, kPixels);
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the IDAT checksum and the
    // last 4 bytes of packed data.
    truncated.resize(truncated.size() - 20);
    // The segment claims 16 bytes, 2 of them the length itself, but only 5 follow.
    auto jpegHeaderOnly = std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
    auto withPngSignature = Png(2, 2, kPixels);
    withPngSignature.resize(8);
    withPngSignature.insert(withPngSignature.end(), noise.begin(), noise.end());
    const std::vector<std::vector<std::uint8_t>> cases = {
        noise, truncated, jpegHeaderOnly, withPngSignature, {}, Png(100000, 1, {}),  // the last: too wide
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Engine::Texture texture(1, 1);
        texture.Fill({1, 2, 3, 4});
        EXPECT_FALSE(texture.LoadImage(cases[i])) << "case " << i;
        EXPECT_EQ(texture.Width(), 1) << "case " << i;
        EXPECT_EQ(texture.Pixel(0, 0), (std::array<std::uint8_t, 4>{1, 2, 3, 4})) << "case " << i;
    }
    Engine::Texture missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/picture.png"));
}

TEST(Texture, PainterPixelsArriveInOneFlippedUpload) {
    Engine::Texture texture(2, 3);
    EXPECT_EQ(texture.filterMode(), Engine::FilterMode::Bilinear);
    texture.SetFilterMode(Engine::FilterMode::Point);
    EXPECT_EQ(texture.filterMode(), Engine::FilterMode::Point);
    // Row 0 of the painter's array is the bottom edge.
    std::vector<std::array<std::uint8_t, 4>> rows;
    for (std::uint8_t i = 0; i < 6; ++i) rows.push_back({i, 0, 0, 255});
    // Entries 0 and 1 are the bottom row and land at y = 2; entries 4 and 5 land at y = 0.
    texture.SetPixelsBottomUp(rows);
    EXPECT_EQ(texture.Pixel(0, 2)[0], 0);
    EXPECT_EQ(texture.Pixel(1, 2)[0], 1);
    EXPECT_EQ(texture.Pixel(0, 0)[0], 4);
    EXPECT_EQ(texture.Pixel(1, 0)[0], 5);
    texture.SetPixel(1, 1, {9, 9, 9, 9});
    EXPECT_EQ(texture.Pixel(1, 1), (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
    rows.pop_back();
    // Five entries for six pixels are refused, as is x = 2 in a texture two wide.
    EXPECT_THROW(texture.SetPixelsBottomUp(rows), std::invalid_argument);
    EXPECT_THROW(texture.SetPixel(2, 0, {}), std::invalid_argument);
}

}  // namespace
