/*
 * Renders a test world's frame at a chosen size, and stores a failing test's log and picture
 * together. Take changes the renderer's settings only for the length of one render. SaveBesideLog
 * turns the test's name into a file name, writes the captured messages first and then the
 * screenshot, both in the folder FailureFolder picks.
 */
#include "engine/testing/FramePicture.h"

#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"

namespace Engine::Testing {

const Render::FrameImage& FramePicture::Take(World& world, int width, int height) {
    Render::RenderSettings& settings = world.GetSystem<Render::ScreenRenderer>().settings();
    const int keptWidth = settings.width, keptHeight = settings.height;
    settings.width = width;
    settings.height = height;
    // Puts the old size back on leaving the function, also when Render throws. It runs after
    // Render has returned.
    struct Restore {
        Render::RenderSettings& s;
        int w, h;
        ~Restore() { s.width = w, s.height = h; }
    } restore{settings, keptWidth, keptHeight};
    return world.GetSystem<Render::ScreenRenderer>().Render();
}

std::filesystem::path FramePicture::FailureFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("RESTAURANT_TEST_ARTIFACTS"); chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    return std::filesystem::temp_directory_path() / "restaurant-test-failures";
}

std::optional<std::filesystem::path> FramePicture::SaveBesideLog(World& world, const LogCapture& log,
                                                                 std::string_view name) {
    std::string file(name.empty() ? "test" : name);
    for (char& c : file) {
        // Works on bytes, so a character of several UTF-8 bytes becomes several underscores.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        // A leading dot is replaced too, which avoids hidden files and the names "." and "..":
        // "../a b" becomes "_._a_b".
        if (!plain || (c == '.' && &c == &file.front())) c = '_';
    }
    const std::filesystem::path folder = FailureFolder();
    std::string text;
    for (const LogMessage& m : log.messages()) {
        text += std::string(Log::TypeName(m.type)) + ": " + m.message;
        if (!m.context.empty()) text += " [" + m.context + "]";
        text += '\n';
    }
    // The log goes first, so it is kept even when the screenshot then fails.
    if (const FileStatus status = FileUtility::WriteText(folder / (file + ".log"), text); !status) {
        Log::Error("FramePicture: " + status.message);
        return std::nullopt;
    }
    const std::filesystem::path picture = folder / (file + ".png");
    std::string error;
    if (!Render::SaveScreenshot(world, picture.string(), &error)) {
        Log::Error("FramePicture: " + error);
        return std::nullopt;
    }
    return picture;
}

}  // namespace Engine::Testing
