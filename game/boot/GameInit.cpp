/*
 * Boots the game in a coroutine while LateUpdate moves the loading bar. The two meet only in
 * asyncOperation: once GameStart sets it, the bar stops creeping and follows the load.
 */
#include "game/boot/GameInit.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/analytics/TarvikSDKVersion.h"

namespace Game {

void GameInit::Start() { StartRoutine(Boot()); }

void GameInit::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Engine::Routine GameInit::Boot() {
    co_await Engine::NextFrame();
    instance = this;
    co_await Engine::Frames(5);
    co_await Engine::Seconds(1.0f);
    GameStart();
}

void GameInit::GameStart() {
    // The operation is kept, so a second call, for instance through InitGame, cannot start the
    // scene load twice.
    if (asyncOperation) return;
    asyncOperation = world().LoadSceneAsync(RestaurantBuildIndex);
}

void GameInit::LateUpdate() {
    if (!progressSlider) return;
    const float previous = progressSlider->fillAmount();
    float fill = previous;
    if (!asyncOperation) {
        fill = std::min(fillBeforeLoad, previous + fillPerSecondBeforeLoad * world().time().unscaledDeltaTime());
    } else {
        // The load's progress is squeezed into what is left of the bar: with fillBeforeLoad 0.3
        // and progress 0.5 this gives 0.3 + 0.7 * 0.5 = 0.65.
        fill = asyncOperation->isDone() ? 1.0f : fillBeforeLoad + (1.0f - fillBeforeLoad) * asyncOperation->progress();
    }
    // Never backwards.
    fill = std::max(previous, std::clamp(fill, 0.0f, 1.0f));
    if (fill != previous) progressSlider->SetFillAmount(fill);
}

void GameInit::ClearAll() {
    Engine::Prefs& prefs = world().prefs();
    prefs.DeleteAll();
    prefs.Save();
}

void GameInit::VersionText() {
    Engine::Log::Info(std::string("Tarvik SDK Verison : ") + Tarvik::Games::TarvikSDKVersion::Version, name());
}

}  // namespace Game
