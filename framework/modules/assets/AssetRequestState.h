/*
 * Tells an idle request from one fetching or reading its file.
 */
#pragma once
#include <cstdint>

namespace Lumora::Assets {

enum class AssetRequestState : std::int32_t {
    Idle = 0,
    Downloading = 1,
    Loading = 2,
};

}  // namespace Lumora::Assets
