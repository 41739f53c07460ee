/*
 * Keeps one process-wide culture and region behind a mutex and fills them from the device at
 * start-up. Getters return copies made under the lock, so callers hold no reference into the
 * shared state. Culture and region are stored in separate steps, so a reader running alongside
 * Initialize can see one updated before the other.
 */
#include "framework/modules/application_metadata/SystemLocaleProvider.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/device/Device.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Metadata {
namespace {

struct CapturedLocale {
    std::mutex mutex;
    Engine::CultureInfo culture = Engine::CultureInfo::Invariant();
    std::optional<Engine::RegionInfo> region;  // none: the current region
};

// The function-local static is built on first use, and only once even when several threads arrive
// together.
CapturedLocale& Captured() {
    static CapturedLocale locale;
    return locale;
}

}  // namespace

Engine::CultureInfo SystemLocaleProvider::CultureInfo() {
    CapturedLocale& locale = Captured();
    std::lock_guard lock(locale.mutex);
    return locale.culture;
}

void SystemLocaleProvider::SetCultureInfo(Engine::CultureInfo culture) {
    CapturedLocale& locale = Captured();
    std::lock_guard lock(locale.mutex);
    locale.culture = std::move(culture);
}

Engine::RegionInfo SystemLocaleProvider::RegionInfo() {
    CapturedLocale& locale = Captured();
    std::lock_guard lock(locale.mutex);
    // Looked up on the first read and then kept, so later reads agree until SetRegionInfo replaces
    // it.
    if (!locale.region) locale.region = Engine::RegionInfo::CurrentRegion();
    return *locale.region;
}

void SystemLocaleProvider::SetRegionInfo(Engine::RegionInfo region) {
    CapturedLocale& locale = Captured();
    std::lock_guard lock(locale.mutex);
    locale.region = std::move(region);
}

// Takes no lock itself: the setters lock the mutex, which is not recursive.
void SystemLocaleProvider::Initialize(const Engine::Device& device) {
    if (device.Locale().empty()) {
        SetCultureInfo(Engine::CultureInfo::CurrentCulture(device));
        SetRegionInfo(Engine::RegionInfo::CurrentRegion(device));
        return;
    }
    const std::string& country = device.Region();
    const std::string& language = device.Language();
    auto region = Engine::RegionInfo::FromName(country);
    SetRegionInfo(region ? *region : Engine::RegionInfo::CurrentRegion(device));

    auto culture = Engine::CultureInfo::FromName(language + "-" + country);
    // With language "pt" and country "BR", "pt-BR" is tried first and then "pt"; the warning comes
    // only when both fail.
    if (!culture) culture = Engine::CultureInfo::FromName(language);
    if (!culture) {
        Log::Warning("[SystemLocaleProvider] No culture for the device locale '" + device.Locale() +
                     "'; the invariant culture is used.");
        culture = Engine::CultureInfo::Invariant();
    }
    SetCultureInfo(std::move(*culture));
}

}  // namespace Lumora::Metadata
