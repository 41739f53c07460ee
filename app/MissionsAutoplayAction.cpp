#include "app/MissionsAutoplayAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenDump.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionHudUi.h"
#include "game/missions/MissionsUIManager.h"

namespace App {

namespace {

// A press as a player makes it: the button on screen, uncovered and interactable.
bool MissionsPress(Engine::World& world, const Engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const std::string id = Engine::ScreenDump::IdOf(button->gameObject());
    return Engine::ScreenDump::Find(world, id) != nullptr && Engine::ScreenDump::Press(world, id);
}

}  // namespace

bool MissionsAutoplayAction::PanelOpen() {
    const Game::MissionsUIManager* panel = Game::MissionsUIManager::Instance();
    return panel != nullptr && panel->IsOpen();
}

Engine::Button* MissionsAutoplayAction::StripClaimButton() {
    const Game::MissionsUIManager* panel = Game::MissionsUIManager::Instance();
    const Game::MissionHUD* strip = panel != nullptr ? panel->missionHUD.Get() : nullptr;
    if (strip == nullptr || strip->missionHudUis.empty() || !strip->missionHudUis.front()) return nullptr;
    // Only a strip the player can see.
    if (strip->thisGroup && strip->thisGroup->alpha() < 0.5f) return nullptr;
    Game::MissionHudUi* entry = strip->missionHudUis.front().Get();
    return entry->ShowsCompleted() ? entry->GetComponent<Engine::Button>() : nullptr;
}

bool MissionsAutoplayAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + WatchSeconds;
        if (busy_(world) || PanelOpen() || !MissionsPress(world, StripClaimButton())) return false;
        step_ = Step::Claim;
        steps_ = 0;
        next_ = now + ClaimSeconds;
        return true;
    case Step::Claim:
        next_ = now + ClaimSeconds;
        return Claim(world);
    case Step::Close:
        next_ = now + ClaimSeconds;
        return Close(world);
    }
    return false;
}

bool MissionsAutoplayAction::Claim(Engine::World& world) {
    const Game::MissionsUIManager* panel = Game::MissionsUIManager::Instance();
    if (panel == nullptr || !panel->IsOpen() || ++steps_ > MaxPanelSteps) {
        step_ = Step::Watch;
        return false;
    }
    for (const Engine::Ref<Engine::GameObject>& card : panel->instantiatedUIs) {
        const auto* completed = card ? card->GetComponent<Game::MissionCompletedUIElementsContainer>() : nullptr;
        if (completed != nullptr && MissionsPress(world, completed->claim1xButton.Get())) return true;
    }
    step_ = Step::Close;
    return Close(world);
}

bool MissionsAutoplayAction::Close(Engine::World& world) {
    const Game::MissionsUIManager* panel = Game::MissionsUIManager::Instance();
    const double now = world.time().time();
    if (panel == nullptr || !panel->IsOpen() || ++steps_ > MaxPanelSteps) {
        step_ = Step::Watch;
        next_ = now + WatchSeconds;
        return false;
    }
    // Covered for a moment (a rising reward text): tried again at the next step.
    if (!MissionsPress(world, panel->closeButton.Get())) return false;
    step_ = Step::Watch;
    next_ = now + WatchSeconds;
    return true;
}

}  // namespace App
