/*
 * Ties the facade to the framework's start and stop in one world. BindCore hooks both; a start
 * hands the module versions to crash reporting, binds the ad events and raises FbInitComplete once
 * the social SDK is up. A stop drops a pending wait for that SDK and unbinds the ads.
 */
#include "framework/garnisher/orvex_facade/OrvexLifecycle.h"

#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "framework/garnisher/firebase_crashlytics/IFirebaseCrashlyticsService.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/foundation/CoreModuleInfo.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora {

OrvexLifecycle::OrvexLifecycle(Engine::World& world) : WorldSystem(world) {}

void OrvexLifecycle::BindCore() {
    // Catches up with a framework that is already running; the subscription below serves the later
    // starts.
    if (::Core::IsInitialized()) OnCoreInitialization();
    initialized_ = ::Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialization(); });
    willDeinitialize_ = ::Core::WillDeinitialize().Subscribe([this] { OnCoreDeinitialization(); });
}

void OrvexLifecycle::OnCoreInitialization() {
    // A facade of an earlier world stays out of the framework of another one.
    if (::Core::World() != &world()) return;
    Log::Info("Orvex :: OnCoreInitialization");
    for (const auto& [id, version] : ModuleInfo::CoreModuleInfo::Versions())
        if (auto crashlytics = ::Core::GetService<Firebase::IFirebaseCrashlyticsService>())
            crashlytics->SetCustomKey(id, version);
    // Cleared before binding, so a controller missing in this start can be reported again.
    ads.ForgetMissingTold();
    ads.BindAdEvents();
    // Drops a wait left by an earlier start, also when the branches below return without a new
    // one.
    facebookInitialized_.Reset();
    auto facebook = ::Core::GetService<Facebook::IFacebookService>();
    if (facebook == nullptr) {
        Log::Info("Orvex :: OnCoreInitialization :: no social service; FbInitComplete is not raised");
        return;
    }
    if (facebook->IsSdkInitialized()) {
        OnFacebookInitialized();
        return;
    }
    facebookInitialized_ = facebook->SdkInitialized().Subscribe([this] { OnFacebookInitialized(); });
}

void OrvexLifecycle::OnFacebookInitialized() {
    // Once per framework start: the completion removes itself.
    facebookInitialized_.Reset();
    Orvex::FbInitComplete.Invoke();
}

// The start and stop hooks themselves stay subscribed, so the next start binds everything again.
void OrvexLifecycle::OnCoreDeinitialization() {
    facebookInitialized_.Reset();
    ads.Unbind();
}

}  // namespace Lumora
