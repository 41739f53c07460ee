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
    // A parsed level is packed, but its leaves become full objects once read
    // (about 180 bytes each): this many stays well inside a phone's memory.
    static constexpr std::size_t DefaultMaxValues = 250'000;
    // Also the most any setting may allow: each level takes stack.
    static constexpr int DefaultMaxDepth = 512;

    std::size_t maxInputBytes = DefaultMaxInputBytes;
    std::size_t maxValues = DefaultMaxValues;  // leaves and nested objects or arrays
    int maxDepth = DefaultMaxDepth;

    // The leaves "maxInputBytes", "maxValues" and "maxDepth" of a configuration
    // node; a missing node or leaf keeps the default, an unreadable or zero
    // value keeps it with a warning, and so does one above the default: a
    // setting may only lower the built-in limits.
    static JsonParserLimits FromConfig(const PropertyTree* node);
};

}  // namespace Lumora::Serialization::Json
