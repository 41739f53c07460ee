/*
 * Reads the platform, build kind and installer from the engine world, and turns a campaign address
 * into one the system may open. OpenUrl hands its text to OpenableUrl, which settles the scheme,
 * rewrites web addresses to https and applies the tracking policy; the UrlOpener gets only the
 * address that comes back. The world is looked up on each call and nothing is cached, so the
 * answers follow the world as it comes and goes.
 */
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/UrlOpener.h"

namespace Lumora::CrossPromo {
namespace {

const Platform::ApplicationInfo* PlatformApplicationInfo() {
    Engine::World* world = Core::World();
    return world ? &world->GetSystem<Platform::ApplicationInfo>() : nullptr;
}

std::string LowerSchemeOf(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme's length, 0 when the text starts with none ("host:8080/..." has none).
std::size_t OpenableSchemeLength(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return 0;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    std::size_t digits = colon + 1;
    while (digits < url.size() && std::isdigit(static_cast<unsigned char>(url[digits]))) ++digits;
    const bool portFollows = digits > colon + 1 && (digits == url.size() || url[digits] == '/');
    return portFollows ? 0 : colon;
}

}  // namespace

CrossPromoPlatform::RuntimePlatform CrossPromoPlatform::Runtime() {
    const auto* info = PlatformApplicationInfo();
    return info ? info->runtimePlatform() : RuntimePlatform::Android;
}

bool CrossPromoPlatform::IsEditor() {
    const auto* info = PlatformApplicationInfo();
    return info && info->isEditor();
}

bool CrossPromoPlatform::IsDevelopmentBuild() {
    const auto* info = PlatformApplicationInfo();
    return info && info->isDevelopmentBuild();
}

std::string CrossPromoPlatform::InstallerName() {
    Engine::World* world = Core::World();
    return world ? world->device().InstallerName() : std::string();
}

std::optional<std::string> CrossPromoPlatform::OpenableUrl(std::string_view url) {
    if (url.empty()) return std::nullopt;
    // Refuses spaces and control characters anywhere in the text. The cast matters where char is
    // signed: bytes above 0x7f would be negative there and wrongly count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    const std::size_t schemeLength = OpenableSchemeLength(url);
    std::string address;
    if (schemeLength == 0) {
        address = url.substr(0, 2) == "//" ? "https:" + std::string(url) : "https://" + std::string(url);
    } else {
        const std::string scheme = LowerSchemeOf(url.substr(0, schemeLength));
        // Store addresses leave here unchanged, before the policy check below, which is meant for
        // web addresses with a host.
        if (scheme == "market" || scheme == "samsungapps") return std::string(url);
        if (scheme == "http")
            address = "https" + std::string(url.substr(schemeLength));
        else if (scheme == "https")
            address = std::string(url);
        else
            return std::nullopt;
    }
    // The same checks as a tracking address: a host, no user information.
    if (TrackingUrlPolicy().RefusalReason(address)) return std::nullopt;
    return address;
}

bool CrossPromoPlatform::OpenUrl(std::string_view url) {
    const std::optional<std::string> address = OpenableUrl(url);
    if (!address) {
        Log::WarningFormat("[CP] Refused to open {0}: only https, market and samsungapps addresses are opened.",
                           TrackingUrlPolicy::MaskIdentifiers(url));
        return false;
    }
    Engine::World* world = Core::World();
    // Checked after the refusal, so a refused address is logged even without a world; a missing
    // world answers false without a log line.
    if (world == nullptr) return false;
    world->GetSystem<Platform::UrlOpener>().OpenUrl(*address);
    return true;
}

}  // namespace Lumora::CrossPromo
