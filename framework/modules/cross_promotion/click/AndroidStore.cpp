/*
 * Builds store links and opens a store page or an installed app. In the editor the link goes to
 * the browser, and on Android to a Java class through the bridge. The vendor's package name
 * selects the store and so the form of the link; other platforms get a log line and no link is
 * built.
 */
#include "framework/modules/cross_promotion/click/AndroidStore.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/World.h"
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::CrossPromo {
namespace {

// Throws when there is no world to supply the bridge, so callers must be ready for an exception as
// well as for a failed call.
Platform::Java::JavaBridge& StoreBridge() {
    Engine::World* world = Core::World();
    if (world == nullptr) throw std::logic_error("AndroidStore: the framework has no world");
    return world->GetSystem<Platform::Java::JavaBridge>();
}

void RequirePackageName(const std::string& bundleId) {
    if (!AndroidStore::IsPackageName(bundleId))
        throw std::invalid_argument("Not a package name: '" + bundleId + "'.");
}

}  // namespace

// Missing values become empty strings. An empty source just leaves out the utm_source part, but an
// empty vendor matches no store and makes GetStoreLink throw.
void AndroidStore::OpenStore(const IAdInfo& info) {
    OpenStore(info.BundleId().value_or(""), info.VendorBundleId().value_or(""), info.UtmSource().value_or(""));
}

void AndroidStore::OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                             const std::string& utmSource) {
    Log::InfoFormat("[CP] Opening using store details {0}", bundleId);
    const CrossPromoPlatform::RuntimePlatform platform = CrossPromoPlatform::Runtime();
    // Tested before the platform, so the editor uses the browser whatever Runtime reports.
    if (CrossPromoPlatform::IsEditor()) {
        const std::string link = GetStoreLink(bundleId, vendorBundleId, utmSource);
        Log::InfoFormat("[CP] Opening the store page {0} in the browser.", link);
        CrossPromoPlatform::OpenUrl(link);
        return;
    }
    if (platform == CrossPromoPlatform::RuntimePlatform::Android) {
        // The link is built before the bridge is touched, so an unlisted store throws without any
        // Java call.
        const std::string link = GetStoreLink(bundleId, vendorBundleId, utmSource);
        StoreBridge().CallStatic(JavaClassName, "Open",
                                 {Platform::Java::JavaValue(vendorBundleId), Platform::Java::JavaValue(link)});
        return;
    }
    Log::WarningFormat("[CP] On Android platform native store would be opened. Not supported here. Platform: {0}",
                       Platform::ApplicationInfo::RuntimePlatformName(platform));
}

std::string AndroidStore::GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                       const std::string& utmSource) {
    // Begins with "&" because it follows the id: a source of "my game" gives
    // "&utm_source=my%20game". Encoding keeps characters such as "&" in a value from starting a
    // new parameter.
    const std::string tail = utmSource.empty() ? std::string() : "&utm_source=" + TrackingUrlPolicy::PercentEncode(utmSource);
    const std::string id = TrackingUrlPolicy::PercentEncode(bundleId);
    if (vendorBundleId == AmazonStorePackage) return std::string(AmazonStoreWeb) + "/gp/mas/dl/android?p=" + id + tail;
    if (vendorBundleId == GooglePlayPackage) return std::string(GooglePlayWeb) + "/store/apps/details?id=" + id + tail;
    if (vendorBundleId == SamsungStorePackage) return "samsungapps://ProductDetail/" + id + tail;
    throw std::invalid_argument("Store no supported! Vendor bundle id: " + vendorBundleId + ".");
}

void AndroidStore::OpenAppDirectly(const std::string& bundleId) {
    // Refuses malformed ids with an exception before Java is called.
    RequirePackageName(bundleId);
    StoreBridge().CallStatic(JavaClassName, "OpenAppDirectly", {Platform::Java::JavaValue(bundleId)});
}

// Walks the text once, with segmentStart meaning that a new part must begin here.
// "com.example.game" counts three parts and passes. "game" has only one, "com..game" fails at the
// second dot, "com.1up" fails at the digit, and "com.example." ends while a part is still
// expected. Empty text fails too.
bool AndroidStore::IsPackageName(std::string_view text) {
    bool segmentStart = true;
    int segments = 0;
    for (char c : text) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            continue;
        }
        if (segmentStart) {
            if (!std::isalpha(byte) && c != '_') return false;
            ++segments;
            segmentStart = false;
        } else if (!std::isalnum(byte) && c != '_') {
            return false;
        }
    }
    return !segmentStart && segments >= 2;
}

}  // namespace Lumora::CrossPromo
