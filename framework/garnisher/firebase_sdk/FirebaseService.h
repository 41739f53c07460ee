/*
 * Puts the analytics calls behind a framework service that stores no implementation of its own.
 * Each call fetches the shared instance through the private Firebase() and passes its arguments
 * on, and the service's start and stop reach the same instance. Whichever call comes first
 * therefore causes the instance to be created.
 */
#pragma once
#include <memory>

#include "framework/garnisher/firebase_sdk/IFirebase.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::Firebase {

// The analytics service: forwards every call to the platform implementation.
// Requires the consent service.
class FirebaseService : public CoreService, public virtual IFirebaseService {
public:
    void LogEvent(std::string_view eventName) override { Firebase().LogEvent(eventName); }
    void LogEvent(std::string_view eventName, const FirebaseParameters& parameters) override {
        Firebase().LogEvent(eventName, parameters);
    }
    void LogEventOnce(std::string_view eventName) override { Firebase().LogEventOnce(eventName); }
    void SetConsent(bool hasConsent) override { Firebase().SetConsent(hasConsent); }
    void SetUserId(std::string_view userId) override { Firebase().SetUserId(userId); }
    void SetUserPropertyString(std::string_view name, std::string_view propertyString) override {
        Firebase().SetUserPropertyString(name, propertyString);
    }
    // Not part of IFirebaseService, so a caller needs the concrete FirebaseService to reach it.
    void SetSessionTimeoutDuration(std::int64_t seconds) { Firebase().SetSessionTimeoutDuration(seconds); }
    std::optional<std::string> AppInstanceId() const override { return Firebase().AppInstanceId(); }
    void SetAppInstanceId(std::optional<std::string> id) override { Firebase().SetAppInstanceId(std::move(id)); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // The reference stays valid because FirebaseWrapper's slot owns the object. It throws without
    // an implementation, so the forwarding calls above can throw as well.
    IFirebase& Firebase() const;
};

}  // namespace Lumora::Firebase
