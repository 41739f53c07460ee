/*
 * The calls an analytics implementation has to answer. FirebaseWrapper creates the object, and
 * FirebaseService forwards to it and drives Initialize and Deinitialize from its own start and
 * stop.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/garnisher/firebase_sdk/FirebaseParameters.h"

namespace Lumora::Firebase {

// One platform's analytics implementation, behind FirebaseService.
class IFirebase {
public:
    virtual ~IFirebase() = default;
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const FirebaseParameters& parameters) = 0;
    virtual void LogEventOnce(std::string_view eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserPropertyString(std::string_view name, std::string_view propertyString) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
    virtual std::optional<std::string> AppInstanceId() const = 0;
    // AndroidFirebaseNativeProxy calls this on a Java thread, so an implementation must guard the
    // id against a simultaneous AppInstanceId().
    virtual void SetAppInstanceId(std::optional<std::string> id) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Lumora::Firebase
