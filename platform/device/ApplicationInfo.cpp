/*
 * Maps a platform value to fixed text; a value outside the enumeration matches no case and also
 * ends as "Other".
 */
#include "platform/device/ApplicationInfo.h"

namespace Platform {

const char* ApplicationInfo::RuntimePlatformName(RuntimePlatform value) {
    switch (value) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhone: return "IPhonePlayer";
        case RuntimePlatform::AppleTv: return "tvOS";
        case RuntimePlatform::Other: break;
    }
    return "Other";
}

}  // namespace Platform
