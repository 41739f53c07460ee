/*
 * Gives tutorial steps their common tools: registration with the sequencer, the hand and mask, HUD
 * button lookup and closing the narrator box. The helpers fetch the singletons on each call; when
 * one is absent they do nothing or report failure, so a step can go on without its pointer.
 */
#include "game/ftue/steps/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"

#include <string>

namespace Game {

void TutorialStep::Start() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->RegisterFTUE(*this);
}

void TutorialStep::Missing(std::string_view what) {
    // One flag covers controls and world points alike, so after its first warning a step stays
    // silent about other targets.
    if (missingLogged_) return;
    missingLogged_ = true;
    Engine::Log::Warning("Tutorial: no " + std::string(what) + " to point at; the step waits for the player", name());
}

bool TutorialStep::PointAt(Engine::Button* control, bool flipped, Engine::Vector2 offset, bool highlight) {
    FTUEManager* ftue = FTUEManager::Instance();
    Engine::RectTransform* rect = control != nullptr ? control->GetComponent<Engine::RectTransform>() : nullptr;
    if (ftue == nullptr || rect == nullptr) {
        // A control without a RectTransform, or one asked for with no sequencer, is logged under
        // its own name; a null control has only the general word.
        Missing(control != nullptr ? control->name() : std::string("control"));
        return false;
    }
    if (highlight) ftue->ShowHighlightMaskPanel(*rect);
    ftue->ShowHandTapInUI(*rect, flipped, offset);
    return true;
}

bool TutorialStep::PointAtWorld(Engine::Transform* point, bool flipped, Engine::Vector2 offset) {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr || point == nullptr) {
        Missing("world point");
        return false;
    }
    ftue->ShowHandTapInWorld(*point, flipped, offset);
    return true;
}

void TutorialStep::HideHand() {
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->handAnimTarget) ftue->handAnimTarget->gameObject().SetActive(false);
}

Engine::Button* TutorialStep::HudButton(std::string_view name) {
    const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(name));
    // The name test refuses an index whose table entry is another button, so a name that is not in
    // the table cannot return the wrong one.
    if (registry == nullptr || index >= registry->hudButtons.size() || !registry->hudButtons[index] ||
        GlobalVariablesContainer::HudButtonNames[index] != name)
        return nullptr;
    return registry->hudButtons[index]->GetComponent<Engine::Button>();
}

namespace {

void ShowTutorialHudButton(std::string_view name) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
        registry->EnableGivenHUDButton(name);
        registry->FadeInOnScreenButtons();
    }
}

// The name is taken by value because the routine resumes 1 s later, when the text behind the
// caller's view may be gone.
Engine::Routine ShowTutorialHudButtonLater(std::string button) {
    co_await Engine::Seconds(1.0f);
    ShowTutorialHudButton(button);
}

}  // namespace

void TutorialStep::ShowHudButtonTwice(std::string_view name) {
    ShowTutorialHudButton(name);
    StartRoutine(ShowTutorialHudButtonLater(std::string(name)));
}

void TutorialStep::CloseBox() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, true, false);
}

}  // namespace Game
