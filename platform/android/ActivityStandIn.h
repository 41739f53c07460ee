#pragma once
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Android {

// The game's activity ("android.app.Activity"): getPackageManager() answers
// an "android.content.pm.PackageManager", getWindowManager() an
// "android.view.WindowManager"; startActivity(intent) logs the intent's action.
class ActivityStandIn final : public Java::JavaClassStandIn {
public:
    ActivityStandIn();
};

}  // namespace Platform::Android
