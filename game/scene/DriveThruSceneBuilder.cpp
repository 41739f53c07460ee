/*
 * Builds the drive-thru from its scene section: the lane with its queue slots, the car templates
 * and their spawner, the window worker, and the order bubble with its panel. Build checks the
 * data, then looks up the DriveThruManager and links the new parts to it, so the manager must be
 * in the world first. The packing area must be there too, as it is given the spawner object. The
 * lane and template helpers get the spawner by reference and fill it in as they go. A missing
 * manager stops the build, while a missing packing area or end slot only warns.
 */
#include "game/scene/DriveThruSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customers/CarModel.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/customers/WheelRotator.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/CarQueueSlot.h"
#include "game/customers/drivethru/CarsQueueManager.h"
#include "game/customers/drivethru/DriveThruCarSpawner.h"
#include "game/customers/drivethru/DriveThruDeliveryWorker.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/scene/OrderBubbleBuilder.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using SceneBuild::Child;
using SceneBuild::V;

// One place on the lane for a waiting car. splinePointValue says where along the spline it lies,
// and finalSlot marks the one at the window, which comes first in the list.
struct DriveThruSlotData {
    float splinePointValue = 0.0f;
    bool finalSlot = false;
    ENGINE_FIELDS(DriveThruSlotData, splinePointValue, finalSlot)
};

// One car body. Each entry of wheels is a position that gets its own wheel, and the wheels of a
// body share wheelSize and wheelSpeed.
struct DriveThruBodyData {
    std::string name;
    std::vector<float> size;
    std::vector<float> color;
    std::vector<std::vector<float>> wheels;
    std::vector<float> wheelSize;
    float wheelSpeed = 360.0f;
    ENGINE_FIELDS(DriveThruBodyData, name, size, color, wheels, wheelSize, wheelSpeed)
};

struct DriveThruCarData {
    std::vector<DriveThruBodyData> bodies;
    ENGINE_FIELDS(DriveThruCarData, bodies)
};

struct DriveThruPointData {
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(DriveThruPointData, position, yaw)
};

// The three points become objects under the drive-thru root, so they stay put while the worker
// walks. hand is different: it becomes a child of the worker and moves along.
struct DriveThruWorkerData {
    DriveThruPointData pickUpPoint;
    DriveThruPointData dropPoint;
    DriveThruPointData deliveryPoint;
    std::vector<float> hand;
    std::vector<float> size;
    std::vector<float> color;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    Engine::AnimatorController animator;
    ENGINE_FIELDS(DriveThruWorkerData, pickUpPoint, dropPoint, deliveryPoint, hand, size, color, speed, acceleration,
                  stoppingDistance, animator)
};

// slots run from the window back towards the entry, and CheckDriveThruData holds the data to that.
// The window counter is optional: it is built only when windowSize has exactly three numbers.
struct DriveThruSection {
    std::vector<std::vector<float>> lane;
    float laneWidth = 3.0f;
    std::vector<float> laneColor;
    DriveThruPointData spawnPoint;
    float spawnTimeOut = 0.0f;
    std::vector<DriveThruSlotData> slots;
    DriveThruCarData car;
    DriveThruWorkerData worker;
    OrderBubbleData bubble;
    DriveThruPointData effectTransform;
    std::vector<float> windowSize;
    std::vector<float> windowColor;
    ENGINE_FIELDS(DriveThruSection, lane, laneWidth, laneColor, spawnPoint, spawnTimeOut, slots, car, worker, bubble,
                  effectTransform, windowSize, windowColor)
};

// Gives an object a renderer with local bounds of the given size around centre. A colour of three
// numbers gets alpha 1, one of four brings its own, and any other count leaves the material's
// colour alone. The material is new on each call, so tinting one object does not tint another.
void DriveThruLook(GameObject& object, const char* material, Vector3 size, const std::vector<float>& color,
                   Vector3 centre = {}) {
    auto look = std::make_shared<Engine::Material>(material);
    if (color.size() == 3 || color.size() == 4)
        look->SetColorMain({color[0], color[1], color[2], color.size() == 4 ? color[3] : 1.0f});
    object.AddComponent<Engine::Renderer>(std::vector{look}).SetLocalBounds(centre, size);
}

GameObject& DriveThruPoint(GameObject& parent, const std::string& name, const DriveThruPointData& data) {
    GameObject& point = Child(parent, name);
    point.transform().SetPosition(V(data.position));
    point.transform().SetRotation(Engine::Quaternion::Euler(0.0f, data.yaw, 0.0f));
    return point;
}

// Logs the first rule that the data breaks and returns false. Build calls this before it makes any
// object, so refused data leaves nothing half built.
bool CheckDriveThruData(const DriveThruSection& data) {
    const auto fail = [](const std::string& why) {
        Engine::Log::Error("Scene data: driveThru " + why + "; no drive-thru built");
        return false;
    };
    if (data.lane.size() < 2) return fail("needs a lane of two points or more");
    // The entry slot is addressed by a fixed index, so the list must reach at least that far.
    if (data.slots.size() <= CarsQueueManager::EntrySlotIndex) return fail("needs six slots or more");
    if (!data.slots.front().finalSlot) return fail("needs the window slot first (finalSlot)");
    // Values must fall strictly from slot to slot: 0.9, 0.7, 0.5 passes, while 0.9, 0.7, 0.7 fails
    // at the third. Slot 0, the window, is therefore the furthest along the lane.
    for (std::size_t i = 1; i < data.slots.size(); ++i)
        if (data.slots[i].finalSlot || data.slots[i].splinePointValue >= data.slots[i - 1].splinePointValue)
            return fail("slots must fall away from the window, only the first one finalSlot");
    if (data.car.bodies.size() < 2) return fail("needs two car bodies or more");
    return true;
}

// Car bodies and the car under an inactive holder, so they never wake.
void BuildDriveThruCarTemplates(GameObject& holder, const DriveThruSection& data, DriveThruCarSpawner& spawner) {
    // The car itself gets no look. It carries the spline follower and the mover, and the bodies
    // are separate templates listed in the mover's carPrefabs.
    GameObject& car = Child(holder, "DriveThruCar");
    car.AddComponent<Engine::SplineFollower>().SetLookAt(Engine::SplineFollower::LookAt::Forward);
    auto& mover = car.AddComponent<CarMover>();
    for (std::size_t b = 0; b < data.car.bodies.size(); ++b) {
        const DriveThruBodyData& body = data.car.bodies[b];
        GameObject& model = Child(holder, body.name.empty() ? "CarBody" + std::to_string(b) : body.name);
        auto& carModel = model.AddComponent<CarModel>();
        // The body is a child of its own, so that tilting carBody leaves the wheels, which hang on
        // the model, where they are.
        GameObject& tilted = Child(model, "Body");
        const Vector3 size = V(body.size, {1.8f, 1.2f, 3.6f});
        // Raises the body so that its underside is 0.3 above the model's origin: a height of 1.2
        // puts the centre at 0.9 and the span from 0.3 to 1.5.
        DriveThruLook(tilted, "DriveThruCar", size, body.color, {0.0f, size.y * 0.5f + 0.3f, 0.0f});
        carModel.carBody = tilted.transform();
        for (std::size_t w = 0; w < body.wheels.size(); ++w) {
            GameObject& wheel = Child(model, "Wheel" + std::to_string(w), V(body.wheels[w]));
            DriveThruLook(wheel, "CarWheel", V(body.wheelSize, {0.3f, 0.6f, 0.6f}), {0.1f, 0.1f, 0.1f});
            auto& rotator = wheel.AddComponent<WheelRotator>();
            rotator.rotateSpeed = body.wheelSpeed;
            rotator.rotateDirection = Vector3::right();
            // Wheels start out still. The model keeps the rotators in a list, through which they
            // can be switched on later.
            rotator.SetEnabled(false);
            carModel.wheelRotators.emplace_back(rotator);
        }
        mover.carPrefabs.emplace_back(model);
    }
    spawner.carPrefab = car;
}

// Makes the spline, the road along it and the queue slots, giving the spline to the spawner and
// the slots to the queue. Slots are added in file order, so the queue's slot 0 is the window.
void BuildDriveThruLane(GameObject& root, const DriveThruSection& data, DriveThruCarSpawner& spawner, CarsQueueManager& queue) {
    std::vector<Vector3> points;
    for (const auto& point : data.lane) points.push_back(V(point));
    GameObject& lane = Child(root, "Lane");
    auto& path = lane.AddComponent<Engine::SplinePath>(points, false);
    spawner.driveThruSplinePath = path;
    // One flat strip of road per leg of the lane.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 from = points[i];
        const Vector3 to = points[i + 1];
        // The width is added on both axes, so a strip runs half a lane width past each end and two
        // legs overlap where they meet. A leg from (0, 0, 0) to (10, 0, 0) with width 3 gives a
        // strip 13 long and 3 wide, from x = -1.5 to 11.5.
        const Vector3 size{std::abs(to.x - from.x) + data.laneWidth, 0.05f, std::abs(to.z - from.z) + data.laneWidth};
        GameObject& strip = Child(lane, "Road" + std::to_string(i));
        strip.transform().SetPosition((from + to) * 0.5f);
        DriveThruLook(strip, "DriveThruRoad", size, data.laneColor);
    }
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        GameObject& object = Child(lane, "CarQueueSlot" + std::to_string(i));
        // Position and slot value come from the same number, so the object stands at the spot on
        // the spline that the slot refers to.
        object.transform().SetPosition(path.EvaluatePosition(data.slots[i].splinePointValue));
        auto& slot = object.AddComponent<CarQueueSlot>();
        slot.splinePointValue = data.slots[i].splinePointValue;
        slot.finalSlot = data.slots[i].finalSlot;
        queue.carQueueSlots.emplace_back(slot);
    }
}

// Puts the worker together and links its parts. endSlot may be null: the worker is still built,
// with its conveyor slot left unset.
void BuildWindowWorker(GameObject& root, const DriveThruWorkerData& data, ArrowSlotInConveyorBelt* endSlot) {
    GameObject& object = Child(root, "DriveThruDeliveryWorker");
    const Vector3 size = V(data.size, {0.8f, 1.8f, 0.8f});
    DriveThruLook(object, "DriveThruWorker", size, data.color, {0.0f, size.y * 0.5f, 0.0f});
    auto& agent = object.AddComponent<Engine::NavAgent>();
    agent.SetSpeed(data.speed);
    agent.SetAcceleration(data.acceleration);
    agent.SetStoppingDistance(data.stoppingDistance);
    auto& animator = object.AddComponent<Engine::Animator>(data.animator);
    auto& idle = object.AddComponent<CharactersIdleAnimationManager>();
    // The idle manager and the worker share one animator, so both act on the same figure.
    idle.animator = animator;
    auto& worker = object.AddComponent<DriveThruDeliveryWorker>();
    worker.foodPickUpPoint = DriveThruPoint(root, "FoodPickUpPoint", data.pickUpPoint).transform();
    worker.foodDropPoint = DriveThruPoint(root, "FoodDropPoint", data.dropPoint).transform();
    worker.deliveryPoint = DriveThruPoint(root, "DeliveryPoint", data.deliveryPoint).transform();
    worker.foodPositionInHand = Child(object, "Hand", V(data.hand, {0.0f, 1.1f, 0.4f})).transform();
    worker.navMeshAgent = agent;
    worker.animator = animator;
    worker.charactersIdleAnimationManager = idle;
    if (endSlot != nullptr) worker.finalArrowSlotInConveyorBelt = *endSlot;
    // Until the scene starts, stand where the worker waits.
    object.transform().SetPosition(V(data.pickUpPoint.position));
}

}  // namespace

void DriveThruSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    DriveThruSection data;
    // The read comes first in the test, so the check only sees data that was really loaded.
    if (!file.ReadSection("driveThru", data) || !CheckDriveThruData(data)) return;
    Engine::World& world = scene.world();
    DriveThruManager* manager = world.FindObjectOfType<DriveThruManager>(true);
    if (manager == nullptr) {
        Engine::Log::Error("Drive-thru: no drive-thru manager (the conveyor builds it); no drive-thru built");
        return;
    }

    GameObject& root = scene.CreateGameObject("DriveThru");
    GameObject& holder = Child(root, "Templates", {}, false);
    GameObject& lanes = Child(root, "DriveThruLane");
    // The queue and the spawner must exist before the lane is built, since BuildDriveThruLane
    // fills both.
    auto& queue = lanes.AddComponent<CarsQueueManager>();
    // Shown by the packing area once the drive-thru is bought.
    GameObject& spawnerObject = Child(root, "DriveThruCarSpawner", {}, false);
    auto& spawner = spawnerObject.AddComponent<DriveThruCarSpawner>();
    spawner.spawnTimeOut = data.spawnTimeOut;
    spawner.carSpawnPoint = DriveThruPoint(root, "CarSpawnPoint", data.spawnPoint).transform();
    spawner.carsQueueManager = queue;
    // The spawner's object stays inactive through these calls, so it is not running while its path
    // and car prefab are still being set.
    BuildDriveThruLane(lanes, data, spawner, queue);
    BuildDriveThruCarTemplates(holder, data, spawner);
    // The packing area gets the object and not the component, since it is the object that has to
    // be switched on.
    if (PackingAreaDataManager* area = world.FindObjectOfType<PackingAreaDataManager>(true))
        area->driveThruCarSpawner = spawnerObject;
    else
        Engine::Log::Warning("Drive-thru: no packing area to open the lane; no car will come");

    // Fetched before the worker is built, because the worker takes food from this last slot of the
    // drive-thru line.
    ArrowSlotInConveyorBelt* endSlot = manager->lastDrivethruDeliverySlot.Get();
    if (endSlot == nullptr) Engine::Log::Warning("Drive-thru: no end slot of the drive-thru line; the worker has nothing to take");
    BuildWindowWorker(root, data.worker, endSlot);
    if (data.windowSize.size() == 3) {
        // A counter under the point where handed items land.
        GameObject& window = DriveThruPoint(root, "Window", data.worker.deliveryPoint);
        // The centre lies half the height below the point, which puts the counter's top level with
        // it: a height of 1 spans from -1 to 0.
        const Vector3 size = V(data.windowSize);
        DriveThruLook(window, "DriveThruWindow", size, data.windowColor, {0.0f, -size.y * 0.5f, 0.0f});
    }

    GameObject& effect = DriveThruPoint(root, "UpgradeEffectPoint", data.effectTransform);
    manager->effectTransform = effect.transform();
    // Built ahead of the order panel, which keeps a reference to it.
    CustomerOrderUIManager& bubble = OrderBubbleBuilder::Build(root, holder, data.bubble, "WindowOrderCanvas", "WindowOrderLine");
    // The panel is built by the Orders builder; it finds the bubble here.
    GameObject& panelObject = Child(root, "DriveThruOrderPanel");
    auto& panel = panelObject.AddComponent<DriveThruOrderUIManger>();
    panel.customerOrderUIManager = bubble;
    // Panel and manager point at each other, so each can reach the other. Both links have to be
    // set here, as neither follows from the other.
    panel.driveThruManager = *manager;
    manager->driveThruOrderUIManger = panel;
}

}  // namespace Game
