#pragma once

namespace Platform {
class IMaxSdk;
}

namespace Lumora::Advertisements::AppLovinMAX {

// The mediation SDK of the framework's world.
class MaxSdk {
public:
    // Null before the framework's set-up.
    static Platform::IMaxSdk* Current();
    static bool IsInitialized();
};

}  // namespace Lumora::Advertisements::AppLovinMAX
