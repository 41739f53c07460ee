/*
 * Drives one settings row from its stored preference. Enabling the row and tapping it both end in
 * Refresh, which reads the preference, shows the matching button object and has the audio manager
 * act on a music or sound row.
 */
#include "game/core/SettingUIElementsContainer.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GlobalVariablesContainer.h"

namespace Game {

void SettingUIElementsContainer::OnEnable() { Refresh(); }

void SettingUIElementsContainer::Refresh() {
    const std::string key = GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(settingType);
    ChangeButtonAccordingToState(GameSettings::IsOn(world().prefs(), key));
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    // Haptics are read by the haptics player whenever it plays.
    if (settingType == SettingType::music) audio->ToggleBGMusic();
    else if (settingType == SettingType::sound) audio->ToggleSFX();
}

void SettingUIElementsContainer::ToggleButtonClicked() {
    // The preference is flipped first because Refresh reads it back; the click clip comes last,
    // after a sound row has applied its new state.
    GameSettings::Toggle(world().prefs(), GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(settingType));
    Refresh();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::close);
}

void SettingUIElementsContainer::ChangeButtonAccordingToState(bool on) {
    if (onButton) onButton->SetActive(on);
    if (offButton) offButton->SetActive(!on);
}

}  // namespace Game
