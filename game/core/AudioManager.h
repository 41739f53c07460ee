#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/AudioSource.h"
#include "game/core/UISFXClips.h"

namespace Game {

// The scene's music and interface-effects sources, the interface clips and
// the sound settings. A source that is enabled plays; the settings decide
// which are, except while an advertisement has both silenced.
class AudioManager : public Engine::Component {
public:
    static inline AudioManager* audioManager = nullptr;
    static AudioManager* Instance() { return audioManager; }

    Engine::Ref<Engine::AudioSource> audioSourceBGMusic;
    Engine::Ref<Engine::AudioSource> audioSourceSFX;
    // Clip ids by UISFXClips; at least five.
    std::vector<std::string> allUISfxClips;
    // The sound setting is on: other sound makers read it before they play.
    bool sfxOn = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleBGMusic();
    void ToggleSFX();
    // Plays the clip when the effects source is on, then the clip's haptic
    // whatever the sound setting.
    void PlayUISFXClip(UISFXClips clip);
    void PlayHaptic(UISFXClips clip);
    bool CheckBGMusicEnabledInSave() const;
    bool CheckSFXEnabledInSave() const;
    // Both sources off while an advertisement shows; sfxOn stays.
    void ForceStopSound();
    void RestoreSound();

private:
    const std::string& ClipOf(UISFXClips clip) const;
};

}  // namespace Game
