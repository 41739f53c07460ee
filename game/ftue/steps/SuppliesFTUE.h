#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// Armed by the sequencer, shown when the first raw-supply stack runs empty:
// it teaches buying supplies through the stack's label and the supply panel.
class SuppliesFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_supply_finished";
    static constexpr double CashGift = 800.0;

    std::string noSupplies;
    // World hand points by stack index: where a tap opens the panel.
    std::vector<Engine::Ref<Engine::Transform>> machinesHands;
    Engine::Ref<Engine::GameObject> hudButtonsCanvas;
    std::int32_t supplyStackIndex = 0;
    FeatureTutorialFrame frame;

    void Start() override;
    // Arms the tutorial: the next empty stack starts it.
    void Execute() override;

    void StackRanEmpty(std::int32_t index);
    void StartSupplyTutorial();
    void AfterReadingText();
    void AfterOpeningPanel();
    void AfterPurchasing();
    void AfterClosingPanel();
    bool Armed() const { return stackEmpty_.Connected(); }

private:
    Engine::Transform* HandPoint(std::int32_t index) const;

    Engine::Subscription stackEmpty_;
    Engine::Subscription closeClicked_;
};

}  // namespace Game
