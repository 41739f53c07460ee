/*
 * Keeps an image as one tightly packed RGBA buffer and offers ways to fill, paint, load and read
 * it. Width, height and buffer change together, so the buffer holds width * height * 4 bytes,
 * which the offset calculations depend on. Image files are decoded into a temporary first and then
 * moved in.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/media/StbImage.h"
#include "engine/storage/FileUtility.h"

#include <stdexcept>

namespace Engine {

std::string TextureFormatCode::Name(int code) {
    switch (code) {
    case Alpha8: return "Alpha8";
    case RGB24: return "RGB24";
    case RGBA32: return "RGBA32";
    case RG32: return "RG32";
    default: return std::to_string(code);
    }
}

Texture::Texture(int width, int height) { Resize(width, height); }

// The format code, mip count and linear flag are recorded, but the buffer is the same single RGBA
// level either way.
Texture::Texture(int width, int height, int formatCode, int mipCount, bool linear)
    : requestedFormat_(formatCode), mipCount_(mipCount), linear_(linear) {
    Resize(width, height);
}

// Discards the old picture and leaves transparent black. Zero is allowed and gives an empty
// buffer; a size out of range throws before anything changes.
void Texture::Resize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension)
        throw std::invalid_argument("texture size out of range");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Texture::Fill(std::array<std::uint8_t, 4> rgba) {
    if (pixels_.empty()) return;
    // One pixel, then the filled part copied onto the rest in doubling blocks: a video frame a paint.
    std::memcpy(pixels_.data(), rgba.data(), std::min<std::size_t>(4, pixels_.size()));
    // For three pixels the filled part grows from 4 to 8 to 12 bytes. A block is never larger than
    // the filled part, so source and destination do not overlap.
    for (std::size_t filled = 4; filled < pixels_.size();) {
        const std::size_t block = std::min(filled, pixels_.size() - filled);
        std::memcpy(pixels_.data() + filled, pixels_.data(), block);
        filled += block;
    }
}

void Texture::SetPixel(int x, int y, std::array<std::uint8_t, 4> rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::invalid_argument("pixel outside the texture");
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    std::memcpy(pixels_.data() + at, rgba.data(), 4);
}

void Texture::SetPixelsBottomUp(std::span<const std::array<std::uint8_t, 4>> pixels) {
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    if (pixels.size() != w * h) throw std::invalid_argument("pixel count does not match the texture");
    // The row copies treat the source as packed bytes, which needs pixels without padding.
    static_assert(sizeof(std::array<std::uint8_t, 4>) == 4);
    // Flips the rows: with a height of 3, source row 0 lands in stored row 2.
    for (std::size_t row = 0; row < h; ++row)
        std::memcpy(pixels_.data() + (h - 1 - row) * w * 4, pixels.data() + row * w, w * 4);
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    StbImage::Decoded decoded;
    if (!StbImage::Decode(bytes, kMaxDimension, decoded)) return false;
    width_ = decoded.width;
    height_ = decoded.height;
    pixels_ = std::move(decoded.rgba);
    return true;
}

bool Texture::LoadFile(const std::filesystem::path& path) {
    auto bytes = FileUtility::ReadBytes(path);
    // A failed read skips decoding, so the current picture stays as it was.
    return bytes && LoadImage(bytes.value);
}

std::array<std::uint8_t, 4> Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::invalid_argument("pixel outside the texture");
    auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

}  // namespace Engine
