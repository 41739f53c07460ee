#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/json_serializer/JsonParserLimits.h"

namespace Lumora::Serialization::Json {

// Reads JSON text into a PropertyTree in one pass and writes trees back.
// Lenient where it is safe: a bare word that is no JSON literal is kept as a
// text with an error log. Malformed structure, and a text past the limits,
// throws InvalidJsonFormatException.
class JsonParser {
public:
    // Nesting deeper than this is refused, so hostile input cannot exhaust the stack.
    static constexpr int MaxDepth = JsonParserLimits::DefaultMaxDepth;

    // An empty (or blank) text gives an empty tree. Uses the limits set last.
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text);
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text, const JsonParserLimits& limits);

    // Process-wide, like the exception policy: the service host sets them from
    // the configuration; until then the defaults hold. Each is capped at its
    // built-in default. Safe from any thread.
    static void SetLimits(const JsonParserLimits& limits);
    static JsonParserLimits Limits();

    // Leaves and children in insertion order; sequences in index order.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree);
    static void WriteTree(const PropertyTree& tree, std::string& out);
    static void WriteLeaf(const PropertyTree::Property& leaf, std::string& out);

private:
    class Reader;
    static void WritePacked(const PackedLevel& level, bool sequential, std::string& out);
    template <class It, class Deref>
    static void WriteEntries(It begin, It end, bool sequential, Deref deref, std::string& out);
};

}  // namespace Lumora::Serialization::Json
