#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFormat { RGBA32 };

// How a texture is sampled when drawn larger or smaller than it is.
enum class FilterMode { Point, Bilinear };

// The numeric format codes callers may ask a texture for. Pixels are always
// kept as RGBA; the code, mip count and colour space are carried for them.
struct TextureFormatCode {
    static constexpr int Alpha8 = 1;
    static constexpr int RGB24 = 3;
    static constexpr int RGBA32 = 4;
    static constexpr int RG32 = 72;  // two channels of 16 bits

    // "RG32" for a known code, else the number as text.
    static std::string Name(int code);
};

// A texture's pixels in memory: RGBA, 8 bits per channel, rows top to bottom.
class Texture {
public:
    static constexpr int kMaxDimension = 8192;

    Texture() = default;
    Texture(int width, int height);  // transparent black
    // As asked by a loader: the format code, mip count (-1 a full chain) and linear flag are kept.
    Texture(int width, int height, int formatCode, int mipCount, bool linear);

    // Decodes PNG or JPEG bytes into this texture. Anything else (or a broken
    // or oversized image) returns false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadFile(const std::filesystem::path& path);

    void Resize(int width, int height);
    void Fill(std::array<std::uint8_t, 4> rgba);
    // One pixel, rows top to bottom as Pixel reads them.
    void SetPixel(int x, int y, std::array<std::uint8_t, 4> rgba);
    // The whole picture in one upload from a painter's array whose row 0 is
    // the bottom edge (index x + y * width); it must hold width * height pixels.
    void SetPixelsBottomUp(std::span<const std::array<std::uint8_t, 4>> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return TextureFormat::RGBA32; }
    int RequestedFormat() const { return requestedFormat_; }
    int MipCount() const { return mipCount_; }
    bool Linear() const { return linear_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    int requestedFormat_ = TextureFormatCode::RGBA32;
    int mipCount_ = 1;
    bool linear_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
};

}  // namespace Engine
