/*
 * Creates the runners that carry food from the machines to the conveyor, and the queue in which
 * they wait to put it down. Build makes the manager first and looks up its drop-off slot, since
 * BuildQueue needs that slot to turn the front of the queue. BuildRunner then makes one inactive
 * runner for each usable machine in the data and links runner and machine both ways. The manager's
 * lists of slots and runners keep the order of the data.
 */
#include "game/scene/RunnersSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/fx/Material.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Describes the queue and one common look for all runners; the list of machines decides how many
// are built.
struct RunnersSection {
    Engine::AnimatorController animator;
    // The registry name of the conveyor slot the runners put their items on.
    std::string dropOffSlot;
    // World positions, front first; each slot faces the one ahead (the front
    // one the drop-off slot).
    std::vector<std::vector<float>> queueSlots;
    // Local to the runner, bottom first.
    std::vector<std::vector<float>> handPositions;
    // The food machines that have a runner.
    std::vector<std::int32_t> machines;
    // Used only if it has exactly three numbers; otherwise BuildRunner takes 0.8 by 1.8 by 0.8.
    std::vector<float> size;
    float stoppingDistance = 0.0f;
    ENGINE_FIELDS(RunnersSection, animator, dropOffSlot, queueSlots, handPositions, machines, size, stoppingDistance)
};

// Only the runners' part of the kitchen section.
struct KitchenRunners {
    RunnersSection runners;
    ENGINE_FIELDS(KitchenRunners, runners)
};

using SceneBuild::V;

using SceneBuild::Child;

// The first pass creates and places the slots, the second turns them. The manager must come in
// with an empty slot list, so that its indices match those in the data. The drop-off may be null.
void BuildQueue(GameObject& root, const RunnersSection& data, const Engine::Transform* dropOff,
                ProductionWorkersManager& manager) {
    for (std::size_t i = 0; i < data.queueSlots.size(); ++i) {
        GameObject& object = Child(root, "RunnerQueueSlot" + std::to_string(i));
        object.transform().SetPosition(V(data.queueSlots[i]));
        auto& slot = object.AddComponent<QueueArrowSlot>();
        // Only slot 0, the front of the queue, is marked as the final one.
        slot.finalSeatSlot = i == 0;
        manager.queueArrowSlots.emplace_back(slot);
    }
    // Each slot looks at the one ahead, the front one at the drop-off.
    for (std::size_t i = 0; i < manager.queueArrowSlots.size(); ++i) {
        Engine::Transform& self = manager.queueArrowSlots[i]->transform();
        // With three slots, slot 2 looks at slot 1, slot 1 at slot 0, and slot 0 at the drop-off.
        // So only the front slot can have nothing ahead; it then keeps its rotation.
        const Engine::Transform* ahead = i > 0 ? &manager.queueArrowSlots[i - 1]->transform() : dropOff;
        if (!ahead) continue;
        Vector3 at = ahead->position();
        // Takes the slot's own height for the target, so the slot turns sideways but does not tilt
        // up or down.
        at.y = self.position().y;
        // Two spots at the same place give no direction to look in. This also happens with a
        // target straight above: (1, 3, 2) seen from (1, 0, 2) is levelled to the same point.
        if (Vector3::Distance(at, self.position()) > 0.0f) self.LookAt(at);
    }
}

// The machine's type goes into the object's name, so runners can be told apart in the scene.
ProductionWorkerMover& BuildRunner(GameObject& root, const RunnersSection& data, FoodProductionMachine& machine) {
    GameObject& object = Child(root, "Runner" + std::to_string(static_cast<int>(machine.foodMachineType)));
    object.SetActive(false);  // shown when its machine is enabled
    const Vector3 size = data.size.size() == 3 ? V(data.size) : Vector3{0.8f, 1.8f, 0.8f};
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    // The renderer gets the same box as the collider, so what is drawn and what can be hit cover
    // the same space.
    object.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>("FoodRunner")})
        .SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
    auto& agent = object.AddComponent<Engine::NavAgent>();
    agent.SetStoppingDistance(data.stoppingDistance);
    // One animator is shared by the sleep, idle and mover components, so it is created before
    // them.
    auto& animator = object.AddComponent<Engine::Animator>(data.animator);
    auto& sleep = object.AddComponent<CharacterSleepManager>();
    sleep.workerType = CharacterSleepManager::WorkerType::productionWorker;
    sleep.animator = animator;
    sleep.sleepingEffect = SceneBuild::SleepingEffect(object, size.y + 0.3f);
    auto& idle = object.AddComponent<CharactersIdleAnimationManager>();
    idle.animator = animator;

    auto& runner = object.AddComponent<ProductionWorkerMover>();
    runner.foodProductionMachine = machine;
    runner.navMeshAgent = agent;
    runner.animator = animator;
    runner.characterSleepManager = sleep;
    runner.charactersIdleAnimationManager = idle;
    // The hand spots are children of the runner, so carried items placed there move with him.
    // Their order in the list is the stacking order.
    for (std::size_t k = 0; k < data.handPositions.size(); ++k)
        runner.foodStackPositions.emplace_back(Child(object, "Hand" + std::to_string(k), V(data.handPositions[k])).transform());
    auto& upgrade = Child(object, "UpgradeEffect").AddComponent<Engine::ParticleSystem>(
        Engine::ParticleSettings{1.0f, false, 1.0f, 0.0f, 20});
    // Keeps the effect from starting by itself when the runner is switched on; it has to be played
    // on purpose.
    upgrade.SetPlayOnAwake(false);
    runner.upgradeEffect = upgrade;
    // The machine gets the runner's object, not the mover, which lets it activate the runner that
    // starts hidden.
    machine.productionWorkerMoverOfThisMachine = object;
    return runner;
}

}  // namespace

// Must run after the conveyor and the kitchen machines exist, because it looks both up in the
// world. Missing belts or machines only reduce the result; missing queue slots stop the build.
void RunnersSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    KitchenRunners kitchen;
    if (!file.ReadSection("kitchen", kitchen)) return;
    const RunnersSection& data = kitchen.runners;
    if (data.queueSlots.empty()) {
        Engine::Log::Error("Scene data: kitchen has no runners section (no queue slots); no food runners built");
        return;
    }
    Engine::World& world = scene.world();

    GameObject& root = scene.CreateGameObject("FoodRunners");
    auto& manager = root.AddComponent<ProductionWorkersManager>();
    const auto* belt = world.FindObjectOfType<ConveyorSlotRegistry>(true);
    // A missing registry and an unknown slot name both end as null here. The runners are still
    // built, but the manager has no delivery slot and the front of the queue is not turned.
    if (ArrowSlotInConveyorBelt* dropOff = belt ? belt->Slot(data.dropOffSlot) : nullptr)
        manager.foodDeliverySlot = *dropOff;
    else
        Engine::Log::Warning("Food runners: no conveyor slot \"" + data.dropOffSlot +
                             "\" to put items on; runners will wait at the front");
    BuildQueue(root, data, manager.foodDeliverySlot ? &manager.foodDeliverySlot->transform() : nullptr, manager);
    if (data.handPositions.empty()) Engine::Log::Warning("Food runners: no hand positions; each carries one item");

    auto* registry = world.FindObjectOfType<FoodProductionManager>(true);
    for (std::int32_t type : data.machines) {
        // The type is used as an index into the registry. The test for a negative number comes
        // before the cast, because -1 as an unsigned size would be a huge value. With 10 machines,
        // types 0 to 9 pass.
        FoodProductionMachine* machine =
            registry && type >= 0 && static_cast<std::size_t>(type) < registry->allMachines.size()
                ? registry->allMachines[static_cast<std::size_t>(type)].Get()
                : nullptr;
        // Drink machines are refused like missing ones; the loop goes on, so one bad entry does
        // not cost the others their runners.
        if (!machine || machine->isDrinkMachine) {
            Engine::Log::Warning("Food runners: no food machine of type " + std::to_string(type) + "; no runner");
            continue;
        }
        // List a type only once: a repeated entry would build a second runner, and the machine
        // would keep only the later one.
        ProductionWorkerMover& runner = BuildRunner(root, data, *machine);
        // Both lists start out with the same runners in the same order.
        manager.productionWorkerMovers.emplace_back(runner);
        manager.allProductionWorkerMovers.emplace_back(runner);
    }
}

}  // namespace Game
