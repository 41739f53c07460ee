#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorAdUnitConfig.h"

namespace Lumora::Advertisements::Selectors {

// The remote-config keys of one format's waterfall settings; null: the format has none.
struct OrvexRemoteKeys {
    const char* interval = nullptr;
    const char* intervalAlternative = nullptr;
    const char* maxNumber = nullptr;
    const char* maxNumberAlternative = nullptr;
    const char* possibleFirst = nullptr;
    const char* revenueThreshold = nullptr;
};

// Reading remote texts into a format's settings. Remote values are written
// invariantly, so numbers are read that way whatever the device's locale.
class OrvexRemoteValues {
public:
    // The first key's text when present (even when it cannot be used), else the alternative's.
    static std::optional<std::int32_t> ReadInteger(const Firebase::RemoteConfigValues& values, const char* first,
                                                   const char* alternative);
    static std::optional<std::int32_t> ParseInteger(const std::string& text);
    // A finite decimal number; "nan" or "inf" is refused with a log line.
    static std::optional<double> ParseDecimal(const std::string& text);
    // The four remote-controlled settings; `importer` and `format` name the log lines.
    static void Apply(const Firebase::RemoteConfigValues& values, const OrvexRemoteKeys& keys,
                      OrvexSelectorAdUnitConfig& config, const std::string& importer, const std::string& format);
};

}  // namespace Lumora::Advertisements::Selectors
