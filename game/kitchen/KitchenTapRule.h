#pragma once
#include "engine/core/World.h"
#include "engine/fx/Haptics.h"
#include "game/core/HapticManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/PointerOverUIChecker.h"

namespace Game {

// The rule every tap on a kitchen object follows: a light pulse whatever
// happens, and no action when the touch ended a camera drag or lay over the
// interface.
struct KitchenTapRule {
    // The camera moved further than its tap threshold during the touch.
    static bool EndedADrag() {
        const CameraMover* camera = CameraMover::Instance();
        return camera && camera->moveDelta > camera->moveDeltaTapDetectThreshold;
    }
    static bool OverInterface() {
        PointerOverUIChecker* checker = PointerOverUIChecker::Instance();
        return checker && checker->IsPointerOverUIElement();
    }
    static void LightPulse(Engine::World& world) { HapticManager::PlayPreset(world, Engine::HapticPreset::LightImpact); }
};

}  // namespace Game
