#pragma once
// The packaged start waits for remote configuration, whose answers come over
// a few frames from the remote-config worker and the Java thread: these let
// them arrive (at the same frames every run) until the start is over.
#include "engine/core/World.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"

namespace TestSupport {

inline void SettleFrameworkStart(Engine::World& world, int maxFrames = 900) {
    for (int i = 0; i < maxFrames && Core::IsInitializing(); ++i) {
        Lumora::FrameworkBoot::LetStartAnswersArrive(world);
        world.Step(1.0f / 60.0f);
    }
}

// As the engine's hook starts the framework, then until its start is over.
inline void StartPackagedFramework(Engine::World& world) {
    Lumora::FrameworkBoot::AfterFirstSceneLoaded(world);
    SettleFrameworkStart(world);
}

}  // namespace TestSupport
