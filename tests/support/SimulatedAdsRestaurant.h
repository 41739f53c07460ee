#pragma once
// The real restaurant with the framework started from the packaged
// configuration, whose simulated providers end ads as the runner's mode says.
#include <memory>

#include <gtest/gtest.h>

#include "app/SimulatedAdModes.h"
#include "engine/ui/ScreenDump.h"
#include "platform/java/JavaBridge.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/RestaurantWorld.h"

namespace TestSupport {

// Stops the framework before its world goes.
struct FrameworkQuitter {
    void operator()(Engine::Testing::TestWorld* world) const {
        if (Core::World() == world) Lumora::FrameworkBoot::Quit(*world);
        delete world;
    }
};
using RestaurantWithAds = std::unique_ptr<Engine::Testing::TestWorld, FrameworkQuitter>;

// The player accepts everything on the consent panel, so the publisher's
// services send what they hold.
inline void AcceptAllConsent(Engine::World& world) {
    EXPECT_TRUE(Engine::ScreenDump::Press(world, "ConsentDialog/AcceptAll")) << Engine::ScreenDump::Text(world);
    world.Step(1.0f / 60.0f);
    // The Java thread answers, then frames hand the answers over.
    for (int i = 0; i < 6; ++i) {
        world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
        world.Step(1.0f / 60.0f);
    }
}

// The framework in a world whose scene has loaded, as the runner starts it.
inline void StartFrameworkWithAds(Engine::Testing::TestWorld& world, App::SimulatedAdModes::Mode mode,
                                  bool acceptConsent = true) {
    world.GetSystem<App::SimulatedAdModes>().SetMode(mode);
    StartPackagedFramework(world);
    if (acceptConsent) AcceptAllConsent(world);
    // The start-up prepares end.
    world.StepFrames(3);
}

inline RestaurantWithAds LaunchRestaurantWithAds(App::SimulatedAdModes::Mode mode, bool acceptConsent = true) {
    RestaurantWithAds world(LaunchRestaurant().release());
    StartFrameworkWithAds(*world, mode, acceptConsent);
    return world;
}

inline App::SimulatedAdModes& SimulatedAds(Engine::World& world) { return world.GetSystem<App::SimulatedAdModes>(); }

}  // namespace TestSupport
