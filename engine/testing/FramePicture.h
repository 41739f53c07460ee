#pragma once
// Pictures of a test's world: the frame as it stands, for pixel probes, and
// the last frame of a failing test written beside its log.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/FrameImage.h"

namespace Engine {
class World;
}

namespace Engine::Testing {

class LogCapture;

class FramePicture {
public:
    // The frame at this size (0 x 0: the engine's screen size). The picture
    // stays valid until the world's next one.
    static const Render::FrameImage& Take(World& world, int width = 0, int height = 0);

    // Where failure records go: $RESTAURANT_TEST_ARTIFACTS, else
    // "restaurant-test-failures" in the system's temporary folder.
    static std::filesystem::path FailureFolder();
    // Writes "<name>.log" (every captured message) and "<name>.png" (the
    // frame) into the failure folder; the picture's path, or nullopt (logged)
    // when either cannot be written. Characters unfit for a file name in
    // `name` become '_'.
    static std::optional<std::filesystem::path> SaveBesideLog(World& world, const LogCapture& log,
                                                              std::string_view name);
};

}  // namespace Engine::Testing
