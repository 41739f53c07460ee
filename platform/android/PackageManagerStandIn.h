#pragma once
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Android {

class InstalledPackages;

// "android.content.pm.PackageManager": getLaunchIntentForPackage(String)
// answers an "android.content.Intent" for an installed package with a
// launcher entry, else null, from InstalledPackages.
class PackageManagerStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "android.content.pm.PackageManager";
    static constexpr const char* IntentClassName = "android.content.Intent";

    explicit PackageManagerStandIn(const InstalledPackages& packages);
};

}  // namespace Platform::Android
