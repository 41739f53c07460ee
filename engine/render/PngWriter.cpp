/*
 * Encodes a picture into memory through stb_image_write's callback, then hands the finished bytes
 * to the file layer, so a failed encoding never touches the file.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace Engine::Render {

namespace {
// The context is the output vector passed by Encode; appending keeps the bytes in order however
// many pieces arrive.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool PngWriter::Encode(const FrameImage& image, std::vector<std::uint8_t>& out) {
    out.clear();
    if (image.width() == 0 || image.height() == 0) return false;
    // Three bytes per pixel, with the row stride taken from the image.
    return stbi_write_png_to_func(&Append, &out, image.width(), image.height(), 3, image.pixels().data(),
                                  static_cast<int>(image.RowBytes())) != 0;
}

FileStatus PngWriter::Write(const FrameImage& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!Encode(image, bytes)) return {FileError::OutOfMemory, "the picture could not be encoded as PNG"};
    return FileUtility::WriteBytes(path, bytes);
}

}  // namespace Engine::Render
