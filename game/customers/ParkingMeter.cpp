/*
 * Plays the meter's roll: Scroll waits, turns the handle, then RollReels starts one routine per
 * reel with staggered delays. The first reel's number is picked before anything moves, and its
 * step count is worked out to land on it.
 */
#include "game/customers/ParkingMeter.h"

#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/random/Random.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"

namespace Game {

void ParkingMeter::Start() {
    // Copies of the reel materials, so each meter's reels scroll on their own.
    Engine::Renderer* look = parkingMeterRenderer.Get();
    if (look == nullptr) return;
    for (std::size_t i = 1; i < look->sharedMaterials().size(); ++i) look->GetMaterial(i);
}

void ParkingMeter::Scroll() { StartRoutine(ScrollRoutine()); }

Engine::Routine ParkingMeter::ScrollRoutine() {
    co_await Engine::Seconds(HandleDelaySeconds);
    if (Engine::Transform* lever = handle.Get()) Engine::Tweens::DOLocalRotate(*lever, {HandleAngle, 0.0f, 0.0f}, HandleTurnSeconds);
    co_await Engine::Seconds(HandleTurnSeconds);
    RollReels();
}

void ParkingMeter::RollReels() {
    Engine::Random& random = world().random();
    const std::int32_t first = random.Range(FirstNumberFrom, FirstNumberEnd);
    // The reel turns on past its last number to the new one.
    const std::int32_t extra = rolledBefore_ ? DigitsEnd - previousFirstRowNumber : 0;
    previousFirstRowNumber = first;
    rolledBefore_ = true;
    // After a 7, a new 6 takes 10 + 6 + 3 = 19 steps: 7 + 19 = 26, which ends on 6. This relies on
    // the base steps being a multiple of ten.
    StartRoutine(RollReel(0, iterations + first + extra, 0.0f));
    for (std::int32_t reel = 1; reel < ReelCount; ++reel)
        StartRoutine(RollReel(reel, iterations + random.Range(0, DigitsEnd), ReelStartGapSeconds * static_cast<float>(reel)));
}

Engine::Routine ParkingMeter::RollReel(std::int32_t reel, std::int32_t steps, float delay) {
    if (delay > 0.0f) co_await Engine::Seconds(delay);
    // Reel 0 uses material 1, as material 0 is not a reel.
    const std::size_t index = static_cast<std::size_t>(reel) + 1;
    for (std::int32_t step = 0; step < steps; ++step) {
        Engine::Renderer* look = parkingMeterRenderer.Get();
        if (look != nullptr && index < look->sharedMaterials().size()) {
            Engine::Material& material = look->GetMaterial(index);
            Engine::Vector2 offset = material.mainTextureOffset();
            // At a shift of 0.1, ten steps move the texture by one full repeat.
            offset.y -= shift;
            material.SetMainTextureOffset(offset);
        }
        // A meter without a speed steps once a frame rather than never.
        if (speedOfShift > 0.0f) co_await Engine::Seconds(1.0f / speedOfShift);
        else co_await Engine::NextFrame();
    }
    // Each reel waits and reports for itself, so listeners hear the first reel's number ReelCount
    // times per roll.
    co_await Engine::Seconds(CompleteDelaySeconds);
    OnScrollComplete.Invoke(previousFirstRowNumber);
}

}  // namespace Game
