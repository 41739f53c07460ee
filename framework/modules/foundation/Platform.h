/*
 * Gives static access to one process-wide platform code, with its name and a change event. The
 * code travels as a plain 32-bit integer, so a file may yield numbers that have no enumerator.
 */
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace Lumora {

// The build platform, read from the packaged resource "Core/BuildDefines/platformInfo".
class Platform {
public:
    enum Code : std::int32_t {
        MissingPlatformFile = -2,
        Unknown = 0,
        iOS = 1,
        tvOS = 2,
        Android = 3,
        Amazon = 4,
        Windows = 5,
        // Shares 5 with Windows, so a switch can have a case for only one of them; GetPlatformName
        // answers "WSAPlayer" for both.
        WSAPlayer = 5,
        macOS = 7,
        WindowsStandalone = 8,
        Linux = 9,
        WebGL = 10,
        SamsungTV = 11,
        Switch = 12,
        DedicatedServer = 13,
    };
    static constexpr std::string_view PlatformFileResourcePath = "Core/BuildDefines/platformInfo";

    // Read once from the resources under the cached data path (Lumora::Host::Application).
    static std::int32_t Current();
    static std::string CurrentPlatformName() { return GetPlatformName(Current()); }
    static std::string GetPlatformName(std::int32_t code);
    static void ReloadCurrentPlatformFile();
    // Passes the new code to its handlers, on the thread that called the reload.
    static Engine::SyncEvent<std::int32_t>& platformChanged();

private:
    static std::int32_t ReadFile();
    static std::mutex& Mutex();
    // Empty until the first read; use it only with Mutex() held.
    static std::optional<std::int32_t>& Cached();
};

}  // namespace Lumora
