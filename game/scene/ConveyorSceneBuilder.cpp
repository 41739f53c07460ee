/*
 * Turns the scene data's belt and carousel records into game objects under one root. The records
 * are read whole into plain structs, and the build functions then run in a fixed order over that
 * data. BuildSlots fills a name registry, and the detector, delivery and carousel steps look their
 * slots up in it, so it has to run first. The delivery step returns its two managers, which are
 * then handed to the food templates. A name that can't be resolved is logged and the build goes
 * on, while a bad belt layer stops it before anything is created.
 */
#include "game/scene/ConveyorSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ArrowsContainer.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"
#include "game/kitchen/belt/PackageAreaConveyorBeltManager.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// One belt slot as the data gives it. The name is the key other records use to refer to the slot,
// and the flags are copied one for one onto the slot component.
struct BeltSlotData {
    std::string name;
    std::vector<float> position;
    float yaw = 0.0f;
    std::int32_t slotAreaIndex = ArrowSlotInConveyorBelt::DiningArea;
    bool packJunction = false;
    bool firstDiningSlot = false;
    bool finalDroneDeliverySlot = false;
    bool finalDiningSlot = false;
    bool fiveFoodConveyorBeltCheck = false;
    bool tenthFoodConveyorBeltCheck = false;
    ENGINE_FIELDS(BeltSlotData, name, position, yaw, slotAreaIndex, packJunction, firstDiningSlot, finalDroneDeliverySlot,
                  finalDiningSlot, fiveFoodConveyorBeltCheck, tenthFoodConveyorBeltCheck)
};

// A named place with a facing. It gets no collider, look or slot component, and only its transform
// is published.
struct AnchorData {
    std::string name;
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(AnchorData, name, position, yaw)
};

struct DroneTableData {
    std::vector<float> position;
    std::vector<float> size;
    std::vector<float> pileAnchor;
    ENGINE_FIELDS(DroneTableData, position, size, pileAnchor)
};

// The default layer of -1 lies outside the accepted range, so a record that leaves it unset builds
// no conveyor instead of landing on layer 0.
struct ConveyorData {
    std::int32_t beltLayer = -1;
    std::vector<float> slotSize;
    std::vector<float> beltColor;
    std::vector<float> arrowColor;
    float moveTime = 0.15f;
    std::vector<BeltSlotData> slots;
    std::vector<AnchorData> anchors;
    std::vector<std::string> detector;
    std::string driveThruEndSlot;
    std::string droneEndSlot;
    DroneTableData droneTable;
    ENGINE_FIELDS(ConveyorData, beltLayer, slotSize, beltColor, arrowColor, moveTime, slots, anchors, detector, driveThruEndSlot,
                  droneEndSlot, droneTable)
};

// The position is in the same space as the carousel's centre, not relative to it; BuildCarousel
// does the subtraction.
struct JunctionData {
    std::vector<float> position;
    std::vector<float> size;
    std::vector<std::string> foodTagsToDetect;
    float junctionDetectionValue = 0.0f;
    ENGINE_FIELDS(JunctionData, position, size, foodTagsToDetect, junctionDetectionValue)
};

// The ring points are relative to the centre, unlike the junction positions. Where the first slot
// sits is a fraction of the way round the ring, and a slot count of 0 leaves the ring without
// slots.
struct CarouselData {
    std::vector<float> centre;
    std::vector<std::vector<float>> points;
    std::int32_t slotCount = 0;
    float speed = 0.0f;
    float loadingPoint = 0.0f;
    float firstSlotAt = 0.0f;
    std::vector<float> slotSize;
    std::vector<float> slotColor;
    // The track drawn under the ring: width across it, height, colour.
    float trackWidth = 0.0f;
    float trackHeight = 0.05f;
    std::vector<float> trackColor;
    std::string lastArrowSlot;
    std::vector<JunctionData> junctions;
    ENGINE_FIELDS(CarouselData, centre, points, slotCount, speed, loadingPoint, firstSlotAt, slotSize, slotColor,
                  trackWidth, trackHeight, trackColor, lastArrowSlot, junctions)
};

// Both records sit in the same section, so a single read fills them together.
struct BeltSections {
    ConveyorData conveyor;
    CarouselData carousel;
    ENGINE_FIELDS(BeltSections, conveyor, carousel)
};

using SceneBuild::V;

// Creates a child at a local position and turns it about the vertical axis only, so pitch and roll
// are zero.
GameObject& TurnedChild(GameObject& parent, std::string name, Vector3 local = {}, float yaw = 0.0f) {
    GameObject& child = SceneBuild::Child(parent, std::move(name), local);
    child.transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return child;
}

// A box of the given size; coloured when the data gives a colour, else
// drawn in the colour of its material's name.
Engine::Renderer& BeltLook(GameObject& object, const char* material, Vector3 size, const std::vector<float>& color = {}) {
    // Each call makes its own material, so colouring one object leaves the others as they are.
    auto look = std::make_shared<Engine::Material>(material);
    // Three numbers are taken as opaque, with alpha 1. A list of any other length than three or
    // four, the empty default included, sets no colour.
    if (color.size() == 3 || color.size() == 4)
        look->SetColorMain({color[0], color[1], color[2], color.size() == 4 ? color[3] : 1.0f});
    auto& renderer = object.AddComponent<Engine::Renderer>(std::vector{look});
    renderer.SetLocalBounds({}, size);
    return renderer;
}

// Looks a slot up by name and logs a warning that says what it was wanted for. The result can be
// null, and callers have to cope with that.
ArrowSlotInConveyorBelt* Named(const ConveyorSlotRegistry& registry, const std::string& name, const char* what) {
    ArrowSlotInConveyorBelt* slot = registry.Slot(name);
    if (!slot) Engine::Log::Warning(std::string("Conveyor: no slot \"") + name + "\" for the " + what);
    return slot;
}

// Creates slots, their arrow marks and the anchors, and publishes slots and anchors by name. It
// must run before anything that calls Named.
void BuildSlots(GameObject& root, const ConveyorData& data, ConveyorSlotRegistry& registry) {
    const Vector3 size = V(data.slotSize, {0.8f, 0.2f, 0.8f});
    GameObject& arrows = TurnedChild(root, "Arrows");
    arrows.AddComponent<ArrowsContainer>();
    for (const BeltSlotData& entry : data.slots) {
        // The registry is tested while it is being filled, so of two slots with the same name the
        // first one wins. The skipped one gets no arrow either.
        if (entry.name.empty() || registry.Slot(entry.name)) {
            Engine::Log::Warning("Conveyor: slot without a name or named twice (\"" + entry.name + "\") skipped");
            continue;
        }
        GameObject& object = TurnedChild(root, "Slot" + entry.name, V(entry.position), entry.yaw);
        // This is the same layer number that Build stores in the global variables, so the two have
        // to stay equal.
        object.SetLayer(data.beltLayer);
        object.AddComponent<Engine::BoxCollider>(Vector3{}, size);
        BeltLook(object, "ConveyorBelt", size, data.beltColor);
        auto& slot = object.AddComponent<ArrowSlotInConveyorBelt>();
        slot.packJunction = entry.packJunction;
        slot.firstDiningSlot = entry.firstDiningSlot;
        slot.finalDroneDeliverySlot = entry.finalDroneDeliverySlot;
        slot.finalDiningSlot = entry.finalDiningSlot;
        slot.fiveFoodConveyorBeltCheck = entry.fiveFoodConveyorBeltCheck;
        slot.tenthFoodConveyorBeltCheck = entry.tenthFoodConveyorBeltCheck;
        slot.slotAreaIndex = entry.slotAreaIndex;
        // Publishing here also arms the duplicate test for the entries that follow.
        registry.slots.emplace_back(entry.name, slot);
        // A mark on the belt's top, pointing the way the slot faces.
        GameObject& arrow = TurnedChild(arrows, "Arrow" + entry.name, V(entry.position), entry.yaw);
        // A quarter of the slot's length along its facing: with a length of 0.8 and yaw 0 the mark
        // sits 0.2 ahead of the slot's centre.
        const Vector3 ahead = Engine::Quaternion::Euler(0.0f, entry.yaw, 0.0f) * Vector3::forward() * (size.z * 0.25f);
        // Half the slot's height plus half the mark's own thickness of 0.02 rests the mark on the
        // belt. With a height of 0.2 its centre is 0.11 up and its underside is at 0.10, level
        // with the top. The arrows' parent has no offset or turn, so slot positions hold there
        // unchanged.
        arrow.transform().SetLocalPosition(V(entry.position) + ahead + Vector3{0.0f, size.y * 0.5f + 0.01f, 0.0f});
        BeltLook(arrow, "ConveyorArrow", {size.x * 0.25f, 0.02f, size.z * 0.25f}, data.arrowColor);
    }
    // Unlike slots, anchors are not tested for empty or repeated names; all of them are published
    // in data order.
    for (const AnchorData& entry : data.anchors) {
        GameObject& anchor = TurnedChild(root, entry.name, V(entry.position), entry.yaw);
        registry.anchors.emplace_back(entry.name, anchor.transform());
    }
}

// Slots join the detector in the order the data names them. An unknown name is logged and dropped,
// so the list can be shorter than the data's.
void BuildDetector(GameObject& root, const ConveyorData& data, const ConveyorSlotRegistry& registry) {
    auto& detector = root.AddComponent<FiveFoodOnConveyourBeltDetector>();
    for (const std::string& name : data.detector)
        if (ArrowSlotInConveyorBelt* slot = Named(registry, name, "fill detector"))
            detector.arrowSlotInConveyorBelts.emplace_back(slot);
    // The manager is looked up when the event fires, not now, so it need not exist while the scene
    // is being built. Without one the event does nothing; the tutorial event below works the same
    // way.
    detector.showRvButton.AddPersistent([] {
        if (PackingAreaDataManager* area = PackingAreaDataManager::Instance()) area->ShowRvButton();
    });
    detector.triggerDroneDeliveryFTUE.AddPersistent([] {
        if (FTUEManager* tutorials = FTUEManager::Instance()) tutorials->TriggerDroneDeliveryFTUE();
    });
}

// Plain pointers to components that belong to the "Delivery" object; this struct only carries them
// to the next build step.
struct Delivery {
    DriveThruManager* driveThru = nullptr;
    DroneDeliveryManager* drones = nullptr;
};

// Both managers are created even if their end slot is not found. In that case the warning is
// logged and the slot is set to null.
Delivery BuildDelivery(GameObject& root, const ConveyorData& data, const ConveyorSlotRegistry& registry) {
    GameObject& object = TurnedChild(root, "Delivery");
    Delivery delivery;
    delivery.driveThru = &object.AddComponent<DriveThruManager>();
    delivery.driveThru->lastDrivethruDeliverySlot = Named(registry, data.driveThruEndSlot, "drive-thru end");
    delivery.drones = &object.AddComponent<DroneDeliveryManager>();
    delivery.drones->finalArrowSlot = Named(registry, data.droneEndSlot, "drone end");
    const Vector3 size = V(data.droneTable.size, {1.6f, 1.0f, 1.2f});
    GameObject& table = TurnedChild(root, "DroneTable", V(data.droneTable.position));
    BeltLook(table, "DroneTable", size);
    // The pile anchor is measured from the table, so it moves along when the table's position
    // changes.
    delivery.drones->foodStackPosInTable = TurnedChild(table, "FoodStackPos", V(data.droneTable.pileAnchor)).transform();
    return delivery;
}

// Every food item template gets its conveyor mover and the channel managers
// its need checks ask; the copies the machines make keep them.
void CompleteFoodTemplates(Engine::World& world, const ConveyorData& data, const Delivery& delivery) {
    for (Food* food : world.FindObjectsOfType<Food>(true)) {
        if (delivery.driveThru) food->driveThruManager = Engine::Ref<IDriveThruOrderWindow>(delivery.driveThru);
        if (delivery.drones) food->droneDeliveryManager = Engine::Ref<IDroneOrderWindow>(delivery.drones);
        // Types numbered above 6 still get the managers set above but no mover. A food that
        // already has a mover keeps it along with its own move time, so none ends up with two.
        if (static_cast<std::int32_t>(food->foodType) > 6 || food->GetComponent<FoodMoverInConveyorBelt>()) continue;
        food->AddComponent<FoodMoverInConveyorBelt>().moveTime = data.moveTime;
    }
}

// Builds the ring path, the optional track, the moving slots and the junctions. All of them are
// children of the ring object, which stands at the centre and is not turned.
void BuildCarousel(GameObject& root, const CarouselData& data, const ConveyorSlotRegistry& registry) {
    GameObject& ring = TurnedChild(root, "Carousel", V(data.centre));
    std::vector<Vector3> points;
    for (const auto& point : data.points) points.push_back(V(point));
    // This only warns; the ring is still built with the points there are.
    if (points.size() < 3) Engine::Log::Warning("Conveyor: the carousel ring has fewer than 3 points");
    auto& path = ring.AddComponent<Engine::SplinePath>(points, true);
    auto& record = ring.AddComponent<DiningAreaSplineFoodPath>();
    record.lastArrowSlot = Named(registry, data.lastArrowSlot, "carousel loading");

    // A track width of 0, the default, leaves the track out.
    if (data.trackWidth > 0.0f) {
        // One flat box per side of the ring, just under the slots.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3 from = points[i];
            // The remainder wraps the last side back to the first point, which closes the ring.
            const Vector3 to = points[(i + 1) % points.size()];
            // The boxes are not turned, so a strip fits a side that runs along x or z. From (-2,
            // 0, -1) to (2, 0, -1) with width 1 the box is 5 by 1: half a width past each end,
            // which fills the corners.
            const Vector3 size{std::abs(to.x - from.x) + data.trackWidth, data.trackHeight,
                               std::abs(to.z - from.z) + data.trackWidth};
            const Vector3 middle = (from + to) * 0.5f - Vector3{0.0f, data.trackHeight, 0.0f};
            BeltLook(TurnedChild(ring, "Track" + std::to_string(i), middle), "CarouselTrack", size, data.trackColor);
        }
    }
    const Vector3 size = V(data.slotSize, {0.8f, 0.1f, 0.8f});
    for (std::int32_t k = 0; k < data.slotCount; ++k) {
        GameObject& object = TurnedChild(ring, "CarouselSlot" + std::to_string(k));
        BeltLook(object, "CarouselSlot", size, data.slotColor);
        auto& follower = object.AddComponent<Engine::SplineFollower>();
        follower.SetPath(&path);
        follower.SetSpeed(data.speed);
        // Spreads the slots evenly. With 4 slots and a start of 0.5 they get 0.5, 0.75, 1.0 and
        // 1.25, and taking off the floor turns the last two into 0 and 0.25. A negative start
        // wraps too: -0.25 becomes 0.75.
        const double at = static_cast<double>(data.firstSlotAt) + static_cast<double>(k) / data.slotCount;
        follower.SetPercent(at - std::floor(at));
        auto& slot = object.AddComponent<DiningAreaFoodSlot>();
        const std::size_t loading = follower.AddPointEvent(data.loadingPoint);
        // The callback outlives this loop pass, so it captures the reference by value and tests it
        // each time before using it.
        Engine::Ref<DiningAreaFoodSlot> self(slot);
        follower.pointEvent(loading).AddPersistent([self] {
            if (self) self->CheckToGrabFood();
        });
    }
    for (std::size_t k = 0; k < data.junctions.size(); ++k) {
        const JunctionData& entry = data.junctions[k];
        // Moves the junction into the ring's space. With the centre at (10, 0, 4), a junction at
        // (12, 0, 4) gets the local position (2, 0, 0). Plain subtraction is enough because the
        // ring is not turned.
        GameObject& object = TurnedChild(ring, "Junction" + std::to_string(k), V(entry.position) - V(data.centre));
        object.AddComponent<Engine::BoxCollider>(Vector3{}, V(entry.size, {1.0f, 1.0f, 1.0f})).SetIsTrigger(true);
        auto& junction = object.AddComponent<JunctionSwitcherForDiningConveryorBelt>();
        junction.foodTagsToDetect = entry.foodTagsToDetect;
        junction.junctionDetectionValue = entry.junctionDetectionValue;
    }
}

}  // namespace

void ConveyorSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    BeltSections sections;
    if (!file.ReadSection(SectionKey, sections)) return;
    ConveyorData& conveyor = sections.conveyor;
    // Checked before the root is created, so a bad layer leaves no half-built conveyor behind.
    if (conveyor.beltLayer < 0 || conveyor.beltLayer > 31) {
        Engine::Log::Error("Conveyor: belt layer " + std::to_string(conveyor.beltLayer) + " is not 0..31; no conveyor");
        return;
    }
    if (conveyor.slots.empty()) Engine::Log::Warning("Conveyor: the scene data has no belt slots");

    GameObject& root = scene.CreateGameObject(RootName);
    root.AddComponent<PackageAreaConveyorBeltManager>();
    auto& registry = root.AddComponent<ConveyorSlotRegistry>();
    // Without this object the belt layer is not published and a warning is logged, but the
    // conveyor is still built.
    if (auto* globals = scene.world().FindObjectOfType<GlobalVariablesContainer>(true))
        globals->arrowsInBeltLayer = conveyor.beltLayer;
    else
        Engine::Log::Warning("Conveyor: no scene registry for the belt layer");

    // The slots come first because the detector, delivery and carousel steps resolve names in the
    // registry. The food templates come after delivery because they store its managers.
    BuildSlots(root, conveyor, registry);
    BuildDetector(root, conveyor, registry);
    const Delivery delivery = BuildDelivery(root, conveyor, registry);
    CompleteFoodTemplates(scene.world(), conveyor, delivery);
    BuildCarousel(root, sections.carousel, registry);
}

}  // namespace Game
