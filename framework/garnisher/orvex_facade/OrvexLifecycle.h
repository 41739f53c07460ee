#pragma once
#include "engine/core/Subscription.h"
#include "engine/core/WorldSystem.h"
#include "framework/garnisher/orvex_facade/OrvexAdControllers.h"

namespace Lumora {

// The facade's state in one world: the no-ads flag, the ad controllers and
// its hooks on the framework's start and stop.
class OrvexLifecycle final : public Engine::WorldSystem {
public:
    explicit OrvexLifecycle(Engine::World& world);

    bool noAds = false;
    OrvexAdControllers ads;

    // Runs the core hook now when the framework is up, and after every later start.
    void BindCore();

private:
    void OnCoreInitialization();
    void OnCoreDeinitialization();
    void OnFacebookInitialized();

    Engine::Subscription initialized_;
    Engine::Subscription willDeinitialize_;
    Engine::Subscription facebookInitialized_;
};

}  // namespace Lumora
