#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionCard.h"

#include <cstdint>
#include <string>

namespace Game {

// A hidden mission's card: the time until it is revealed, and skipping the
// wait for gems.
class MissionNextUIElementsContainer : public MissionCard {
public:
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> gemsCostText;
    Engine::Ref<Engine::Button> skipButton;
    std::int32_t gemsCost = 3;

    void Update() override;
    void SkipButtonClicked();

    // "01:02:05", "02:05", or the seconds alone ("59"); a negative remainder
    // reads as negative seconds.
    static std::string FormatRemaining(float seconds);

protected:
    void Fill(MissionProgress* row) override;

private:
    void CheckTime(MissionProgress& row);
    void Reveal(MissionProgress& row);
    static float RevealTime();
};

}  // namespace Game
