#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodSupplies.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// The cooldown after a purchase on the supply panel: elapsed time since the
// saved purchase time, counted on while it is shown; skipped for gems or a
// rewarded video. When it runs out the offers return.
class SuppliesManagementTimerUIElementsContainer : public Engine::Component {
public:
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Image> progressFillBar;
    Engine::Ref<Engine::Button> gemsButton;
    Engine::Ref<Engine::Button> adButton;
    std::int32_t gemsCost = 3;
    RewardAd showRewardAd;
    // The record shown, by its place in the saved list; -1 for none.
    std::int32_t supplyIndex = -1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateUIElements(std::int32_t index) { supplyIndex = index; }
    // A frame of the cooldown: the time on, the bar and text, the time-up check.
    void HandleTimerUIs();
    void ShowTime();
    // "01:02:05", "01:30", or plain seconds ("59", "7").
    static std::string FormatTime(double seconds);
    void CheckIfTimeIsUp();
    // Seconds since the purchase, within 0 and the cooldown.
    double TimeDifference();
    void RefreshTimer();
    void Resupply();
    void SkipTimeWithGems();
    void SkipTimeWithAD();
    void OnAdSuccessfull(bool watched);
    void ManageGemsButtonActive();
    void EnableWaitTimeSkipButtons(bool state);

private:
    FoodSupplies* Record() const;

    Engine::Subscription gemsChanged_;
    bool warnedUnreadable_ = false;
};

}  // namespace Game
