/*
 * Keeps addresses in the order they were added and hands them out from the newest end.
 */
#include "framework/modules/cross_promotion/networking/CachedRequests.h"

#include <algorithm>
#include <utility>

namespace Lumora::CrossPromo::WaterfallSource {

bool CachedRequests::AddRequest(std::string url) {
    // A full list refuses even a new address, so the 15 already held stay.
    if (requests_.size() >= Size || Contains(url)) return false;
    requests_.push_back(std::move(url));
    return true;
}

std::string CachedRequests::ConsumeRequest() { return ConsumeRequest({}); }

std::string CachedRequests::ConsumeRequest(const std::function<bool(const std::string&)>& skip) {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
        // With a, b, c held and c skipped, b is returned and a, c remain in order.
        if (skip && skip(*it)) continue;
        std::string url = std::move(*it);
        // A reverse iterator's base lies one element further on, so it is advanced first to erase
        // the element just moved from.
        requests_.erase(std::next(it).base());
        return url;
    }
    return {};
}

void CachedRequests::Remove(std::string_view url) {
    std::erase_if(requests_, [url](const std::string& held) { return held == url; });
}

bool CachedRequests::Contains(std::string_view url) const {
    return std::find(requests_.begin(), requests_.end(), url) != requests_.end();
}

}  // namespace Lumora::CrossPromo::WaterfallSource
