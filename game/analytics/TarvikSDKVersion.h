#pragma once

namespace Tarvik::Games {

// The developer's SDK version text.
struct TarvikSDKVersion {
    static constexpr const char* Version = "1.0.0";
};

}  // namespace Tarvik::Games
