#pragma once
#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// The mission panel. So far what the chain calls: rebuilding the cards while
// the panel is open and fading it out once the chapter is done.
class MissionsUIManager : public Engine::Component {
public:
    static inline MissionsUIManager* Instance_ = nullptr;
    static MissionsUIManager* Instance() { return Instance_; }

    void Awake() override;
    void OnDestroy() override;

    void UpdateUIs();
    void FadeOutMissionPanel();

    std::int32_t updateUIsCalls = 0;
    std::int32_t fadeOutCalls = 0;
};

}  // namespace Game
