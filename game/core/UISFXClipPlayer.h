#pragma once
#include "engine/core/Component.h"
#include "game/core/UISFXClips.h"

namespace Game {

// Plays one interface clip when the scene's button event calls it.
class UISFXClipPlayer : public Engine::Component {
public:
    UISFXClips uiSFXClips = UISFXClips::buttonClick;
    void PlaySFXClip();
};

}  // namespace Game
