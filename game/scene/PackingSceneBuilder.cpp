/*
 * Turns one record of the scene file into a tree of objects under a single root and links them by
 * reference. Build checks each record's kind, passes it to a helper and stores the tables and
 * managers it gets in PackingAreaDataManager. A table resolves its belt names once, puts itself on
 * its junction and then shares the same links with its packers. Counters per kind give each table
 * its index, from which object names and packer places are worked out, so the order of tables in
 * the file matters. Records of an unknown kind and missing belt names are logged and left out
 * while the rest is still built.
 */
#include "game/scene/PackingSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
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
using Kind = PackagingWorker::WorkerType;

// One packer of a table. The three points are applied with SetPosition once the child object
// exists, not handed to Child as offsets, and yaw turns the packer about the y axis only.
struct WorkerData {
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<float> packingPos;
    std::vector<float> focusPoint;
    float focusFov = 9.0f;
    ENGINE_FIELDS(WorkerData, position, yaw, packingPos, focusPoint, focusFov)
};

struct PackingTableData {
    // 0 is dining, 1 drive-thru and 2 drone. Build skips other values before the number is cast to
    // a worker type or used as an array index.
    std::int32_t kind = 0;
    std::vector<float> position;
    std::vector<float> size;
    // Names in the conveyor's slot registry.
    std::string junction;
    // Looked up for a table of each kind, but passed on to dining packers only.
    std::string outlet;
    // Looked up as an anchor, not as a slot. An empty name is still looked up, whereas an empty
    // junction or outlet simply means the table has none.
    std::string dropPoint;
    std::vector<std::string> nextSlots;
    std::vector<WorkerData> workers;
    ENGINE_FIELDS(PackingTableData, kind, position, size, junction, outlet, dropPoint, nextSlots, workers)
};

struct PackingManagerData {
    // Build accepts 11 to 13 and skips an entry with another value.
    std::int32_t managerType = 13;
    std::vector<float> position;
    ENGINE_FIELDS(PackingManagerData, managerType, position)
};

struct UnlockButtonData {
    // 1 gives the sign's objects their Drone names; another value gives DriveThru names. The
    // number itself goes to the button unchanged.
    std::int32_t areaIndex = 0;
    std::int32_t cost = 0;
    std::vector<float> position;
    // The tutorials' trigger point whose kiosk-order count the sign counts down to.
    std::int32_t FtueIndex = 0;
    std::vector<float> size;
    // The unlock label's world canvas, above the sign.
    SceneBuild::WorldWidgetData label;
    // The price's world canvas, on the sign's face; none without a size.
    SceneBuild::WorldWidgetData priceLabel;
    ENGINE_FIELDS(UnlockButtonData, areaIndex, cost, position, FtueIndex, size, label, priceLabel)
};

struct PackingData {
    float TWO_X_SPEED_MAX_TIME = 300.0f;
    Engine::AnimatorController workerAnimator;
    std::vector<PackingTableData> tables;
    std::vector<PackingManagerData> managers;
    std::vector<UnlockButtonData> unlockButtons;
    std::vector<float> rvWorldButton;
    std::vector<float> timer;
    // One sound for all packers, each of which plays it through its own audio source.
    std::string cashSound;
    ENGINE_FIELDS(PackingData, TWO_X_SPEED_MAX_TIME, workerAnimator, tables, managers, unlockButtons, rvWorldButton,
                  timer, cashSound)
};

// Wrapper for the nesting in the file: ReadSection is given the outer section, and the packing
// record is a member inside it.
struct KitchenPacking {
    PackingData packing;
    ENGINE_FIELDS(KitchenPacking, packing)
};

using SceneBuild::V;

using SceneBuild::Child;

using SceneBuild::StandingLook;

// Prefix for object names. Dining breaks out to the last return, so a value outside the three
// kinds would also be named Dining.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::DriveThruPackingWorker: return "DriveThru";
        case Kind::DronePackingWorker: return "Drone";
        case Kind::DiningPackingWorker: break;
    }
    return "Dining";
}

// Translates between two separate enums by name, so their numeric values need not agree. As in
// KindName, dining is also the fallback.
CharacterSleepManager::WorkerType SleepTypeOf(Kind kind) {
    switch (kind) {
        case Kind::DriveThruPackingWorker: return CharacterSleepManager::WorkerType::driveThruPackingWorker;
        case Kind::DronePackingWorker: return CharacterSleepManager::WorkerType::dronePackingWorker;
        case Kind::DiningPackingWorker: break;
    }
    return CharacterSleepManager::WorkerType::diningPackingWorker;
}

// What a table takes from the conveyor; each missing name is reported once.
struct BeltLinks {
    ArrowSlotInConveyorBelt* junction = nullptr;
    ArrowSlotInConveyorBelt* outlet = nullptr;
    Engine::Transform* dropPoint = nullptr;
    std::vector<Engine::Ref<ArrowSlotInConveyorBelt>> nextSlots;
};

// Looks up a table's belt names and leaves null whatever is not found. With no registry it returns
// empty links without a word, because Build has already logged the missing conveyor once. The
// table name serves only the warnings.
BeltLinks LinksOf(const ConveyorSlotRegistry* registry, const PackingTableData& data, const std::string& table) {
    BeltLinks links;
    if (!registry) return links;
    const auto slot = [&](const std::string& name, const char* what) -> ArrowSlotInConveyorBelt* {
        if (name.empty()) return nullptr;
        ArrowSlotInConveyorBelt* found = registry->Slot(name);
        if (!found) Engine::Log::Warning("Packing: no conveyor slot \"" + name + "\" for " + table + "'s " + what);
        return found;
    };
    links.junction = slot(data.junction, "junction");
    links.outlet = slot(data.outlet, "outlet");
    // Unknown names are dropped and the rest keep the file's order, so the list closes up: with A,
    // B, C and no slot B it holds A, C.
    for (const std::string& name : data.nextSlots)
        if (ArrowSlotInConveyorBelt* next = slot(name, "slots after the drop point")) links.nextSlots.emplace_back(next);
    links.dropPoint = registry->Anchor(data.dropPoint);
    if (!links.dropPoint)
        Engine::Log::Warning("Packing: no conveyor anchor \"" + data.dropPoint + "\" for " + table + "'s drop point");
    return links;
}

// A junction names the first dining table, then the second; one table of
// each other kind.
void NameTableOnJunction(ArrowSlotInConveyorBelt& junction, PackagingWorkerTable& table) {
    // Tables claim a junction's fields in the order they are built, and a claimed field is not
    // overwritten. A third dining table on one junction is logged and stays off it, though the
    // table itself is still built.
    switch (table.tableType) {
        case Kind::DiningPackingWorker:
            if (!junction.diningPackageWorkers)
                junction.diningPackageWorkers = table;
            else if (!junction.diningPackageWorkers2)
                junction.diningPackageWorkers2 = table;
            else
                Engine::Log::Warning("Packing: junction " + junction.name() + " already serves two dining tables");
            return;
        case Kind::DriveThruPackingWorker:
            // The first table keeps the place; a later one of the same kind is passed over without
            // a warning.
            if (!junction.driveThruPackageWorkers) junction.driveThruPackageWorkers = table;
            return;
        case Kind::DronePackingWorker:
            if (!junction.droneDeliveryPackageWorkers) junction.droneDeliveryPackageWorkers = table;
            return;
    }
}

// Builds one packer as a child of its table and fills in the references PackagingWorker holds. The
// two numbers differ: index counts packers within a kind and only names objects, while place is
// the packer's number across all kinds.
PackagingWorker& BuildWorker(GameObject& table, const WorkerData& data, const PackingData& section, Kind kind,
                             const BeltLinks& links, std::int32_t index, std::int32_t place) {
    GameObject& object = Child(table, std::string(KindName(kind)) + "Packer" + std::to_string(index), {}, false);
    object.transform().SetPosition(V(data.position));
    object.transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, data.yaw, 0.0f));
    StandingLook(object, "PackingWorker", {0.6f, 1.8f, 0.6f});
    // The centre is at half the height, 0.9 of 1.8, so the box stands on the packer's origin
    // instead of sinking halfway below it.
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, 0.9f, 0.0f}, Vector3{0.6f, 1.8f, 0.6f});
    // The idle manager, the sleep manager and the packer all refer to this one animator.
    auto& animator = object.AddComponent<Engine::Animator>(section.workerAnimator);
    auto& idle = object.AddComponent<CharactersIdleAnimationManager>();
    idle.animator = animator;
    auto& sleep = object.AddComponent<CharacterSleepManager>();
    sleep.workerType = SleepTypeOf(kind);
    sleep.animator = animator;
    GameObject& zzz = Child(object, "SleepingEffect", {0.0f, 2.2f, 0.0f});
    sleep.sleepingEffect = zzz.AddComponent<Engine::ParticleSystem>();
    Child(zzz, "SleepingBubble", {}, false);

    auto& worker = object.AddComponent<PackagingWorker>();
    worker.workerType = kind;
    worker.packingWorkerIndex = place;
    worker.animator = animator;
    worker.charactersIdleAnimationManager = idle;
    worker.characterSleepManager = sleep;
    // A child of the table, not of the packer, so the spot does not move along when the packer
    // does. The focus point below hangs on the packer instead.
    GameObject& packingPos = Child(table, "PackingPos" + std::to_string(index));
    packingPos.transform().SetPosition(V(data.packingPos));
    worker.packingPosInTable = packingPos.transform();
    worker.moneyBurstEffect = Child(object, "MoneyBurst", {0.0f, 1.0f, 0.0f}).AddComponent<Engine::ParticleSystem>();
    worker.cashRewardSound = object.AddComponent<Engine::AudioSource>(section.cashSound);
    GameObject& focus = Child(object, "FocusPoint");
    focus.transform().SetPosition(V(data.focusPoint));
    worker.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>(data.focusFov);
    // Without a conveyor these links are null and the slot list is empty; the packer is built all
    // the same.
    worker.foodArrowJunctionSlot = links.junction;
    worker.foodPickupAndDropPointInConveyorBelt = links.dropPoint;
    worker.nextSlotsWhenDropped = links.nextSlots;
    if (kind == Kind::DiningPackingWorker) worker.diningAreaLastArrowSlot = links.outlet;
    return worker;
}

// tableIndex counts tables of this kind only, from 0. The cast relies on WorkerType's values
// matching the file's 0, 1 and 2, which Build has already checked.
PackagingWorkerTable& BuildTable(GameObject& root, const PackingTableData& data, const PackingData& section,
                                 const ConveyorSlotRegistry* registry, std::int32_t tableIndex) {
    const auto kind = static_cast<Kind>(data.kind);
    const std::string name = std::string(KindName(kind)) + "PackingTable" + std::to_string(tableIndex);
    GameObject& object = Child(root, name, V(data.position), false);
    const Vector3 size = V(data.size, {2.0f, 1.0f, 1.0f});
    StandingLook(object, "PackingTable", size);
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    auto& table = object.AddComponent<PackagingWorkerTable>();
    table.tableType = kind;
    table.thisTableIndex = tableIndex;
    table.table = object.transform();
    // At the table's full height, the top face of the collider, which reaches from 0 to size.y.
    table.effectTransform = Child(object, "UpgradeEffectPoint", {0.0f, size.y, 0.0f}).transform();

    // Resolved once here rather than for each packer, so a missing name is not reported again for
    // every seat.
    const BeltLinks links = LinksOf(registry, data, name);
    if (links.junction) NameTableOnJunction(*links.junction, table);
    // Only a warning: the loop below builds as many packers as the file lists.
    if (data.workers.size() != static_cast<std::size_t>(PackingAreaDataManager::WorkersPerTable))
        Engine::Log::Warning("Packing: " + name + " has " + std::to_string(data.workers.size()) + " packers, not 3");
    // Places 0-8 (three per kind, in kind order) are the first tables'; a
    // further table of a kind numbers its packers from 9 on.
    for (std::size_t w = 0; w < data.workers.size(); ++w) {
        const auto seat = static_cast<std::int32_t>(w);
        // The second dining table (index 1, kind 0) gives seat 2 the place 9 + 0 + 2 = 11, and its
        // object is named with 2 + 3 = 5. The first drone table (index 0, kind 2) starts at 6.
        // Places stay distinct only with at most three packers a table, since a seat 3 at the
        // first dining table would get 3, the first drive-thru place.
        const std::int32_t place = 9 * tableIndex + 3 * data.kind + seat;
        table.packagingWorkers.emplace_back(
            BuildWorker(object, data.workers[w], section, kind, links, seat + 3 * tableIndex, place));
    }
    return table;
}

// Creates the boost's objects and gives the area manager its references to them. Text, bar fill
// and visibility are not set here.
void BuildBoostDisplay(GameObject& root, const PackingData& data, PackingAreaDataManager& area) {
    GameObject& button = Child(root, "PackingSpeedRvWorldButton", V(data.rvWorldButton), false);
    StandingLook(button, "RvWorldButton", {1.0f, 1.0f, 0.2f});
    area.RvWorldButton = button;
    GameObject& timer = Child(root, "PackingSpeedTimer", V(data.timer), false);
    area.timerParent = timer;
    area.timerText = Child(timer, "TimerText").AddComponent<Engine::Text>();
    area.progressBar = Child(timer, "ProgressBar").AddComponent<Engine::Image>();
}

// The sign is linked to the area only by the index its button holds; PackingAreaDataManager gets
// no reference to it.
void BuildUnlockButton(GameObject& root, const UnlockButtonData& data) {
    const char* area = data.areaIndex == 1 ? "Drone" : "DriveThru";
    GameObject& sign = Child(root, std::string(area) + "PackingAreaUnlock", V(data.position), false);
    const Vector3 size = V(data.size, {1.5f, 1.0f, 0.2f});
    StandingLook(sign, "UnlockSign", size);
    // Tapped in the world like the machines and kiosks.
    sign.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    auto& button = sign.AddComponent<PackageAreaBuyButton>();
    button.costOfThisPackingArea = data.cost;
    button.thisAreaIndex = data.areaIndex;
    button.FtueIndex = data.FtueIndex;
    GameObject& label = SceneBuild::WorldCanvas(sign, std::string(area) + "UnlockLabel", data.label, true);
    Engine::Text& text = SceneWidgets::Label(label.transform(), SceneBuild::Sized("UnlockCountText", "", data.label));
    button.machineUnlockCountText = text;
    // An empty size means no price canvas is wanted, and priceText is then left unassigned.
    if (!data.priceLabel.size.empty()) {
        GameObject& price = SceneBuild::WorldCanvas(sign, std::string(area) + "PriceLabel", data.priceLabel, true);
        button.priceText = SceneWidgets::Label(price.transform(), SceneBuild::Sized("PriceText", "", data.priceLabel));
    }
    button.characterImg = Child(sign, "Character", {0.0f, 1.5f, 0.0f});
    sign.SetActive(true);
}

}  // namespace

void PackingSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    KitchenPacking section;
    // Returns before anything is created, so without the section there is no root object and no
    // area manager.
    if (!file.ReadSection(SectionKey, section)) return;
    const PackingData& data = section.packing;
    Engine::World& world = scene.world();
    // Searched once, before the tables, and passed down as a pointer that may be null.
    const auto* registry = world.FindObjectOfType<ConveyorSlotRegistry>(true);
    if (!registry) Engine::Log::Warning("Packing: no conveyor in the scene; the packers have no belt");

    GameObject& root = scene.CreateGameObject(RootName);
    auto& area = root.AddComponent<PackingAreaDataManager>();
    area.TWO_X_SPEED_MAX_TIME = data.TWO_X_SPEED_MAX_TIME;
    // Next index for each kind. Tables of kinds 0, 5, 0, 1 get 0, none, 1, 0: the skipped one uses
    // up no number.
    std::int32_t counts[3] = {0, 0, 0};
    for (const PackingTableData& table : data.tables) {
        if (table.kind < 0 || table.kind > 2) {
            Engine::Log::Warning("Packing: a table of kind " + std::to_string(table.kind) + " skipped");
            continue;
        }
        PackagingWorkerTable& built = BuildTable(root, table, data, registry, counts[table.kind]++);
        // Each list grows in step with its counter, so a table's thisTableIndex is also its
        // position in the list.
        auto& list = table.kind == 0   ? area.diningPackingTables
                     : table.kind == 1 ? area.driveThruPackingTables
                                       : area.dronePackingTables;
        list.emplace_back(built);
    }
    for (const PackingManagerData& entry : data.managers) {
        const auto type = static_cast<ManagerTypes>(entry.managerType);
        if (entry.managerType < 11 || entry.managerType > 13) {
            Engine::Log::Warning("Packing: area manager of kind " + std::to_string(entry.managerType) + " skipped");
            continue;
        }
        GameObject& object = Child(root, "PackingManager" + std::to_string(entry.managerType), V(entry.position), false);
        StandingLook(object, "Manager", {0.7f, 1.9f, 0.7f});
        auto& manager = object.AddComponent<ManagerCharacter>();
        manager.managerType = type;
        // If the file lists a type twice, both characters are built and the field ends up
        // referring to the later one.
        if (type == ManagerTypes::DiningManager) area.diningPackagingManager = manager;
        if (type == ManagerTypes::DriveThruManager) area.driveThruManager = manager;
        if (type == ManagerTypes::DroneManager) area.droneDeliveryManager = manager;
    }
    BuildBoostDisplay(root, data, area);
    for (const UnlockButtonData& button : data.unlockButtons) BuildUnlockButton(root, button);
}

}  // namespace Game
