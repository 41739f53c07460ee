#pragma once
#include <string_view>

namespace Lumora::Assets {

// For configuration tooling: picks a configured resource by identifier.
struct AssetsResourceSelectorAttribute {
    static constexpr std::string_view Path = "CoreAssets/resources";
    static constexpr std::string_view Field = "identifier";
};

}  // namespace Lumora::Assets
