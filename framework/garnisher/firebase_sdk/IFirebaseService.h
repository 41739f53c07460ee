#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/garnisher/firebase_sdk/FirebaseParameters.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Firebase {

// The publisher's Firebase analytics: events and user properties, under the
// user's consent. Calls may come from any thread.
class IFirebaseService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Firebase.IFirebaseService";

    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const FirebaseParameters& parameters) = 0;
    // At most once per install.
    virtual void LogEventOnce(std::string_view eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserPropertyString(std::string_view name, std::string_view propertyString) = 0;
    // None until the Java side answered.
    virtual std::optional<std::string> AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::optional<std::string> id) = 0;
};

}  // namespace Lumora::Firebase
