#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace Engine::Render {

// The pixels of one rendered frame: opaque RGB, 8 bits per channel, rows top
// to bottom as image files keep them. Screen points (y up from the bottom
// left) are read with ScreenPixel, as tests probe them.
class FrameImage {
public:
    static constexpr int kMaxDimension = 8192;
    using Rgb = std::array<std::uint8_t, 3>;

    // 1..kMaxDimension on each side; anything else throws std::invalid_argument.
    void Resize(int width, int height);
    void Clear(Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint8_t* Row(int row) { return pixels_.data() + static_cast<std::size_t>(row) * RowBytes(); }
    const std::uint8_t* Row(int row) const { return pixels_.data() + static_cast<std::size_t>(row) * RowBytes(); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * 3; }

    // Column and row from the top left; out of range throws std::invalid_argument.
    Rgb Pixel(int column, int row) const;
    // The pixel holding the screen point (x, y), y counted up from the bottom.
    Rgb ScreenPixel(float x, float y) const;

    static std::uint8_t ToByte(float channel);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine::Render
