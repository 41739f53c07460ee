/*
 * Renders the world once through its ScreenRenderer and hands the image to PngWriter; an empty
 * path, a failed write status and a std::exception all leave through one lambda that fills `error`
 * and returns false.
 */
#include "engine/render/Screenshot.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenRenderer.h"

namespace Engine::Render {

bool SaveScreenshot(World& world, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file to write the picture to");
    try {
        const FrameImage& image = world.GetSystem<ScreenRenderer>().Render();
        const FileStatus status = PngWriter::Write(image, path);
        if (!status) return fail(status.message);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return true;
}

}  // namespace Engine::Render
