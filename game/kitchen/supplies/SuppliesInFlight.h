#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// The loads bought and still on the road, kept in the preference store as a
// JSON object of supply index to item count, so a load the game closed on is
// credited at the next start.
class SuppliesInFlight {
public:
    static constexpr const char* Key = "SuppliesInFlight";
    using Loads = std::map<std::int32_t, std::int32_t>;

    // Nothing for text that is not such an object.
    static std::optional<Loads> Parse(std::string_view text);
    static std::string Write(const Loads& loads);
};

}  // namespace Game
