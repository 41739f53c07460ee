#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionCard.h"

#include <cstdint>

namespace Game {

// An open mission's card: its progress, the way to it (the info buttons)
// and completing it at once for gems.
class MissionUncompleteUIElementsContainer : public MissionCard {
public:
    static constexpr std::int32_t CompleteNowCost = 20;

    Engine::Ref<Engine::Text> missionNameText;
    Engine::Ref<Engine::Text> missionNumberText;
    Engine::Ref<Engine::Text> cashRewardCountText;
    Engine::Ref<Engine::Text> gemsRewardCountText;
    Engine::Ref<Engine::Text> chefsHatRewardCountText;
    Engine::Ref<Engine::Text> completeNowGemsCostText;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> missionIcon;
    Engine::Ref<Engine::Image> progressFillBar;
    Engine::Ref<Engine::Button> completeNowButton;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<Engine::Button> fullPanelInfoButton;
    std::int32_t costOfThisButton = CompleteNowCost;

    void CompleteNowButtonClicked();
    void InfoButtonClicked();

protected:
    void Fill(MissionProgress* row) override;
};

}  // namespace Game
