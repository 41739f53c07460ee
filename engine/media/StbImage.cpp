/*
 * Compiles the stb_image decoder into this translation unit, limited to PNG and JPEG from memory,
 * and wraps it in one call. Decode checks the signature, then the dimensions in the header, and
 * decodes the pixels last. The output is written once decoding has succeeded, so a failed call
 * leaves it unchanged.
 */
#include "engine/media/StbImage.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

namespace Engine::StbImage {
namespace {

bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

}  // namespace

bool Decode(std::span<const std::uint8_t> bytes, int maxDimension, Decoded& out) {
    // The decoder takes its length as an int, so larger inputs are refused before the cast below.
    if (!(IsPng(bytes) || IsJpeg(bytes)) || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Check the size first, so a hostile header cannot ask for a huge allocation.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension) return false;
    // The final 4 requests RGBA whatever the file holds, which the size computed for the copy
    // relies on.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return false;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The decoder owns its buffer, so it is released here after the copy.
    stbi_image_free(pixels);
    return true;
}

}  // namespace Engine::StbImage
