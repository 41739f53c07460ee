#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora::CrossPromo {

// Appends parameters to tracking addresses: values percent-encoded, the tail
// opened with "?" when the address has no query yet, else "&", and put before
// any fragment so the server sees it.
class TrackingQuery {
public:
    using Parameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // "&name=value" for each parameter in order; an absent value leaves nothing after "=".
    static std::string Tail(const Parameters& parameters);
    static std::string Append(std::string_view url, const Parameters& parameters);
};

}  // namespace Lumora::CrossPromo
