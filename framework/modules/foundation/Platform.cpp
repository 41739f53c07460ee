/*
 * Finds the platform code in a packaged text resource, caches it under a mutex and translates it
 * to a name. Current reads the file on first need; ReloadCurrentPlatformFile reads it again and
 * tells subscribers when the code differs.
 */
#include "framework/modules/foundation/Platform.h"

#include <filesystem>

#include "engine/storage/Resources.h"
#include "engine/text/Parse.h"
#include "framework/modules/foundation/Application.h"

namespace Lumora {

std::mutex& Platform::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::int32_t>& Platform::Cached() {
    static std::optional<std::int32_t> cached;
    return cached;
}

Engine::SyncEvent<std::int32_t>& Platform::platformChanged() {
    static Engine::SyncEvent<std::int32_t> event;
    return event;
}

std::int32_t Platform::ReadFile() {
    const Engine::Resources resources(std::filesystem::path(Host::Application::DataPath()) / "resources");
    const auto text = resources.LoadText(PlatformFileResourcePath);
    if (!text) return MissingPlatformFile;
    std::int32_t code = Unknown;
    // Only trailing line ends and spaces are cut, so "3\r\n" parses as 3; text that is not a
    // number gives Unknown.
    std::string_view trimmed = *text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.remove_suffix(1);
    if (!Engine::TextFormat::TryParseInt32(trimmed, code)) return Unknown;
    return code;
}

std::int32_t Platform::Current() {
    std::lock_guard lock(Mutex());
    // The lock covers the read, so threads arriving together share one. A missing file is cached
    // as -2 too and is not looked for again until a reload.
    if (!Cached()) Cached() = ReadFile();
    return *Cached();
}

void Platform::ReloadCurrentPlatformFile() {
    std::int32_t code;
    bool changed;
    {
        std::lock_guard lock(Mutex());
        code = ReadFile();
        // An empty cache differs from any code, so a reload before the first Current also raises
        // the event.
        changed = Cached() != code;
        Cached() = code;
    }
    // Raised after unlocking, so a handler can call Current and get the new code without deadlock.
    if (changed) platformChanged().Invoke(code);
}

std::string Platform::GetPlatformName(std::int32_t code) {
    switch (code) {
        case iOS: return "iOS";
        case tvOS: return "tvOS";
        case Android: return "Android";
        case Amazon: return "Amazon";
        case WSAPlayer: return "WSAPlayer";
        case macOS: return "macOS";
        case WindowsStandalone: return "WindowsStandalone";
        case Linux: return "Linux";
        case WebGL: return "WebGL";
        case SamsungTV: return "SamsungTV";
        case Switch: return "Nintendo Switch";
        case DedicatedServer: return "Dedicated Server";
        default: return "Unknown";
    }
}

}  // namespace Lumora
