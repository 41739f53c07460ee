/*
 * Hides the pieces of a base at start during the onboarding and later brings them back one by one.
 * BuildLayout starts the BuildUp routine, which pops the floors up from zero scale, then drops the
 * walls into place from above, and after a last wait runs OnLayoutBuildComplete.
 */
#include "game/core/layout/BuildBaseLayout.h"

#include "engine/core/Hooks.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void BuildBaseLayout::Start() {
    // The tutorial manager reads its flag when it wakes, so it holds here.
    const FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr || !ftue->inFTUE) return;
    for (const auto& piece : floors)
        if (piece) piece->SetActive(false);
    for (const auto& piece : walls)
        if (piece) piece->SetActive(false);
}

void BuildBaseLayout::BuildLayout() { StartRoutine(BuildUp()); }

Engine::Routine BuildBaseLayout::BuildUp() {
    for (const auto& ref : floors) {
        if (Engine::GameObject* piece = ref.Get()) {
            Engine::Transform& at = piece->transform();
            // Zeroed before the piece is switched on, so it does not show at full size first.
            at.SetLocalScale({0.0f, 0.0f, 0.0f});
            piece->SetActive(true);
            Engine::Tweens::DOScale(at, 1.0f, FloorPopSeconds).SetEase(Engine::Ease::OutBack);
        }
        // The wait sits outside the check, so an empty entry still takes up its gap. It does not
        // wait for the tween, so pops may overlap.
        co_await Engine::Seconds(PieceGapSeconds);
    }
    for (const auto& ref : walls) {
        if (Engine::GameObject* piece = ref.Get()) {
            Engine::Transform& at = piece->transform();
            Engine::Vector3 local = at.localPosition();
            // The resting height is saved before the wall is raised, because the drop must end
            // there: a wall at y 2 starts at 2 + WallRise and lands on 2.
            const float height = local.y;
            local.y += WallRise;
            at.SetLocalPosition(local);
            piece->SetActive(true);
            Engine::Tweens::DOLocalMoveY(at, height, WallDropSeconds);
        }
        co_await Engine::Seconds(PieceGapSeconds);
    }
    // The drops are not awaited, so this wait and the gap before it are what separate the last
    // wall's start from the completion call.
    co_await Engine::Seconds(FinishWaitSeconds);
    Engine::InvokeOnce(OnLayoutBuildComplete);
}

}  // namespace Game
