#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Engine {

enum class TextureFormat { RGBA32 };

// A texture's pixels in memory: RGBA, 8 bits per channel, rows top to bottom.
class Texture {
public:
    static constexpr int kMaxDimension = 8192;

    Texture() = default;
    Texture(int width, int height);  // transparent black

    // Decodes PNG or JPEG bytes into this texture. Anything else (or a broken
    // or oversized image) returns false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadFile(const std::filesystem::path& path);

    void Resize(int width, int height);
    void Fill(std::array<std::uint8_t, 4> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return TextureFormat::RGBA32; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
