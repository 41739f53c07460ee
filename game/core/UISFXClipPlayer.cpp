/*
 * Passes the configured clip to the audio manager; silent without one.
 */
#include "game/core/UISFXClipPlayer.h"

#include "game/core/AudioManager.h"

namespace Game {

void UISFXClipPlayer::PlaySFXClip() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(uiSFXClips);
}

}  // namespace Game
