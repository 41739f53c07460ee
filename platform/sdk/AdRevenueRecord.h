#pragma once
#include <string>

namespace Platform {

// One paid impression as the attribution SDK takes it; `mediationNetwork` is
// the SDK's own number of the mediation platform.
struct AdRevenueRecord {
    std::string monetizationNetwork;
    int mediationNetwork = 0;
    std::string currencyIso4217Code;
    double eventRevenue = 0.0;
};

}  // namespace Platform
