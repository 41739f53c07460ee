#pragma once
#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// The mission panel's navigation to the matching upgrade row. So far only
// the blinking row's stop, which a completion asks for.
class MissionInfoFocus : public Engine::Component {
public:
    static inline MissionInfoFocus* missionInfoFocus = nullptr;
    static MissionInfoFocus* Instance() { return missionInfoFocus; }

    void Awake() override;
    void OnDestroy() override;

    // Ends a blinking row; nothing blinks yet.
    void StopTweeningImage();
    std::int32_t stopTweeningCalls = 0;
};

}  // namespace Game
