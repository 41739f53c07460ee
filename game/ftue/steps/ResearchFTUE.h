#pragma once
#include "engine/core/Ref.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <cstdint>
#include <string>

namespace Game {

class CanvasGroupDoFader;

// Leads the player into the research panel and through one machine research.
// Its start has already written its key.
class ResearchFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_research";
    static constexpr std::int64_t ChefsHatGift = 25;

    std::string researchText;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    // The panel has faded in: the gift, the text and the hand on the first row's research.
    void AfterOpeningMarketingPanel();
    void AfterResearch();

private:
    CanvasGroupDoFader* ResearchPanel() const;
};

}  // namespace Game
