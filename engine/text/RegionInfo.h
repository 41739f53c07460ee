#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Device;

// A region named by its ISO 3166-1 two-letter code ("DE").
class RegionInfo {
public:
    // None when the code is not a known region (case is not minded).
    static std::optional<RegionInfo> FromName(std::string_view code);
    // The device's region; "US" when the device has none or an unknown one,
    // as for the invariant culture.
    static RegionInfo CurrentRegion(const Device& device);
    // The same for the process's locale environment.
    static RegionInfo CurrentRegion();

    const std::string& Name() const { return name_; }
    const std::string& TwoLetterISORegionName() const { return name_; }

    bool operator==(const RegionInfo& other) const { return name_ == other.name_; }

private:
    explicit RegionInfo(std::string code) : name_(std::move(code)) {}
    static RegionInfo FromTagOrDefault(std::string_view tag);

    std::string name_;
};

}  // namespace Engine
