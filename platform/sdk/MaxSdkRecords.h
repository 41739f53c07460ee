#pragma once
#include <string>

namespace Platform {

// What the mediation SDK tells about one ad it loaded or showed.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;

    // "[AdInfo adUnitIdentifier: ..., adFormat: ..., ...]".
    std::string ToString() const;
};

// Why a load or a show failed.
struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;
    std::string MediatedNetworkErrorMessage;

    // "[ErrorInfo code: ..., message: ..., ...]".
    std::string ToString() const;
};

// The reward a rewarded ad granted.
struct MaxReward {
    std::string Label;
    int Amount = 0;
};

}  // namespace Platform
