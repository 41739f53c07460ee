#pragma once
#include <cstddef>
#include <string_view>

namespace Lumora {
class PropertyTree;
}

namespace Lumora::Serialization::Json {

// How much one document may hold. A text past a limit is refused with the
// parser's error before it can take the memory or the time it asks for.
struct JsonParserLimits {
    static constexpr std::string_view ConfigKey = "jsonParser";
    static constexpr std::size_t DefaultMaxInputBytes = std::size_t{16} << 20;
    static constexpr std::size_t DefaultMaxValues = 1'000'000;
    // Also the most any setting may allow: each level takes stack.
    static constexpr int DefaultMaxDepth = 512;

    std::size_t maxInputBytes = DefaultMaxInputBytes;
    std::size_t maxValues = DefaultMaxValues;  // leaves and nested objects or arrays
    int maxDepth = DefaultMaxDepth;

    // The leaves "maxInputBytes", "maxValues" and "maxDepth" of a configuration
    // node; a missing node or leaf keeps the default, an unreadable or zero
    // value keeps it with a warning, a depth above the default is lowered to it.
    static JsonParserLimits FromConfig(const PropertyTree* node);
};

}  // namespace Lumora::Serialization::Json
