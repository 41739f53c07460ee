#pragma once
#include <cstdint>

namespace Lumora::Utility {

// The application folders a relative path can be resolved against.
enum class TargetDirectory : std::int32_t {
    Global = 0,  // the path is already absolute
    DataPath = 1,
    PersistentDataPath = 2,
    Cache = 3,            // the temporary cache folder
    StreamingAssets = 4,  // read-only assets packaged with the application
};

}  // namespace Lumora::Utility
