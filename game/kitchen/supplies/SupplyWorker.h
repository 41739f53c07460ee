/*
 * Declares a carrier's tuning values, scene references, carrying state and the methods of his
 * round trip. Picking up and dropping each appear twice: as a plain public method and as a private
 * routine that takes an item count, so the moves can be spread over several frames. The state
 * fields are shared by these methods, and a change to one of them can affect a routine that is
 * still under way.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Game {

// Forward declarations are enough here because both types are only named inside Ref; code that
// uses their members needs the full headers.
class FoodProductionMachine;
class FoodSupplyStack;

// A food machine's supply worker: takes one raw item from the stack beside
// the machine, carries it into a free place of the machine's storage, walks
// back and takes the next. With a full storage he waits at the machine for
// its next batch.
class SupplyWorker : public Engine::Component {
public:
    // Views over string literals, valid for the whole program, so they can be handed to
    // SetAnimation without making a string.
    static constexpr std::string_view IDLE = "Idle";
    static constexpr std::string_view WALK = "Walk";
    static constexpr std::string_view IDLE_WITH_SUPPLY = "IdleWithSupply";
    static constexpr std::string_view WALK_WITH_SUPPLY = "WalkWithSupply";
    static constexpr std::int32_t MAX_CAPACITY = 1;
    static constexpr std::int32_t HandItemsNeeded = 3;
    static constexpr float FirstWaitSeconds = 3.0f;
    static constexpr float SecondWaitSeconds = 1.0f;
    static constexpr float PickJumpPower = 1.2f;
    static constexpr float DropJumpPower = 0.8f;
    static constexpr float JumpSeconds = 0.3f;
    static constexpr float ItemStepSeconds = 0.15f;
    static constexpr float PauseSeconds = 1.5f;
    static constexpr float TurnSeconds = 0.15f;

    // --- scene values ---
    Engine::Ref<Engine::Transform> machineStoragePos;
    Engine::Ref<Engine::Animator> character_Anim;
    std::int32_t workerIndex = 0;
    float walkSpeed = 3.0f;
    Engine::Ref<FoodSupplyStack> foodSupplyStack;
    Engine::Ref<Engine::Transform> rawSupplyContainer;

    // --- state ---
    Engine::Vector3 supplyStackPos;
    bool isworking = false;
    bool isReachedToMachine = false;
    bool isDroppingSupply = false;
    float timeToReachDestination = 0.0f;
    std::int32_t currCapacity = 0;
    std::vector<Engine::Ref<Engine::GameObject>> rawSuppliesInHand;
    std::vector<Engine::Vector3> rawSupplyStartPos;
    Engine::Ref<FoodProductionMachine> thisWorkerMachine;
    std::int32_t capacityIndexBeforeDroppingSupply = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void PickupSupplyFromStack();
    void DropSupplyInMachineStorage(std::int32_t machineIndex);
    void GotoPickupSupply();
    void GoToDropSupply();
    void SetAnimation(std::string_view trigger);

private:
    // Returning Engine::Routine lets the body wait with co_await; fields and references read
    // before a wait may have changed after it.
    Engine::Routine StartUp();
    Engine::Routine PickSupplyOneByOne(std::int32_t count);
    Engine::Routine DropSupplyOneByOne(std::int32_t count);

    Engine::Subscription stackFilled_;
    Engine::Subscription produceStart_;
    bool ready_ = false;
};

}  // namespace Game
