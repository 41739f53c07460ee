#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Game {

class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// The status card while a loaded save waits for the next set of offers:
// counts the minute from the wait's start, then a new set comes; a rewarded
// video skips the wait.
class DDNextOrderInUIElementsContainer : public Engine::Component {
public:
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    static constexpr float WaitSeconds = 60.0f;

    Engine::Ref<Engine::Text> nextOrderInText;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<Engine::Button> skipButton;
    RewardAd showRewardAd;

    void OnEnable() override;
    void Update() override;

    void TimeIsUp();
    void SkipButtonClicked();
    void OnAdAnswered(bool watched);

    // "hh:mm:ss" with hours, "mm:ss" with minutes, else whole seconds.
    static std::string RemainingText(float seconds);

private:
    float& Elapsed();
    void ShowRemaining();

    float elapsedFallback_ = 0.0f;
    bool over_ = false;
};

}  // namespace Game
