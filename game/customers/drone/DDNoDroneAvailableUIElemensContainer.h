#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/CopiedEmptySubscription.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// The status card while every drone is away: the time until the first one
// is back, and its skip for gems or a rewarded video, or a hire.
class DDNoDroneAvailableUIElemensContainer : public Engine::Component {
public:
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    Engine::Ref<Engine::Text> noDroneText;
    Engine::Ref<Engine::Button> gemsButton;
    std::int32_t gemsCost = 10;
    RewardAd showRewardAd;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void GemsSkipButtonPressed();
    void ADSkipButtonPressed();
    void OnAdAnswered(bool watched);
    // Ends the first drone's trip; nothing while no drone is out.
    void BringbackDrone();
    void HireDronesButtonClicked();
    void HandleGemsChange();

    // "1 Hour 0 Minute 5 Seconds", "2 Minutes 1 Second", "45 Seconds", ...;
    // "0 Seconds" below one second.
    static std::string TimeInWords(float seconds);

private:
    CopiedEmptySubscription gemsChanged_;
};

}  // namespace Game
