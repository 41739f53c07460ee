#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/upgrades/rv/BusController.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// A bus of customers: a few for a video, more for gems, drawn at each show.
class GetCustomersPopUp final : public RvPopup {
public:
    Engine::Ref<BusController> bus;
    Engine::Ref<Engine::Text> videoRewardText;
    Engine::Ref<Engine::Text> gemsRewardText;

    void OnEnable() override;
    void Update() override;
    std::string_view OfferName() const override { return "get_customers"; }
    std::int32_t VideoReward() const { return videoReward_; }
    std::int32_t GemsReward() const { return gemsReward_; }

protected:
    void Grant() override;
    bool GemsAffordable() const override;

private:
    bool BusDriving() const;
    std::int32_t videoReward_ = 0;
    std::int32_t gemsReward_ = 0;
};

}  // namespace Game
