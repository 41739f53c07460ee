/*
 * Fills the Facebook node's display name and app id from the imported Android and iOS parameters.
 * Both go through ImportValue, which accepts a value only when the two platforms do not contradict
 * each other.
 */
#include "framework/garnisher/facebook_sdk/FacebookConfigNode.h"

#include <array>
#include <span>
#include <string>

#include "framework/garnisher/facebook_sdk/RedactedText.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Facebook {

bool FacebookConfigNode::ImportValue(const Config::IVtsdkConfigurationImporter& importer, std::string_view key,
                                     std::string& field) {
    const std::string android = importer.ContainsKeyAndroid(key) ? importer.GetValueAndroid(key) : std::string();
    const std::string ios = importer.ContainsKeyIos(key) ? importer.GetValueIos(key) : std::string();
    // A key missing or empty on both sides counts as success and leaves the field as it was.
    if (android.empty() && ios.empty()) return true;
    if (!android.empty() && !ios.empty() && android != ios) {
        // The app id is a build secret: the log shows its length only.
        const bool secret = key == "Facebook_appId";
        const std::string keyText(key);
        const std::string androidShown = secret ? RedactedText(android) : android;
        const std::string iosShown = secret ? RedactedText(ios) : ios;
        const std::array<Log::FormatArg, 4> args{"FacebookConfigNode", keyText, androidShown, iosShown};
        Log::ErrorFormat("{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' is not "
                         "equal to value in iOS plist '{3}'. Make sure they are the same and import again.",
                         std::span<const Log::FormatArg>(args));
        return false;
    }
    // Here the two values are equal or one is empty: Android "" with iOS "Foo" stores "Foo".
    field = android.empty() ? ios : android;
    return true;
}

// A conflict in the app id returns false, but a display name imported just before stays written.
bool FacebookConfigNode::ImportConfigurationFromVtsdk(const Config::IVtsdkConfigurationImporter& importer) {
    return ImportValue(importer, "Facebook_displayName", displayName) &&
           ImportValue(importer, "Facebook_appId", appId);
}

}  // namespace Lumora::Facebook
