/*
 * Builds what the web-view units send to the plug-in, reads its flag answers and makes the static
 * Java calls. Show code turns a path into text with FileUrl, joins the entries with ContentsJson
 * and passes the result to Call. Nothing is kept between calls: the Java bridge is taken from the
 * framework's world each time.
 */
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/json/JsonText.h"
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaObject.h"

namespace Lumora::CrossPromo {

void WebViewPlugin::Call(const char* className, const char* method,
                         const std::vector<Platform::Java::JavaValue>& arguments) {
    Engine::World* world = Core::World();
    // The Java bridge is a system of the world, so without a world the call throws instead of
    // being dropped silently.
    if (world == nullptr) throw std::logic_error("WebViewPlugin: the framework has no world");
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    const Platform::Java::JavaObject javaClass = bridge.FindClass(className);
    bridge.CallStatic(javaClass, method, arguments);
}

std::string WebViewPlugin::FileUrl(std::string_view path) {
    std::string url = "file://";
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        url += TrackingUrlPolicy::PercentEncode(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        url += '/';
        start = slash + 1;
    }
    return url;
}

std::string WebViewPlugin::ContentsJson(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string json = "{";
    for (const auto& [key, value] : entries) {
        // A size of 1 means only the opening brace is there, so the first entry gets no comma.
        if (json.size() > 1) json += ',';
        Engine::Json::AppendString(key, json);
        json += ':';
        Engine::Json::AppendString(value, json);
    }
    return json + "}";
}

std::string WebViewPlugin::PlatformName() {
    switch (CrossPromoPlatform::Runtime()) {
        case CrossPromoPlatform::RuntimePlatform::Android: return "googlePlay";
        case CrossPromoPlatform::RuntimePlatform::IPhone: return "ios";
        default: break;
    }
    return "not-supported";
}

bool WebViewPlugin::ParseFlag(std::string_view data) {
    constexpr std::string_view yes = "true";
    if (data.size() != yes.size()) return false;
    for (std::size_t i = 0; i < yes.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(data[i])) != yes[i]) return false;
    return true;
}

void WebViewPlugin::LogMalformed(std::string_view eventId, std::string_view adId, std::string_view data) {
    Log::ErrorFormat("[CP] Malformed {0} event data for ad {1}: {2}.", std::string(eventId), std::string(adId),
                     std::string(data));
}

}  // namespace Lumora::CrossPromo
