#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

// A value of the attribution SDK's callback data: null, a flag, a number or a
// text (a nested object or list is kept as its JSON text).
using AttributionValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The callback data as text keys to values, in the order they arrived.
class AttributionDictionary {
public:
    using Entry = std::pair<std::string, AttributionValue>;

    // Replaces the value of a key already present.
    void Set(std::string key, AttributionValue value);
    const AttributionValue* Find(std::string_view key) const;
    // The value as text: itself for a text, its JSON form otherwise; none when absent or null.
    static std::string Text(const AttributionValue& value);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const AttributionDictionary&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Platform
