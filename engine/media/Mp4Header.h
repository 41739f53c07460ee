#pragma once
#include <filesystem>
#include <optional>

namespace Engine {

// The one fact the video stand-in needs of a real MP4 file: its length, from
// the movie header ("moov" then "mvhd": time scale and duration, versions 0
// and 1). Reads the box headers only, never the media data.
class Mp4Header {
public:
    // Seconds; nothing when the file has no readable movie header, or its
    // time scale is 0 or its duration unknown (all bits set).
    static std::optional<double> ReadDuration(const std::filesystem::path& file);
};

}  // namespace Engine
