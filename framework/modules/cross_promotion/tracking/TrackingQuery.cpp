/*
 * Writes parameters as a query tail and splices it into an address. Without parameters the address
 * comes back unchanged.
 */
#include "framework/modules/cross_promotion/tracking/TrackingQuery.h"

#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"

namespace Lumora::CrossPromo {

std::string TrackingQuery::Tail(const Parameters& parameters) {
    std::string tail;
    for (const auto& [name, value] : parameters) {
        tail += '&';
        tail += TrackingUrlPolicy::PercentEncode(name);
        tail += '=';
        if (value) tail += TrackingUrlPolicy::PercentEncode(*value);
    }
    return tail;
}

std::string TrackingQuery::Append(std::string_view url, const Parameters& parameters) {
    if (parameters.empty()) return std::string(url);
    const std::size_t fragment = url.find('#');
    const std::string_view head = url.substr(0, fragment);
    std::string tail = Tail(parameters);
    // The tail cannot be empty here, so its first character is an "&". Only the part before "#" is
    // searched: "a/b#top" with k=v becomes "a/b?k=v#top", even if the fragment holds a "?".
    if (head.find('?') == std::string_view::npos) tail[0] = '?';
    std::string result(head);
    result += tail;
    if (fragment != std::string_view::npos) result += url.substr(fragment);
    return result;
}

}  // namespace Lumora::CrossPromo
