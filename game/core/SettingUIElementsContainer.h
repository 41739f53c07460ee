#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SettingType.h"

namespace Game {

// One row of the settings panel (sound, music or haptics): shows its setting
// when the panel opens and flips it when tapped.
class SettingUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Image> mainIcon;
    Engine::Ref<Engine::Button> toggleButton;
    Engine::Ref<Engine::Text> descriptionText;
    SettingType settingType = SettingType::sound;
    Engine::Ref<Engine::GameObject> onButton;
    Engine::Ref<Engine::GameObject> offButton;

    void OnEnable() override;

    // Bound to the row's button.
    void ToggleButtonClicked();
    void ChangeButtonAccordingToState(bool on);
    // Shows the stored state and applies it to the sources.
    void Refresh();
};

}  // namespace Game
