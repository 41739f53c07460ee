#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/FrameImage.h"
#include "engine/storage/FileUtility.h"

namespace Engine::Render {

// Encodes a picture as PNG. The encoder has no time or randomness in it, so
// the same pixels always give the same bytes.
class PngWriter {
public:
    // False when the encoder fails (out of memory).
    static bool Encode(const FrameImage& image, std::vector<std::uint8_t>& out);
    static FileStatus Write(const FrameImage& image, const std::filesystem::path& path);
};

}  // namespace Engine::Render
