/*
 * Converts the loads on the road between a map and JSON text such as {"2":30,"5":12}, meaning 30
 * items of supply 2 and 12 of supply 5. Parse is all or nothing: one bad key or count rejects the
 * whole text.
 */
#include "game/kitchen/supplies/SuppliesInFlight.h"

#include "engine/json/JsonReader.h"

#include <charconv>
#include <cstdint>

namespace Game {

std::optional<SuppliesInFlight::Loads> SuppliesInFlight::Parse(std::string_view text) {
    Engine::Json::JsonReader reader(text);
    if (reader.Peek() != Engine::Json::JsonReader::Kind::Object || !reader.BeginObject()) return std::nullopt;
    Loads loads;
    std::string_view key;
    while (reader.NextKey(key)) {
        std::int32_t index = 0;
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), index);
        // The whole key must be a number: "3x" stops at the x and is rejected. A negative index
        // passes, so the caller checks the range.
        if (parsed.ec != std::errc{} || parsed.ptr != key.data() + key.size()) return std::nullopt;
        Engine::Json::JsonReader::Number number;
        if (reader.Peek() != Engine::Json::JsonReader::Kind::Number || !reader.ReadNumber(number)) return std::nullopt;
        // Stays 0 for a number that is neither signed nor a fitting unsigned one, so the range
        // check below rejects it.
        std::int64_t count = 0;
        if (number.type == Engine::Json::JsonReader::Number::Signed)
            count = number.integer;
        else if (number.type == Engine::Json::JsonReader::Number::Unsigned && number.unsignedInteger <= INT32_MAX)
            count = static_cast<std::int64_t>(number.unsignedInteger);
        if (count <= 0 || count > INT32_MAX) return std::nullopt;
        loads[index] = static_cast<std::int32_t>(count);
    }
    reader.ExpectEnd();
    if (reader.Failed()) return std::nullopt;
    return loads;
}

std::string SuppliesInFlight::Write(const Loads& loads) {
    std::string text = "{";
    for (const auto& [index, count] : loads) {
        // The opening brace alone has size 1, so a longer text already holds an entry and needs a
        // comma.
        if (text.size() > 1) text += ",";
        text += "\"" + std::to_string(index) + "\":" + std::to_string(count);
    }
    return text + "}";
}

}  // namespace Game
