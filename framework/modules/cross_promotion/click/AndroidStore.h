#pragma once
#include <string>
#include <string_view>

namespace Lumora::CrossPromo {

class IAdInfo;

// Store links and the publisher's Java store opener.
class AndroidStore {
public:
    static constexpr const char* JavaClassName = "com.vantor.crosspromotion.Store";
    static constexpr const char* AmazonStorePackage = "com.amazon.venezia";
    static constexpr const char* GooglePlayPackage = "com.android.vending";
    static constexpr const char* SamsungStorePackage = "com.sec.android.app.samsungapps";
    static constexpr const char* AmazonStoreWeb = "https://www.amazon.com";
    static constexpr const char* GooglePlayWeb = "https://play.google.com";

    static void OpenStore(const IAdInfo& info);
    // On a device the Java opener; in the editor the web link; elsewhere a warning.
    static void OpenStore(const std::string& bundleId, const std::string& vendorBundleId, const std::string& utmSource);
    // Values percent-encoded. Throws std::invalid_argument for a store package not listed.
    static std::string GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                    const std::string& utmSource);
    // Throws std::invalid_argument for a bundle id that is no package name.
    static void OpenAppDirectly(const std::string& bundleId);

    // Two or more dot-separated Java identifiers ("com.example.game").
    static bool IsPackageName(std::string_view text);
};

}  // namespace Lumora::CrossPromo
