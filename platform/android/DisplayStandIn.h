#pragma once
#include "platform/java/JavaClassStandIn.h"

namespace Engine {
class World;
}

namespace Platform::Android {

// "android.util.DisplayMetrics" (new DisplayMetrics(), fields xdpi, ydpi,
// widthPixels, heightPixels), and the window manager's default display that
// fills one from the world's device.
class DisplayMetricsStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "android.util.DisplayMetrics";
    DisplayMetricsStandIn();
};

class WindowManagerStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "android.view.WindowManager";
    WindowManagerStandIn();
};

class DisplayStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "android.view.Display";
    explicit DisplayStandIn(Engine::World& world);
};

}  // namespace Platform::Android
