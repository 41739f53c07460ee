#pragma once
#include <string>

namespace Platform::Android {

// What the simulated advertising-identifier library tells its listener.
struct AdvertisingIdAnswer {
    bool limitAdTracking = false;
    std::string id;
    std::string error;
};

}  // namespace Platform::Android
