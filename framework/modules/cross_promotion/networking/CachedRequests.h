#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::CrossPromo::WaterfallSource {

// Tracking addresses to send again once the server answers: at most Size,
// each once; further ones are dropped, not the oldest.
class CachedRequests {
public:
    static constexpr std::size_t Size = 15;

    CachedRequests() { requests_.reserve(Size); }

    // False when the list is full or holds the address already.
    bool AddRequest(std::string url);
    // Removes and returns the most recently added address; empty when none.
    std::string ConsumeRequest();
    // The same, passing over addresses for which `skip` holds (they stay).
    std::string ConsumeRequest(const std::function<bool(const std::string&)>& skip);
    // Drops the address (its own request got through).
    void Remove(std::string_view url);
    bool Contains(std::string_view url) const;
    std::size_t Count() const { return requests_.size(); }

private:
    std::vector<std::string> requests_;
};

}  // namespace Lumora::CrossPromo::WaterfallSource
