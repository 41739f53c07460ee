/*
 * Keeps callback data as a flat list of pairs searched from the front, which preserves arrival
 * order at the price of a linear lookup.
 */
#include "platform/sdk/AttributionDictionary.h"

#include <nlohmann/json.hpp>

namespace Platform {

void AttributionDictionary::Set(std::string key, AttributionValue value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            // Replaced in place, so the key keeps its original position.
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer goes into the vector, so a later Set that adds a key can invalidate it.
const AttributionValue* AttributionDictionary::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string AttributionDictionary::Text(const AttributionValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        // The JSON form is the shortest that reads back exactly: 0.1 gives "0.1", where
        // std::to_string would give "0.100000".
        std::string operator()(double number) const { return nlohmann::json(number).dump(); }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Platform
