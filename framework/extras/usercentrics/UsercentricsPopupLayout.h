#pragma once
#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::Privacy::Usercentrics {

// How the consent platform lays out its first layer; passed to it as a number.
enum class UsercentricsPopupLayout : int {
    Default = 0,
    Sheet = 1,
    BottomPopup = 2,
    CenterPopup = 3,
    Fullscreen = 4,
};
LUMORA_ENUM(UsercentricsPopupLayout, Default, Sheet, BottomPopup, CenterPopup, Fullscreen)

}  // namespace Lumora::Privacy::Usercentrics
