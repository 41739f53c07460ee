/*
 * Builds RegionInfo values from a region code or a locale tag; each holds either the code
 * IsoCodes::Region returned or the literal "US".
 */
#include "engine/text/RegionInfo.h"

#include "engine/device/Device.h"
#include "engine/text/IsoCodes.h"

namespace Engine {

std::optional<RegionInfo> RegionInfo::FromName(std::string_view code) {
    auto region = IsoCodes::Region(code);
    if (!region) return std::nullopt;
    return RegionInfo(std::move(*region));
}

RegionInfo RegionInfo::FromTagOrDefault(std::string_view tag) {
    // Everything after the first '-' is looked up: "de-DE" tries "DE", while "de" goes straight to
    // the default.
    const auto separator = tag.find('-');
    if (separator != std::string_view::npos) {
        if (auto region = FromName(tag.substr(separator + 1))) return *region;
    }
    return RegionInfo("US");
}

RegionInfo RegionInfo::CurrentRegion(const Device& device) { return FromTagOrDefault(device.Locale()); }

RegionInfo RegionInfo::CurrentRegion() { return FromTagOrDefault(Device::LocaleFromEnvironment()); }

}  // namespace Engine
