#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <vector>

namespace Game {

class HandAnimTarget;

// Outside the tutorials: points a hand at a food or drink machine whose
// button the player could press and has left alone for a while.
class MachineButtonHandManager : public Engine::Component {
public:
    static inline MachineButtonHandManager* Instance = nullptr;

    static constexpr float CheckEvery = 2.0f;
    static constexpr float ShowAfter = 7.0f;
    static constexpr float ShowFor = 8.0f;
    static constexpr std::int32_t FirstDrinkMachine = 7;

    Engine::Ref<HandAnimTarget> handAnimTargetFood;
    Engine::Ref<HandAnimTarget> handAnimTargetDrink;
    // The world points of the ten machine buttons by food type.
    std::vector<Engine::Ref<Engine::Transform>> machineButtonPoints;
    Engine::RoutineHandle foodTimerCoroutine;
    Engine::RoutineHandle drinkTimerCoroutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StopHandOnFoodMachine();
    void StopHandOnDrinkMachine();
    void ShowHandTapInWorld(HandAnimTarget& handAnimTarget, Engine::Transform& target, bool flipped,
                            Engine::Vector2 offset);

    // One 2-second check of both kinds.
    void CheckFoodMachines();
    void CheckDrinkMachines();

private:
    Engine::Routine CheckForever();
    Engine::Routine Hint(Engine::Ref<HandAnimTarget> hand, std::int32_t machine);
    // The first machine of [first, first + count) that wants its button pressed, or -1.
    std::int32_t FirstWaiting(std::int32_t first, std::int32_t count) const;
    void Check(Engine::Ref<HandAnimTarget>& hand, Engine::RoutineHandle& running, std::int32_t first,
               std::int32_t count);
    static void Hide(const Engine::Ref<HandAnimTarget>& hand);
};

}  // namespace Game
