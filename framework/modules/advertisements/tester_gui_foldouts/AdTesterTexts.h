#pragma once
#include <string>

namespace Lumora::Utility {
class TypeInfo;
}

namespace Lumora::Advertisements::TesterGUI {

// The names and times the unit testers show.
class AdTesterTexts {
public:
    // "IRewardedAdResult" gives "Rewarded": without "Result", then "Ad", then the leading "I".
    static std::string ShortUnitName(const std::string& resultInterfaceName);
    // A provider's class name without the unit's short name and "Provider":
    // "DummyMediationRewardedProvider" under "Rewarded" gives "DummyMediation".
    static std::string ProviderLabel(const std::string& providerClassName, const std::string& shortName);
    // Seconds since start-up in the given format ("F2", "F3").
    static std::string SecondsSinceStartup(const char* format);
    // "(t=1.25s)".
    static std::string TimeText() { return "(t=" + SecondsSinceStartup("F2") + "s)"; }
    // The simple name of a result's provider type, empty without one.
    static std::string ProviderName(const Utility::TypeInfo* providerType);
};

}  // namespace Lumora::Advertisements::TesterGUI
