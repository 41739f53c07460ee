#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/Renderer.h"
#include "engine/time/Routine.h"

#include <cstdint>

namespace Game {

// The meter beside a parking slot: a handle and three number reels, the
// renderer's materials 1 to 3, each scrolled on its own copy.
class ParkingMeter : public Engine::Component {
public:
    static constexpr float HandleDelaySeconds = 0.5f;
    static constexpr float HandleTurnSeconds = 0.5f;
    static constexpr float HandleAngle = 120.0f;
    static constexpr float ReelStartGapSeconds = 0.5f;
    static constexpr float CompleteDelaySeconds = 1.5f;
    static constexpr std::int32_t ReelCount = 3;
    static constexpr std::int32_t FirstNumberFrom = 5;
    static constexpr std::int32_t FirstNumberEnd = 9;
    static constexpr std::int32_t DigitsEnd = 10;

    Engine::Ref<Engine::Renderer> parkingMeterRenderer;
    Engine::Ref<Engine::Transform> handle;
    // Where a paying customer stands.
    Engine::Ref<Engine::GameObject> parkingMeterStayPos;
    // Texture offset per reel step.
    float shift = 0.1f;
    // Reel steps per second.
    float speedOfShift = 20.0f;
    // Base steps of every roll.
    std::int32_t iterations = 10;
    // The first reel's number, once per reel at the end of a roll.
    Engine::Event<std::int32_t> OnScrollComplete;
    std::int32_t previousFirstRowNumber = 0;

    void Start() override;
    // Bound to a scene event: pulls the handle and rolls the reels.
    void Scroll();

private:
    Engine::Routine ScrollRoutine();
    void RollReels();
    Engine::Routine RollReel(std::int32_t reel, std::int32_t steps, float delay);

    bool rolledBefore_ = false;
};

}  // namespace Game
