/*
 * Reads the parser's limits from a configuration node. FromConfig starts from the built-in
 * defaults and hands each field to ReadLimit, which overwrites it only with a usable, lower or
 * equal number.
 */
#include "framework/modules/json_serializer/JsonParserLimits.h"

#include <charconv>
#include <string>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/PropertyTree.h"

namespace Lumora::Serialization::Json {

namespace {

// On entry limit holds the built-in default, so every early return keeps it.
template <class T>
void ReadLimit(const PropertyTree& node, const char* key, T& limit) {
    auto leaf = node.GetProperty(key);
    if (!leaf) return;
    const std::string& text = leaf->Value();
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "512 " or "1e3" stops from_chars before the end and is
    // refused. A signed limit can parse as "-1", which the last test catches.
    if (error != std::errc() || end != text.data() + text.size() || value <= T{}) {
        Lumora::Log::Warning("The JSON parser limit '" + std::string(key) + "' has the unusable value '" + text +
                             "'; the default " + std::to_string(limit) + " is kept.");
        return;
    }
    // A setting comes from a file a patch can reach: it may only tighten the built-in limit.
    if (value > limit) {
        Lumora::Log::Warning("The JSON parser limit '" + std::string(key) + "' cannot be raised to " + text +
                             "; the built-in " + std::to_string(limit) + " is kept.");
        return;
    }
    limit = value;
}

}  // namespace

JsonParserLimits JsonParserLimits::FromConfig(const PropertyTree* node) {
    JsonParserLimits limits;
    if (node == nullptr) return limits;
    ReadLimit(*node, "maxInputBytes", limits.maxInputBytes);
    ReadLimit(*node, "maxValues", limits.maxValues);
    ReadLimit(*node, "maxDepth", limits.maxDepth);
    return limits;
}

}  // namespace Lumora::Serialization::Json
