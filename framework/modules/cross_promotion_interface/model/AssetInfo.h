#pragma once
#include <optional>
#include <string>

namespace Lumora::CrossPromo {

// What the server says about one creative file.
struct AssetInfo {
    std::optional<std::string> adUnitFormat;
    std::optional<std::string> assetId;
    std::optional<std::string> originalName;
    std::optional<std::string> size;
    bool isSplitScreen = false;
};

}  // namespace Lumora::CrossPromo
