#pragma once
#include <cstdint>
#include <exception>
#include <string_view>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Firebase {

// Crash reports: custom keys, log lines, the user id and non-fatal
// exceptions; collection follows the user's consent.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Firebase.IFirebaseCrashlyticsService";

    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetCustomKey(std::string_view key, std::int32_t value) = 0;
    virtual void SetCustomKey(std::string_view key, float value) = 0;
    virtual void SetCustomKey(std::string_view key, bool value) = 0;
    virtual void LogMessage(std::string_view message) = 0;
    virtual void SetUserId(std::string_view identifier) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace Lumora::Firebase
