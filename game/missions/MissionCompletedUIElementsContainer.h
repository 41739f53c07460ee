#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionCard.h"

#include <cstdint>
#include <functional>

namespace Engine {
class GameObject;
}

namespace Game {

// A completed mission's card: its reward and the three ways to claim it,
// once, three times after a rewarded video, or five times for gems.
class MissionCompletedUIElementsContainer : public MissionCard {
public:
    using RewardAd = std::function<void(std::function<void(bool)>)>;
    static constexpr std::int32_t FiveTimesCost = 20;
    static constexpr float ShrinkTime = 0.1f;

    Engine::Ref<Engine::Text> missionNameText;
    Engine::Ref<Engine::Text> missionNumberText;
    Engine::Ref<Engine::Text> cashRewardCountText;
    Engine::Ref<Engine::Text> gemsRewardCountText;
    Engine::Ref<Engine::Text> chefsHatRewardCountText;
    Engine::Ref<Engine::Text> claim2xCostText;
    Engine::Ref<Engine::Text> rewardValueText1x;
    Engine::Ref<Engine::Text> rewardValueText3x;
    Engine::Ref<Engine::Text> rewardValueText5x;
    Engine::Ref<Engine::Button> claim1xButton;
    // The five-times claim for gems (its name kept).
    Engine::Ref<Engine::Button> claim2xButton;
    Engine::Ref<Engine::Button> claim3xButton;
    Engine::Ref<Engine::GameObject> emptyHolder1;
    Engine::Ref<Engine::GameObject> emptyHolder2;
    std::int32_t costOfThisButton = FiveTimesCost;
    RewardAd showRewardAd;

    void Claim1xButtonClicked();
    void Claim2xButtonClicked();
    void Claim3xButtonClicked();
    // The video's answer; nothing when the card's row is gone or claimed.
    void OnVideoAnswered(bool watched);

    // c = cash multiplier x customers served at completion.
    static std::int64_t CashOf(const MissionProgress& row);

protected:
    void Fill(MissionProgress* row) override;

private:
    // The claim can start: a live row not yet held for its claim.
    MissionProgress* Claimable() const;
    void Multiply(MissionProgress& row, std::int32_t times);
    void PlayRewardEffects(const MissionProgress& row);
};

}  // namespace Game
