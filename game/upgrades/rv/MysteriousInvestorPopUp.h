#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Cash worth the food produced so far, computed at each show.
class MysteriousInvestorPopUp final : public RvPopup {
public:
    static constexpr std::int64_t MinReward = 10;

    std::int64_t rewardCostMultiplier = 25;
    // The video's reward label first: "AD Not Available!" rises from it.
    std::vector<Engine::Ref<Engine::Text>> rewardTexts;

    void OnEnable() override;
    std::string_view OfferName() const override { return "mysterious_investor"; }
    std::int64_t Reward() const { return reward_; }
    // In 64 bits: a 32-bit product wraps above about 86 million items.
    static std::int64_t RewardFor(std::int64_t foodProduced, std::int64_t multiplier);

protected:
    void Grant() override;
    Engine::Vector3 NoticePosition() const override;

private:
    std::int64_t reward_ = MinReward;
};

}  // namespace Game
