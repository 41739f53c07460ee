#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::StbImage {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// PNG or JPEG only; false for any other or broken input, or beyond maxDimension.
bool Decode(std::span<const std::uint8_t> bytes, int maxDimension, Decoded& out);

}  // namespace Engine::StbImage
