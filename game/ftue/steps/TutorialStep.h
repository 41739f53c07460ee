#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/ftue/IFTUE.h"

#include <string_view>

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Game {

// What every built tutorial step shares: its scene index, the sequencer's
// trigger mark, the registration at the scene's start and the hand and mask
// calls by control.
class TutorialStep : public Engine::Component, public IFTUE {
public:
    int ftueIndex = 0;
    bool ftueTriggerred = false;

    void Start() override;

    int GetFTUEIndex() const override { return ftueIndex; }
    bool FtueTriggerred() const override { return ftueTriggerred; }
    void SetFtueTriggerred(bool triggered) override { ftueTriggerred = triggered; }

protected:
    // The sequencer's hand on a screen control / a world point; false (logged
    // once per step) when there is no control or no sequencer.
    bool PointAt(Engine::Button* control, bool flipped, Engine::Vector2 offset, bool highlight = false);
    bool PointAtWorld(Engine::Transform* point, bool flipped, Engine::Vector2 offset);
    static void HideHand();
    // A HUD button by its name in the registry's table, or null.
    static Engine::Button* HudButton(std::string_view name);
    // Shows the HUD button and fades the on-screen buttons in: at once and
    // again 1 s later, so a fade the frame started cannot hide it.
    void ShowHudButtonTwice(std::string_view name);
    static void CloseBox();
    void Missing(std::string_view what);

private:
    bool missingLogged_ = false;
};

}  // namespace Game
