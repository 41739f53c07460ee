#include "game/upgrades/rv/RVPulsate.h"

#include "engine/core/Transform.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"

namespace Game {

void RVPulsate::OnEnable() { StartRoutine(Pulse()); }

// Hidden mid-punch, it would keep that size and pulse around it next time.
void RVPulsate::OnDisable() {
    Engine::Tweens::Kill(transform());
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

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
