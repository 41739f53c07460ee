#pragma once
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>

namespace Game {

class CanvasGroupDoFader;

// Leads the player into the managers panel and ends as it opens; no hire is
// asked. Its start has already written its key.
class ManagersFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_managers";
    static constexpr Engine::Vector2 BoxPosition{0.0f, 750.0f};

    std::string managerHireText;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;
    void TheEnd();

private:
    CanvasGroupDoFader* ManagersPanel() const;
};

}  // namespace Game
