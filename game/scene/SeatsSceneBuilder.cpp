/*
 * Reads the customers section into plain records and turns them into game objects: a DiningSeats
 * root with the seats manager, the seats and the door under it, then the extra parts hung on the
 * spawner's customer template. The template comes last and is skipped when the world holds no
 * spawner with one, so the spawner has to exist before this runs. Points pass through Point3,
 * which tells a missing point from a real one. A missing point that is required stops that part
 * with a logged report, while an optional one gets a default.
 */
#include "game/scene/SeatsSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/math/Gradient.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/customers/AutoOpenDoor.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/customers/CustomerFoodGrabCollider.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/Seat.h"
#include "game/customers/SeatsManager.h"
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

struct BoxData {
    std::vector<float> position;
    std::vector<float> size;
    ENGINE_FIELDS(BoxData, position, size)
};

// The points live in different spaces: position and the detector's box position are in world
// space, chair, seatTargetPos and trashStackPos are local to the seat, and sittingSpot is local to
// the chair. The yaw is in degrees about the vertical axis and also turns everything placed under
// the seat.
struct SeatData {
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<float> chair;
    std::vector<float> sittingSpot;
    std::vector<float> seatTargetPos;
    std::vector<float> trashStackPos;
    BoxData detector;
    float maxWaitTimeForCustomerInThisSeat = 45.0f;
    ENGINE_FIELDS(SeatData, position, yaw, chair, sittingSpot, seatTargetPos, trashStackPos, detector,
                  maxWaitTimeForCustomerInThisSeat)
};

struct SeatsData {
    std::vector<SeatData> allSeats;
    float focusSize = 10.0f;
    ENGINE_FIELDS(SeatsData, allSeats, focusSize)
};

// The position is local to the table and the other points are local to the portion. Only foodType
// can get a portion rejected; the remaining fields may be empty, and an empty name becomes
// "Portion3" for food type 3.
struct PortionData {
    std::int32_t foodType = 0;
    std::string name;
    std::vector<float> position;
    std::vector<float> size;
    std::vector<float> topStackPoint;
    // Empty: the portion has no lid.
    std::vector<float> lid;
    std::vector<float> lidOpenEuler;
    std::string firstChild;
    ENGINE_FIELDS(PortionData, foodType, name, position, size, topStackPoint, lid, lidOpenEuler, firstChild)
};

struct SeatTableData {
    std::vector<PortionData> preplacedFoods;
    std::vector<std::string> eatingClips;
    ENGINE_FIELDS(SeatTableData, preplacedFoods, eatingClips)
};

// The position is in world space, while ClosePosition places the door panel relative to the door
// object.
struct DoorData {
    std::vector<float> position;
    std::vector<float> size;
    std::vector<float> ClosePosition;
    std::vector<float> OpenPosition;
    std::string sound;
    ENGINE_FIELDS(DoorData, position, size, ClosePosition, OpenPosition, sound)
};

struct SeatsSection {
    SeatsData seats;
    SeatTableData table;
    DoorData door;
    Engine::Gradient::Data vipFillBarGradient;
    ENGINE_FIELDS(SeatsSection, seats, table, door, vipFillBarGradient)
};

// Gives nothing unless there are exactly three numbers, so a caller can tell a missing point from
// a real {0, 0, 0} and choose between a default and a report.
std::optional<Vector3> Point3(const std::vector<float>& v) {
    if (v.size() != 3) return std::nullopt;
    return Vector3{v[0], v[1], v[2]};
}

void ReportSeatData(const std::string& what) { Engine::Log::Error("Scene data, seats: " + what); }

GameObject& ChildAt(Engine::World& world, const std::string& name, Engine::Transform& parent, Vector3 at) {
    GameObject& object = world.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(at);
    return object;
}

using SceneBuild::StandingLook;

// One seat; without a point or its detector it is reported and left
// incomplete, so it is never shown nor answered.
Seat& BuildSeat(Engine::World& world, Engine::Transform& parent, const SeatData& data, std::size_t index, float focusSize) {
    const std::string label = "seat " + std::to_string(index);
    const auto at = Point3(data.position);
    const auto chair = Point3(data.chair);
    const auto spot = Point3(data.sittingSpot);
    const auto target = Point3(data.seatTargetPos);
    const auto trash = Point3(data.trashStackPos);
    const auto box = Point3(data.detector.position);
    const auto boxSize = Point3(data.detector.size);
    GameObject& object = world.CreateGameObject("Seat" + std::to_string(index), &parent);
    // Hidden until unlocked; a broken seat stays hidden for good.
    object.SetActive(false);
    // A missing position puts the seat at the origin for the moment; the check below then returns
    // it without a chair, points or detector.
    object.transform().SetPosition(at.value_or(Vector3{}));
    object.transform().SetEulerAngles({0.0f, data.yaw, 0.0f});
    Seat& seat = object.AddComponent<Seat>();
    seat.maxWaitTimeForCustomerInThisSeat = data.maxWaitTimeForCustomerInThisSeat;
    if (!at || !chair || !spot || !target || !trash) {
        ReportSeatData(label + " needs position, chair, sittingSpot, seatTargetPos and trashStackPos as three numbers each; left out");
        return seat;
    }
    if (!box || !boxSize) {
        ReportSeatData(label + " needs a detector with a position and a size; left out");
        return seat;
    }
    GameObject& chairObject = ChildAt(world, "CustomerAndSeat", object.transform(), *chair);
    // The look is centred at half its height, so this box spans 0 to 0.5 above the chair's point.
    StandingLook(chairObject, "Chair", {0.6f, 0.5f, 0.6f});
    seat.customerAndSeat = chairObject;
    // A child of the chair, not of the seat, so the sitting spot follows when the chair is moved.
    seat.customerSittingSpot = ChildAt(world, "CustomerSittingSpot", chairObject.transform(), *spot);
    seat.customerSeatTargetPos = ChildAt(world, "CustomerSeatTargetPos", object.transform(), *target);
    seat.trashStackPos = ChildAt(world, "TrashStackPos", object.transform(), *trash);
    GameObject& focus = ChildAt(world, "CameraFocusPoint", object.transform(), {});
    seat.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>(focusSize);

    // The detector stands on the carousel's path in world space.
    GameObject& detectorObject = world.CreateGameObject("CustomerFoodGrabCollider", &object.transform());
    // Set after the seat has its final position and yaw. The detector is the seat's child, so
    // moving or turning the seat later would carry it off this spot.
    detectorObject.transform().SetPosition(*box);
    auto& volume = detectorObject.AddComponent<Engine::BoxCollider>(Vector3{}, *boxSize);
    volume.SetIsTrigger(true);
    // Starts switched off, so it detects nothing until the collider is enabled; the detector gets
    // a reference to it below.
    volume.SetEnabled(false);
    auto& detector = detectorObject.AddComponent<CustomerFoodGrabCollider>();
    // Seat and detector refer to each other, and both links are made here, so neither has to
    // search for the other.
    detector.seat = seat;
    detector.thisCollider = volume;
    seat.customerFoodGrabCollider = detector;
    return seat;
}

GameObject& BuildPortion(Engine::World& world, Engine::Transform& table, const PortionData& data,
                         CustomerEatFoodAnimationsManager& manager) {
    const Vector3 size = Point3(data.size).value_or(Vector3{0.4f, 0.3f, 0.4f});
    GameObject& model = ChildAt(world, data.name.empty() ? "Portion" + std::to_string(data.foodType) : data.name, table,
                              Point3(data.position).value_or(Vector3{}));
    model.SetActive(false);
    auto& prop = model.AddComponent<FoodEatingAnimtionsTriggerer>();
    prop.foodType = static_cast<FoodType>(data.foodType);
    prop.customerEatFoodAnimations = manager;
    // The first child is the one a chicken box shows as trash.
    if (!data.firstChild.empty()) {
        // Made before the box, dish and lid so that it is the model's first child; moving this
        // block further down would put the box in that place.
        GameObject& extra = ChildAt(world, data.firstChild, model.transform(), {});
        extra.SetActive(false);
    }
    GameObject& box = ChildAt(world, "Box", model.transform(), {});
    StandingLook(box, "PortionBox", size);
    // The dish starts where the box ends. With the default size its base is at 0.3, and it is 0.32
    // wide and 0.15 high, so it reaches 0.45.
    GameObject& dish = ChildAt(world, "Food", model.transform(), {0.0f, size.y, 0.0f});
    StandingLook(dish, "PortionFood", {size.x * 0.8f, size.y * 0.5f, size.z * 0.8f});
    prop.food = dish;
    // Anything but three numbers counts as no lid, and then both the lid and its open pose stay
    // unset.
    if (const auto lid = Point3(data.lid)) {
        GameObject& lidObject = ChildAt(world, "Lid", model.transform(), *lid);
        prop.lid = lidObject.transform();
        // The marker stands at the same point as the closed lid and differs only in rotation, so
        // the two poses describe a swing about that point, by default -110 degrees about x.
        GameObject& open = ChildAt(world, "LidOpenPos", model.transform(), *lid);
        open.transform().SetLocalEulerAngles(Point3(data.lidOpenEuler).value_or(Vector3{-110.0f, 0.0f, 0.0f}));
        prop.lidOpenPos = open.transform();
    }
    // Without a point of its own the stack point is the top of the box, level with the base of the
    // dish.
    prop.topStackPoint = ChildAt(world, "TopStackPoint", model.transform(), Point3(data.topStackPoint).value_or(Vector3{0.0f, size.y, 0.0f})).transform();
    return model;
}

// The customer template gets its table of portions and its VIP bar.
void DressCustomerTemplate(Engine::World& world, GameObject& customerObject, const SeatsSection& data) {
    Customer* customer = customerObject.GetComponent<Customer>();
    if (customer == nullptr) return;
    auto& manager = customerObject.AddComponent<CustomerEatFoodAnimationsManager>();
    manager.customer = *customer;
    customer->customerEatFoodAnimationsManager = manager;
    GameObject& table = ChildAt(world, "Table", customerObject.transform(), {});
    for (const PortionData& portion : data.table.preplacedFoods) {
        // Tested while the number is still signed, because the cast to size_t below would turn -1
        // into a huge index. When two portions share a food type, the slot refers to the later
        // one.
        if (portion.foodType < 0 || portion.foodType >= FoodTypeCount) {
            ReportSeatData("a table portion has food type " + std::to_string(portion.foodType) + ", outside 0 to 9; left out");
            continue;
        }
        manager.preplacedFoods[static_cast<std::size_t>(portion.foodType)] = BuildPortion(world, table.transform(), portion, manager);
    }
    // Stops at the shorter of the two lists: extra clip names in the data are ignored, and slots
    // the data does not reach keep the value they had.
    for (std::size_t i = 0; i < manager.animationClips.size() && i < data.table.eatingClips.size(); ++i) {
        manager.animationClips[i] = data.table.eatingClips[i];
    }

    CustomerOrderUIManager* ui = customer->customerOrderUIManager.Get();
    if (ui == nullptr) return;
    // Records the bubble's scale as it stands at this moment, so the bubble must have its proper
    // size before the template is dressed.
    if (ui->orderBubble) ui->actualScale = ui->orderBubble->transform().localScale();
    std::size_t skipped = 0;
    ui->vipFillBarGradient = Engine::Gradient::FromData(data.vipFillBarGradient, &skipped);
    if (skipped > 0) ReportSeatData(std::to_string(skipped) + " VIP bar colour keys need three or four numbers; left out");
    // The canvas and the bar inside it are hidden separately, so both have to be activated before
    // the fill bar can be seen.
    GameObject& canvas = ChildAt(world, "VipCanvas", customerObject.transform(), {0.0f, 2.6f, 0.0f});
    canvas.SetActive(false);
    ui->vipUiCanvas = canvas;
    GameObject& bar = ChildAt(world, "VipEatingBar", canvas.transform(), {});
    bar.AddComponent<Engine::RectTransform>();
    bar.SetActive(false);
    ui->vipEatingBar = bar;
    GameObject& fill = ChildAt(world, "VipFillBar", bar.transform(), {});
    fill.AddComponent<Engine::RectTransform>();
    ui->vipFillBar = fill.AddComponent<Engine::Image>();
    // The emoji image hangs under the emoji bar, so without that bar it is not made and ui->emoji
    // stays as it was.
    if (ui->emojiBarUi) {
        GameObject& emoji = ChildAt(world, "Emoji", ui->emojiBarUi->transform(), {});
        emoji.AddComponent<Engine::RectTransform>();
        ui->emoji = emoji.AddComponent<Engine::Image>();
    }
}

// The three points are checked before anything is created, so a door with bad data leaves no
// half-built object behind. Only the trigger's size has a default, 3 by 2 by 3.
void BuildDoor(Engine::World& world, Engine::Transform& parent, const DoorData& data) {
    const auto at = Point3(data.position);
    const auto closed = Point3(data.ClosePosition);
    const auto open = Point3(data.OpenPosition);
    if (!at || !closed || !open) {
        ReportSeatData("the door needs position, ClosePosition and OpenPosition as three numbers each; no door");
        return;
    }
    GameObject& object = world.CreateGameObject("AutoOpenDoor", &parent);
    object.transform().SetPosition(*at);
    object.AddComponent<Engine::BoxCollider>(Vector3{}, Point3(data.size).value_or(Vector3{3.0f, 2.0f, 3.0f})).SetIsTrigger(true);
    auto& door = object.AddComponent<AutoOpenDoor>();
    door.ClosePosition = *closed;
    door.OpenPosition = *open;
    // The panel is a child of the object that carries the trigger, so the panel can slide while
    // the trigger area stays in place. It starts closed.
    GameObject& panel = ChildAt(world, "Door", object.transform(), *closed);
    StandingLook(panel, "Door", {1.5f, 2.2f, 0.1f});
    door.Door = panel;
    door.audioSource = object.AddComponent<Engine::AudioSource>(data.sound);
}

}  // namespace

void SeatsSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    SeatsSection data;
    // Nothing has been created yet, so a section that is missing or does not read leaves the scene
    // unchanged.
    if (!file.ReadSection("customers", data)) return;
    Engine::World& world = scene.world();
    GameObject& root = scene.CreateGameObject("DiningSeats");
    auto& manager = root.AddComponent<SeatsManager>();
    GameObject& focus = ChildAt(world, "SeatsFocusPoint", root.transform(), {});
    manager.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>(data.seats.focusSize);
    GameObject& roll = ChildAt(world, "SeatRollEffect", root.transform(), {});
    manager.rollEffect = roll.AddComponent<Engine::ParticleSystem>();
    for (std::size_t i = 0; i < data.seats.allSeats.size(); ++i) {
        // A broken seat keeps its place in the unlock order but is never shown.
        manager.allSeats.emplace_back(BuildSeat(world, root.transform(), data.seats.allSeats[i], i, data.seats.focusSize));
    }
    BuildDoor(world, root.transform(), data.door);

    CustomerSpawner* spawner = world.FindObjectOfType<CustomerSpawner>(true);
    if (spawner == nullptr || !spawner->customerTemplate) {
        // Logged as information and not as an error, since the seats and the door are already
        // complete at this point and do not depend on the template.
        Engine::Log::Info("Seats: no customer template in the scene; the table is not built");
        return;
    }
    DressCustomerTemplate(world, *spawner->customerTemplate, data);
}

}  // namespace Game
