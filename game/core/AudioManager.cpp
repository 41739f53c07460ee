/*
 * Applies the saved music and sound settings to two audio sources and plays interface clips
 * through one of them. Start reads both settings once; after a setting changes, the matching
 * toggle must be called to apply it. The enabled flag of the effects source gates the clips here,
 * while sfxOn carries the setting to other sound makers.
 */
#include "game/core/AudioManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameSettings.h"
#include "game/core/HapticManager.h"
#include "game/core/IMachineSounds.h"

namespace Game {

void AudioManager::Awake() {
    if (audioManager == nullptr) audioManager = this;
}

void AudioManager::Start() {
    ToggleBGMusic();
    ToggleSFX();
}

void AudioManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the live
    // one reachable.
    if (audioManager == this) audioManager = nullptr;
}

bool AudioManager::CheckBGMusicEnabledInSave() const { return GameSettings::IsOn(world().prefs(), GameSettings::MusicKey); }

bool AudioManager::CheckSFXEnabledInSave() const { return GameSettings::IsOn(world().prefs(), GameSettings::SoundKey); }

void AudioManager::ToggleBGMusic() {
    if (audioSourceBGMusic) audioSourceBGMusic->SetEnabled(CheckBGMusicEnabledInSave());
}

void AudioManager::ToggleSFX() {
    const bool on = CheckSFXEnabledInSave();
    if (audioSourceSFX) audioSourceSFX->SetEnabled(on);
    sfxOn = on;
    if (!on) {
        // Machines are told only when sound goes off; drones below get both states.
        if (auto* machines = world().FindObjectOfType<IMachineSounds>(true)) machines->DisableAllMachinesSounds();
    }
    if (auto* drones = world().FindObjectOfType<IDroneHoverSounds>(true)) drones->EnableOrDisableDroneHoverSounds(on);
}

const std::string& AudioManager::ClipOf(UISFXClips clip) const {
    // A static empty string, because the method returns a reference that must outlive the call.
    static const std::string none;
    std::size_t index = static_cast<std::size_t>(clip);
    // Values outside 1 to 4 fall back to clip 0. The size check still follows: with three clips
    // loaded, value 4 stays 4, is logged and yields the empty id, which the caller skips.
    if (index < 1 || index > 4) index = 0;
    if (index >= allUISfxClips.size()) {
        Engine::Log::Error("AudioManager: no interface clip " + std::to_string(index), name());
        return none;
    }
    return allUISfxClips[index];
}

void AudioManager::PlayUISFXClip(UISFXClips clip) {
    if (audioSourceSFX && audioSourceSFX->enabled()) {
        const std::string& id = ClipOf(clip);
        if (!id.empty()) {
            // Setting the clip restarts the source: a new clip cuts the last one off.
            audioSourceSFX->SetClip(id);
            audioSourceSFX->Play();
        }
    }
    // Outside the source check, so muted sound still vibrates.
    PlayHaptic(clip);
}

void AudioManager::PlayHaptic(UISFXClips clip) {
    switch (clip) {
        case UISFXClips::buttonClick:
        case UISFXClips::close:
        case UISFXClips::unlock:
        case UISFXClips::cashSound:
            HapticManager::PlayPreset(world(), Engine::HapticPreset::MediumImpact);
            break;
        default:
            break;
    }
}

void AudioManager::ForceStopSound() {
    if (audioSourceBGMusic) audioSourceBGMusic->SetEnabled(false);
    if (audioSourceSFX) audioSourceSFX->SetEnabled(false);
}

// Reads the settings again instead of remembering the state before the stop, so a source whose
// setting is off stays silent.
void AudioManager::RestoreSound() {
    if (audioSourceBGMusic) audioSourceBGMusic->SetEnabled(CheckBGMusicEnabledInSave());
    if (audioSourceSFX) audioSourceSFX->SetEnabled(CheckSFXEnabledInSave());
}

}  // namespace Game
