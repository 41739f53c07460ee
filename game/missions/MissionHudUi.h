#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class MissionHUD;
class ShineOnButtons;

// One entry of the mission strip: the row at `index`, its progress or its
// green completed face. A tap opens the mission panel for a completed row
// and leads to the mission's place for an open one.
class MissionHudUi : public Engine::Component {
public:
    std::int32_t index = 0;
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Image> panelBG;
    Engine::Ref<ShineOnButtons> shineOnButtons;
    Engine::Ref<Engine::GameObject> missionCompleted;
    Engine::Ref<Engine::GameObject> datas;
    Engine::Ref<Engine::Text> missionDescriptionText;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> missionNumberText;
    Engine::Ref<Engine::Image> progressFillBar;
    std::string GreenHudBG;
    std::string normalHudBG;
    bool canInteract = true;
    // The missions tutorial's hook: run at the next handled tap, then cleared.
    std::function<void()> AfterTappingMissionFTUE;
    Engine::Ref<MissionHUD> missionHUD;

    void OnEnable() override;
    void UpdateUi();
    void ButtonClicked();
    // The entry shows its completed face.
    bool ShowsCompleted() const;
};

}  // namespace Game
