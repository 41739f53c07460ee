/*
 * Builds the car park and the customer car templates from one scene section, under a single
 * CarPark root. The data is checked before anything is created, so a broken section leaves no
 * half-built park. One ParkingManager passes through the slot, barrier, decoration and label
 * builders, which append to its lists in data order. The cars are wired to a CustomerCarSpawner
 * instead, which holds the template, the spawn point and the waiting queue.
 */
#include "game/scene/CarParkSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Text.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/customers/CarModel.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/ParkingBarrier.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/ParkingMeter.h"
#include "game/customers/ParkingSlot.h"
#include "game/customers/ParkingWorldUi.h"
#include "game/customers/WheelRotator.h"
#include "game/customers/drivethru/CarWaitingQueueSlot.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using SceneBuild::Child;
using SceneBuild::V;
using CarParkPoints = std::vector<std::vector<float>>;

// One parking place with its way in and its way out. The position needs three numbers and each
// path two points or more, or CarParkDataBroken rejects the section.
struct CarParkSlotData {
    std::vector<float> position;
    float yaw = 0.0f;
    CarParkPoints pathToThisSlot;
    CarParkPoints outPath;
    // Optional camera target; unless it has three numbers, the slot's own position is used.
    std::vector<float> focus;
    ENGINE_FIELDS(CarParkSlotData, position, yaw, pathToThisSlot, outPath, focus)
};

// A meter and the point where someone stands to use it. Entry i belongs to slot i, which is why
// the two lists must be equally long.
struct CarParkMeterData {
    std::vector<float> position;
    std::vector<float> stayPoint;
    ENGINE_FIELDS(CarParkMeterData, position, stayPoint)
};

// Looks and reel motion shared by all meters; BuildParkingSlots copies the three motion values to
// each one.
struct CarParkMeterLookData {
    std::vector<float> size;
    std::vector<float> handle;
    float shift = 0.1f;
    float speedOfShift = 20.0f;
    std::int32_t iterations = 10;
    ENGINE_FIELDS(CarParkMeterLookData, size, handle, shift, speedOfShift, iterations)
};

struct CarParkBoxData {
    std::vector<float> position;
    std::vector<float> size;
    ENGINE_FIELDS(CarParkBoxData, position, size)
};

// The trigger position is given in the same space as the barrier's, not relative to it;
// BuildParkingBarrier converts it.
struct CarParkBarrierData {
    std::vector<float> position;
    CarParkBoxData trigger;
    std::vector<float> blocker;
    std::vector<float> blockerSize;
    CarParkPoints variants;
    ENGINE_FIELDS(CarParkBarrierData, position, trigger, blocker, blockerSize, variants)
};

// Camera targets for the upgrades. An entry without three numbers yields an empty reference
// instead of a focus point.
struct CarParkFocusData {
    std::vector<float> parkingBarrierCFP;
    std::vector<float> securityCameraCFP;
    std::vector<float> lampPostCFP;
    std::vector<float> securityPostCFP;
    CarParkPoints chargingPoints;
    CarParkPoints bushes;
    ENGINE_FIELDS(CarParkFocusData, parkingBarrierCFP, securityCameraCFP, lampPostCFP, securityPostCFP, chargingPoints, bushes)
};

// Price labels for a run of consecutive slots: the defaults 3 and 7 cover slots 3 to 9, as far as
// those slots exist.
struct CarParkLabelData {
    std::int32_t firstSlot = 3;
    std::int32_t count = 7;
    std::vector<float> offset;
    SceneBuild::WorldWidgetData canvas;
    ENGINE_FIELDS(CarParkLabelData, firstSlot, count, offset, canvas)
};

// The static part of the park. The slots and meters lists are tied by index; the decoration lists
// may be empty and then build nothing.
struct CarParkData {
    float focusSize = 12.0f;
    std::vector<float> slotSize;
    std::vector<CarParkSlotData> slots;
    CarParkMeterLookData meter;
    std::vector<CarParkMeterData> meters;
    CarParkBarrierData barrier;
    CarParkPoints securityCameras;
    CarParkPoints bushes;
    CarParkPoints lampPosts;
    CarParkPoints chargingPoints;
    CarParkPoints securityPosts;
    CarParkFocusData focusPoints;
    CarParkLabelData priceLabels;
    ENGINE_FIELDS(CarParkData, focusSize, slotSize, slots, meter, meters, barrier, securityCameras, bushes, lampPosts,
                  chargingPoints, securityPosts, focusPoints, priceLabels)
};

// One look for a customer car. Wheel points are offsets from the model, and the colour is applied
// only if it has three parts.
struct CustomerCarBodyData {
    std::string name;
    std::vector<float> size;
    std::vector<float> color;
    CarParkPoints wheels;
    std::vector<float> wheelSize;
    float wheelSpeed = 360.0f;
    ENGINE_FIELDS(CustomerCarBodyData, name, size, color, wheels, wheelSize, wheelSpeed)
};

struct CustomerCarData {
    float splineSpeed = 8.0f;
    float tweenSpeed = 6.0f;
    std::vector<float> colliderSize;
    // Defaults to the tag ParkingBarrier declares. Data that sets another tag changes it on the
    // car alone, so the two must be kept in step.
    std::string colliderTag = ParkingBarrier::CarTag;
    CarParkPoints doorPoints;
    ENGINE_FIELDS(CustomerCarData, splineSpeed, tweenSpeed, colliderSize, colliderTag, doorPoints)
};

struct CarParkPoseData {
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(CarParkPoseData, position, yaw)
};

// The moving car, its possible bodies and where cars wait and appear. The first waiting slot is
// the final one, so the order of waitingSlots matters.
struct CustomerCarsData {
    CustomerCarData car;
    std::vector<CustomerCarBodyData> bodies;
    CarParkPoints waitingSlots;
    CarParkPoseData spawnPoint;
    ENGINE_FIELDS(CustomerCarsData, car, bodies, waitingSlots, spawnPoint)
};

struct CarParkSection {
    CarParkData carPark;
    CustomerCarsData cars;
    ENGINE_FIELDS(CarParkSection, carPark, cars)
};

// Logs the reason and returns true, so a check in CarParkDataBroken can report and reject in one
// return statement.
bool CarParkDataFails(const std::string& why) {
    Engine::Log::Error("Scene data: customers." + why + "; no car park built");
    return true;
}

// Returns true at the first problem found, so one run logs one reason even if the data has
// several. It checks what the builders and the car template can't do without, and must run before
// them.
bool CarParkDataBroken(const CarParkSection& data) {
    const CarParkData& park = data.carPark;
    if (park.slots.empty()) return CarParkDataFails("carPark needs slots");
    for (std::size_t i = 0; i < park.slots.size(); ++i) {
        const CarParkSlotData& slot = park.slots[i];
        // Two points are the least that make a line to drive along.
        if (slot.position.size() != 3 || slot.pathToThisSlot.size() < 2 || slot.outPath.size() < 2)
            return CarParkDataFails("carPark slot " + std::to_string(i) + " needs a position and two points or more on each path");
    }
    // Meters are matched to slots by index: 10 slots with 9 meters would leave slot 9 without one,
    // so the section is refused.
    if (park.meters.size() != park.slots.size()) return CarParkDataFails("carPark needs one meter per slot");
    if (data.cars.waitingSlots.empty()) return CarParkDataFails("cars needs waiting slots");
    if (data.cars.bodies.empty()) return CarParkDataFails("cars needs a car body or more");
    if (data.cars.car.doorPoints.empty()) return CarParkDataFails("cars needs door points on the car");
    return false;
}

// Gives the object a renderer with a new material of its own, so a colour set here doesn't spread
// to other objects. By default the bounds are centred on the object's origin.
void CarParkLook(GameObject& object, const char* material, Vector3 size, const std::vector<float>& color = {},
                 Vector3 centre = {}) {
    auto look = std::make_shared<Engine::Material>(material);
    // Any other count, such as an empty list, keeps the material's own colour; alpha is fixed at
    // 1.
    if (color.size() == 3) look->SetColorMain({color[0], color[1], color[2], 1.0f});
    object.AddComponent<Engine::Renderer>(std::vector{look}).SetLocalBounds(centre, size);
}

// Places the child with SetPosition after creating it, so the numbers are scene coordinates and
// not an offset from the parent, even under a moved or turned one.
GameObject& CarParkPoint(GameObject& parent, const std::string& name, const std::vector<float>& at) {
    GameObject& point = Child(parent, name);
    point.transform().SetPosition(V(at));
    return point;
}

// Returns an empty reference when the point isn't given, so users of the result must check it
// before use.
Engine::Ref<CameraFocusPoint> CarParkFocus(GameObject& parent, const std::string& name, const std::vector<float>& at, float size) {
    if (at.size() != 3) return {};
    return CarParkPoint(parent, name, at).AddComponent<CameraFocusPoint>(size);
}

// Turns the points into a spline in travel order; reversing the list would reverse the drive.
Engine::SplinePath& CarParkPath(GameObject& parent, const std::string& name, const CarParkPoints& points) {
    std::vector<Vector3> line;
    for (const auto& point : points) line.push_back(V(point));
    return Child(parent, name).AddComponent<Engine::SplinePath>(line, false);
}

// Hidden scene objects, one per point, each standing on its point.
std::vector<Engine::Ref<GameObject>> Decorations(GameObject& parent, const std::string& name, const CarParkPoints& points,
                                                 const char* material, Vector3 size) {
    std::vector<Engine::Ref<GameObject>> made;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& object = CarParkPoint(parent, name + std::to_string(i), points[i]);
        SceneBuild::StandingLook(object, material, size);
        // Hidden after its look is added; the returned list is how the manager reaches it to show
        // it.
        object.SetActive(false);
        made.emplace_back(object);
    }
    return made;
}

// Builds the slots with their paths, then the meters, appending both to the manager in data order
// so that index i means the same place in both lists.
void BuildParkingSlots(GameObject& root, const CarParkData& data, ParkingManager& manager) {
    // Paths hang from their own object and not from the slots, so hiding a slot doesn't hide the
    // path to it.
    GameObject& paths = Child(root, "Paths");
    const Vector3 lines = V(data.slotSize, {2.6f, 0.05f, 5.0f});
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const CarParkSlotData& at = data.slots[i];
        const std::string index = std::to_string(i);
        // Created inactive, so a slot stays hidden until it is switched on.
        GameObject& object = Child(root, "ParkingSlot" + index, {}, false);
        object.transform().SetPosition(V(at.position));
        object.transform().SetRotation(Engine::Quaternion::Euler(0.0f, at.yaw, 0.0f));
        CarParkLook(object, "ParkingSlotLines", lines);
        auto& slot = object.AddComponent<ParkingSlot>();
        slot.pathToThisSlot = CarParkPath(paths, "PathToSlot" + index, at.pathToThisSlot);
        slot.outPath = CarParkPath(paths, "OutOfSlot" + index, at.outPath);
        // The fallback works because CarParkFocus takes scene coordinates: the slot's position
        // puts the focus on the slot itself, whatever its yaw.
        slot.cameraFocusPoint = CarParkFocus(object, "CameraFocusPoint", at.focus.size() == 3 ? at.focus : at.position, data.focusSize);
        manager.allParkingSlots.emplace_back(slot);
    }
    const CarParkMeterLookData& look = data.meter;
    const Vector3 size = V(look.size, {0.3f, 1.2f, 0.3f});
    // Body, then the three reels, shared until each meter copies its own.
    std::vector<std::shared_ptr<Engine::Material>> materials{std::make_shared<Engine::Material>("ParkingMeter")};
    // The list ends up with ReelCount + 1 materials; the body must stay at index 0 with the reels
    // after it.
    for (int reel = 0; reel < ParkingMeter::ReelCount; ++reel) materials.push_back(std::make_shared<Engine::Material>("MeterReel"));
    for (std::size_t i = 0; i < data.meters.size(); ++i) {
        GameObject& object = CarParkPoint(root, "ParkingMeter" + std::to_string(i), data.meters[i].position);
        auto& renderer = object.AddComponent<Engine::Renderer>(materials);
        // Centred at half height so the meter stands on its point: the default height 1.2 gives a
        // centre at 0.6.
        renderer.SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
        auto& meter = object.AddComponent<ParkingMeter>();
        meter.parkingMeterRenderer = renderer;
        meter.handle = Child(object, "Handle", V(look.handle, {0.2f, 1.0f, 0.0f})).transform();
        // A child of the root and not of the meter, placed by its own coordinates from the data.
        meter.parkingMeterStayPos = CarParkPoint(root, "MeterStayPos" + std::to_string(i), data.meters[i].stayPoint);
        meter.shift = look.shift;
        meter.speedOfShift = look.speedOfShift;
        meter.iterations = look.iterations;
        manager.allParkingMeters.emplace_back(meter);
    }
}

// Builds one barrier with a trigger volume and a separate boom object, then the hidden variants
// that the manager keeps in its own list.
void BuildParkingBarrier(GameObject& root, const CarParkData& data, ParkingManager& manager) {
    const CarParkBarrierData& at = data.barrier;
    GameObject& object = CarParkPoint(root, "ParkingBarrier", at.position);
    // A collider centre is relative to its object, so the barrier's position is subtracted: a
    // barrier at (10, 0, 4) with a trigger at (10, 1, 7) gives (0, 1, 3). Without a trigger
    // position the fallback makes the difference zero.
    const Vector3 centre = V(at.trigger.position, V(at.position)) - V(at.position);
    object.AddComponent<Engine::BoxCollider>(centre, V(at.trigger.size, {4.0f, 2.0f, 3.0f})).SetIsTrigger(true);
    auto& barrier = object.AddComponent<ParkingBarrier>();
    GameObject& boom = Child(object, "Blocker", V(at.blocker));
    CarParkLook(boom, "BarrierBoom", V(at.blockerSize, {3.2f, 0.15f, 0.15f}));
    // The boom is a child with its own transform, so it can be moved without moving the trigger.
    barrier.blocker = boom.transform();
    manager.carParkingBarrier = Decorations(root, "BarrierVariant", at.variants, "BarrierPost", {0.5f, 1.2f, 0.5f});
}

// Fills the manager's decoration lists with hidden objects, then the camera targets that go with
// them. The targets sit under a separate object, so they don't depend on a decoration being
// active.
void BuildCarParkDecorations(GameObject& root, const CarParkData& data, ParkingManager& manager) {
    manager.securityCameras = Decorations(root, "SecurityCamera", data.securityCameras, "SecurityCamera", {0.4f, 3.0f, 0.4f});
    manager.bushes = Decorations(root, "Bush", data.bushes, "Bush", {1.2f, 0.8f, 1.2f});
    manager.lampPosts = Decorations(root, "LampPost", data.lampPosts, "LampPost", {0.3f, 3.5f, 0.3f});
    manager.chargingPoint = Decorations(root, "ChargingPoint", data.chargingPoints, "ChargingPoint", {0.5f, 1.4f, 0.4f});
    manager.securityPosts = Decorations(root, "SecurityPost", data.securityPosts, "SecurityPost", {2.0f, 2.5f, 2.0f});
    const CarParkFocusData& focus = data.focusPoints;
    GameObject& points = Child(root, "FocusPoints");
    manager.parkingBarrierCFP = CarParkFocus(points, "ParkingBarrierCFP", focus.parkingBarrierCFP, data.focusSize);
    manager.securityCameraCFP = CarParkFocus(points, "SecurityCameraCFP", focus.securityCameraCFP, data.focusSize);
    manager.lampPostCFP = CarParkFocus(points, "LampPostCFP", focus.lampPostCFP, data.focusSize);
    manager.securityPostCFP = CarParkFocus(points, "SecurityPostCFP", focus.securityPostCFP, data.focusSize);
    // Appends even an empty reference, so entry i of the list still stands for point i of the
    // data; the bushes below work the same way.
    for (std::size_t i = 0; i < focus.chargingPoints.size(); ++i)
        manager.chargingPointFocusPoints.push_back(CarParkFocus(points, "ChargingPointCFP" + std::to_string(i), focus.chargingPoints[i], data.focusSize));
    for (std::size_t i = 0; i < focus.bushes.size(); ++i)
        manager.bushesFocusPoints.push_back(CarParkFocus(points, "BushesCFP" + std::to_string(i), focus.bushes[i], data.focusSize));
}

// Label k stands on slot first + k, hidden until it shows the next slot's price.
void BuildPriceLabels(GameObject& root, const CarParkData& data, ParkingManager& manager) {
    const CarParkLabelData& labels = data.priceLabels;
    for (std::int32_t k = 0; k < labels.count; ++k) {
        const std::int32_t slot = labels.firstSlot + k;
        // Stops at the first slot that doesn't exist: with 8 slots and the defaults, labels are
        // made for slots 3 to 7 and the loop ends at 8. A negative first slot gives no labels.
        if (slot < 0 || slot >= static_cast<std::int32_t>(data.slots.size())) break;
        SceneBuild::WorldWidgetData canvas = labels.canvas;
        // Cleared on a copy because the place comes from the slot and the offset below, not from
        // the shared canvas data.
        canvas.position = {};
        GameObject& object = SceneBuild::WorldCanvas(root, "ParkingSlotPrice" + std::to_string(slot), canvas, false);
        object.transform().SetPosition(V(data.slots[static_cast<std::size_t>(slot)].position) + V(labels.offset));
        auto& ui = object.AddComponent<ParkingWorldUi>();
        ui.costText = SceneWidgets::Label(object.transform(), SceneBuild::Sized("CostText", "", canvas));
        manager.parkingWorldUis.emplace_back(ui);
    }
}

// Builds the car template, one model per body and the spawner that refers to them. The template
// must be complete before the spawner gets it, since its bodies and door points are stored on the
// CustomerCar component.
void BuildCustomerCars(GameObject& root, const CustomerCarsData& data) {
    // The holder is inactive, which keeps the car and the bodies under it inactive in the scene
    // while they serve as templates.
    GameObject& holder = Child(root, "Templates", {}, false);
    GameObject& carObject = Child(holder, "CustomerCar");
    carObject.SetTag(data.car.colliderTag);
    const Vector3 box = V(data.car.colliderSize, {1.8f, 1.5f, 3.8f});
    // Lifted by half its height so the box stands on the ground: the default height 1.5 puts the
    // centre at 0.75.
    carObject.AddComponent<Engine::BoxCollider>(Vector3{0.0f, box.y * 0.5f, 0.0f}, box);
    auto& follower = carObject.AddComponent<Engine::SplineFollower>();
    // Makes the car face the way it travels along a path.
    follower.SetLookAt(Engine::SplineFollower::LookAt::Forward);
    follower.SetSpeed(data.car.splineSpeed);
    auto& car = carObject.AddComponent<CustomerCar>();
    car.splineFollower = follower;
    car.tweenSpeed = data.car.tweenSpeed;
    for (std::size_t i = 0; i < data.car.doorPoints.size(); ++i)
        car.customerSpawnPoints.emplace_back(Child(carObject, "DoorPoint" + std::to_string(i), V(data.car.doorPoints[i])));
    for (std::size_t b = 0; b < data.bodies.size(); ++b) {
        const CustomerCarBodyData& body = data.bodies[b];
        // An unnamed body is named by its index, so the second one becomes CustomerCarBody1.
        GameObject& model = Child(holder, body.name.empty() ? "CustomerCarBody" + std::to_string(b) : body.name);
        auto& carModel = model.AddComponent<CarModel>();
        GameObject& shell = Child(model, "Body");
        const Vector3 size = V(body.size, {1.8f, 1.2f, 3.8f});
        // The extra 0.3 leaves room under the shell: the default height 1.2 puts the centre at
        // 0.9, so the body spans 0.3 to 1.5.
        CarParkLook(shell, "CustomerCar", size, body.color, {0.0f, size.y * 0.5f + 0.3f, 0.0f});
        carModel.carBody = shell.transform();
        for (std::size_t w = 0; w < body.wheels.size(); ++w) {
            GameObject& wheel = Child(model, "Wheel" + std::to_string(w), V(body.wheels[w]));
            CarParkLook(wheel, "CarWheel", V(body.wheelSize, {0.3f, 0.6f, 0.6f}), {0.1f, 0.1f, 0.1f});
            auto& rotator = wheel.AddComponent<WheelRotator>();
            rotator.rotateSpeed = body.wheelSpeed;
            // Turns about the sideways axis, the axle of a car that faces forward.
            rotator.rotateDirection = Vector3::right();
            // Disabled at first so the wheels don't spin on a standing car; carModel keeps the
            // reference needed to switch them on.
            rotator.SetEnabled(false);
            carModel.wheelRotators.emplace_back(rotator);
        }
        car.carPrefabs.emplace_back(model);
    }

    GameObject& spawnerObject = Child(root, "CustomerCarSpawner");
    auto& spawner = spawnerObject.AddComponent<CustomerCarSpawner>();
    spawner.carTemplate = carObject;
    GameObject& spawnPoint = CarParkPoint(root, "CarSpawnPoint", data.spawnPoint.position);
    // Yaw in degrees sets the heading that goes with the spawn point.
    spawnPoint.transform().SetRotation(Engine::Quaternion::Euler(0.0f, data.spawnPoint.yaw, 0.0f));
    spawner.carSpawnPoint = spawnPoint;
    for (std::size_t i = 0; i < data.waitingSlots.size(); ++i) {
        GameObject& object = CarParkPoint(root, "CarWaitingQueueSlot" + std::to_string(i), data.waitingSlots[i]);
        auto& slot = object.AddComponent<CarWaitingQueueSlot>();
        // The first point in the data is the head of the queue; the order of the list is the order
        // of the places behind it.
        slot.finalSlot = i == 0;
        spawner.carWaitingQueueSlots.emplace_back(slot);
    }
}

}  // namespace

// Leaves the scene untouched if the section can't be read or is refused; the check comes second
// because it needs the filled data.
void CarParkSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    CarParkSection data;
    if (!file.ReadSection("customers", data) || CarParkDataBroken(data)) return;
    GameObject& root = scene.CreateGameObject("CarPark");
    auto& manager = root.AddComponent<ParkingManager>();
    BuildParkingSlots(root, data.carPark, manager);
    BuildParkingBarrier(root, data.carPark, manager);
    BuildCarParkDecorations(root, data.carPark, manager);
    BuildPriceLabels(root, data.carPark, manager);
    BuildCustomerCars(root, data.cars);
}

}  // namespace Game
