#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvSideButton.h"

namespace Game {

// Cash worth a share of the offline earnings, or a few gems, for a video;
// the amount is fixed when the button shows.
class FreeCashOrGems final : public RvSideButton {
public:
    enum class RewardType : std::int32_t { Cash = 0, Gems = 1 };
    static constexpr float EarningSeconds = 300.0f;
    static constexpr float EarningDivisor = 10.0f;
    static constexpr double CashMultiplier = 3.0;
    static constexpr std::int32_t FewGems = 10;
    static constexpr std::int32_t ManyGems = 20;

    RewardType rewardType = RewardType::Cash;
    Engine::Ref<Engine::Text> rewardText;

    void OnEnable() override;
    std::string_view OfferName() const override {
        return rewardType == RewardType::Cash ? "cash_bundle" : "gems_bundle";
    }
    std::int32_t RewardCount() const { return rewardCount_; }

protected:
    void Grant() override;

private:
    std::int32_t rewardCount_ = 0;
};

}  // namespace Game
