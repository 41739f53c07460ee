/*
 * Stores the frame as tightly packed RGB bytes and checks sizes and coordinates before they turn
 * into offsets. Resize must run before pixels are read or written, since a new image has no
 * storage. Row does no range check, so writers have to clip first, while Pixel and ScreenPixel
 * throw on a bad position.
 */
#include "engine/render/FrameImage.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::Render {

void FrameImage::Resize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        throw std::invalid_argument("FrameImage: a picture is 1 to " + std::to_string(kMaxDimension) +
                                    " pixels on each side, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    width_ = width;
    height_ = height;
    // Bytes that were already there are kept, so a reused image shows old content until Clear is
    // called.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
}

std::uint8_t FrameImage::ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    if (channel >= 1.0f) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

void FrameImage::Clear(Color color) {
    const Rgb rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    for (std::size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = rgb[0];
        pixels_[i + 1] = rgb[1];
        pixels_[i + 2] = rgb[2];
    }
}

FrameImage::Rgb FrameImage::Pixel(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) {
        throw std::invalid_argument("FrameImage: pixel " + std::to_string(column) + ", " + std::to_string(row) +
                                    " is outside the picture");
    }
    const std::uint8_t* p = Row(row) + static_cast<std::size_t>(column) * 3;
    return {p[0], p[1], p[2]};
}

FrameImage::Rgb FrameImage::ScreenPixel(float x, float y) const {
    // Rejects NaN, infinities and huge values before the casts below, as converting a float
    // outside int's range is undefined.
    if (!(std::fabs(x) < 1e9f) || !(std::fabs(y) < 1e9f)) throw std::invalid_argument("FrameImage: the point is outside the picture");
    const int column = static_cast<int>(std::floor(x));
    // Flips the axis: in a picture 100 pixels high, y 0.5 reads row 99 and y 99.5 reads row 0.
    const int row = height_ - 1 - static_cast<int>(std::floor(y));
    return Pixel(column, row);
}

}  // namespace Engine::Render
