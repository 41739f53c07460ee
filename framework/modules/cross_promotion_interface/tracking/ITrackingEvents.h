#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Lumora::CrossPromo {

// The tracking addresses of one displayed ad, macros replaced and its
// parameters appended.
class ITrackingEvents {
public:
    virtual ~ITrackingEvents() = default;
    virtual std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const = 0;
    // Setting a name again replaces its value in place.
    virtual void AddParameter(const std::string& key, std::optional<std::string> value) = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
};

}  // namespace Lumora::CrossPromo
