#include "game/upgrades/rv/RVPulsate.h"

#include "engine/core/Transform.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"

namespace Game {

void RVPulsate::OnEnable() { StartRoutine(Pulse()); }

void RVPulsate::OnDisable() { Engine::Tweens::Kill(transform()); }

Engine::Routine RVPulsate::Pulse() {
    for (;;) {
        co_await Engine::Seconds(PauseSeconds);
        Engine::Tweens::DOPunchScale(transform(), {Punch, Punch, Punch}, PunchSeconds, PunchVibrato, PunchElasticity);
        co_await Engine::Seconds(PunchSeconds);
        Engine::Tweens::DOScale(transform(), 1.0f, SettleSeconds);
        co_await Engine::Seconds(SettleSeconds);
    }
}

}  // namespace Game
