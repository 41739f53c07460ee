#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace Game {

// The hand pointer over the machines' tap buttons. Here: the two stop calls
// the tap buttons make; the pointer's timers come with the tutorials.
class MachineButtonHandManager : public Engine::Component {
public:
    static inline MachineButtonHandManager* Instance = nullptr;

    Engine::Ref<Engine::GameObject> foodMachineHand;
    Engine::Ref<Engine::GameObject> drinkMachineHand;
    bool drinkHandTimerRunning = false;

    void Awake() override;
    void OnDestroy() override;

    void StopHandOnFoodMachine();
    void StopHandOnDrinkMachine();

    // The timers that show the hands; started by the tutorial side.
    Engine::RoutineHandle foodHandTimer;
    Engine::RoutineHandle drinkHandTimer;
};

}  // namespace Game
