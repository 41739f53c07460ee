/*
 * Turns one section of the scene data into the kitchen: machines with their buttons, managers and
 * unlock signs, dish templates, and the upgrade panel. The structs at the top mirror the data; the
 * build step reads them once, makes the shared services, then the templates, and last the
 * machines, because each machine is handed references to the other two. Food type is the key that
 * ties it together, as it indexes the looks, templates, icons and the registry's machine list.
 * Dish level is the second index, so the order of lists in the data matters. Machines, dishes and
 * looks with a type out of range are logged and skipped.
 */
#include "game/scene/KitchenScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"
#include "game/kitchen/DrinkQueueStandIn.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodMeshChangerAccrodingToItsLevel.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineAnimationEvent.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/OrdersStandIn.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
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

// --- scene data -------------------------------------------------------------

struct MachineModelData {
    // These lengths overwrite those of the Produce, Dispense and Build states in this model's own
    // copy of the base controller, so the models of one machine can differ in timing.
    float produceClipLength = 1.0f;
    float dispenseClipLength = 0.5f;
    float buildClipLength = 1.0f;
    ENGINE_FIELDS(MachineModelData, produceClipLength, dispenseClipLength, buildClipLength)
};

struct ButtonData {
    std::vector<float> position;
    std::vector<float> colliderSize;
    // Height of the pivot over the button's origin; the green and red faces, the icon and the
    // timer all hang from that pivot and move with it.
    float pivotHeight = 0.4f;
    float pressClipLength = 0.4f;
    float pressEventTime = 0.0f;
    ENGINE_FIELDS(ButtonData, position, colliderSize, pivotHeight, pressClipLength, pressEventTime)
};

struct MachineManagerData {
    std::vector<float> position;
    float jumpClipLength = 0.6f;
    // A normalized time, so a fraction of the clip and not a duration: with these defaults the
    // event falls at 0.5 * 0.6 = 0.3 into the jump.
    float jumpEventTime = 0.5f;
    ENGINE_FIELDS(MachineManagerData, position, jumpClipLength, jumpEventTime)
};

struct UnlockSignData {
    // Added to the machine's position without applying its rotationY, because the sign is a child
    // of the kitchen root and not of the machine.
    std::vector<float> offset;
    std::int32_t cost = 0;
    std::string name;
    std::vector<float> colliderSize;
    ENGINE_FIELDS(UnlockSignData, offset, cost, name, colliderSize)
};

// One machine and everything that stands with it. The position is set under the kitchen root,
// while the trays, storage props, points, badge and bars become children of the machine object, so
// their values are relative to it.
struct MachineData {
    std::string name;
    // Picks the machine's slot in the registry, so it has to be unique among the machines; a later
    // machine with a type already taken is skipped.
    std::int32_t foodType = 0;
    bool isDrinkMachine = false;
    // Only compared, and only for drink machines: the pool in use is derived from foodType, and a
    // different number here gives a warning.
    std::int32_t poolType = 0;
    std::int32_t supplyCheckIndex = 0;
    std::vector<float> position;
    float rotationY = 0.0f;
    std::vector<float> colliderSize;
    std::vector<std::vector<float>> trayPositions;
    std::vector<std::vector<float>> storageProps;
    std::vector<float> foodSpawnPos;
    std::vector<float> foodPickUpPoint;
    std::vector<float> mechanicRepairPos;
    std::vector<float> effectPoint;
    std::vector<float> badge;
    std::vector<float> marker;
    std::vector<float> repairBar;
    std::vector<float> outOfSupply;
    // One model per upgrade level, level 0 first; the position in this list becomes the index into
    // the machine's animators.
    std::vector<MachineModelData> models;
    ButtonData button;
    MachineManagerData manager;
    UnlockSignData unlockSign;
    std::string productionSound;
    std::string cashSound;
    std::string smokeSound;
    ENGINE_FIELDS(MachineData, name, foodType, isDrinkMachine, poolType, supplyCheckIndex, position, rotationY,
                  colliderSize, trayPositions, storageProps, foodSpawnPos, foodPickUpPoint, mechanicRepairPos,
                  effectPoint, badge, marker, repairBar, outOfSupply, models, button, manager, unlockSign,
                  productionSound, cashSound, smokeSound)
};

struct FoodItemData {
    std::int32_t foodType = 0;
    // Valid from 0 to 2. It selects the mesh and material from the type's look and the slot in the
    // template table.
    std::int32_t level = 0;
    std::string tag;
    std::int32_t layer = 0;
    std::vector<float> size;
    float spawnScale = 1.0f;
    std::vector<float> lid;
    std::vector<float> stackTop;
    std::int32_t bites = 0;
    float packClipLength = 1.0f;
    ENGINE_FIELDS(FoodItemData, foodType, level, tag, layer, size, spawnScale, lid, stackTop, bites, packClipLength)
};

struct FoodLookData {
    std::int32_t foodType = 0;
    // Both lists are indexed by dish level, so entry 1 dresses the level 1 dish. A list may be
    // shorter than the number of levels; the dish then gets an empty mesh name or no material.
    std::vector<std::string> meshes;
    std::vector<std::string> materials;
    ENGINE_FIELDS(FoodLookData, foodType, meshes, materials)
};

struct UpgradePanelData {
    std::vector<float> size;
    // Where the panel is placed when it is built, as its anchored height.
    float closedHeight = -1600.0f;
    std::int32_t tabs = 10;
    ENGINE_FIELDS(UpgradePanelData, size, closedHeight, tabs)
};

struct KitchenSection {
    // The controllers serve as patterns: each animator gets a copy with its own clip lengths, so
    // one entry here serves many objects.
    Engine::AnimatorController foodMachineAnimator;
    Engine::AnimatorController drinkMachineAnimator;
    Engine::AnimatorController buttonAnimator;
    Engine::AnimatorController managerAnimator;
    Engine::AnimatorController packingAnimator;
    std::vector<MachineData> machines;
    std::vector<FoodItemData> foodItems;
    std::vector<FoodLookData> foodLooks;
    UpgradePanelData upgradePanel;
    // The food icons of each type (food-type order), one per research level.
    std::vector<std::vector<std::string>> foodIcons;
    ENGINE_FIELDS(KitchenSection, foodMachineAnimator, drinkMachineAnimator, buttonAnimator, managerAnimator,
                  packingAnimator, machines, foodItems, foodLooks, upgradePanel, foodIcons)
};

// The look of one food type, with both lists indexed by level. The materials are shared pointers,
// so all templates of the type use the same material objects.
struct Looks {
    std::vector<std::string> meshes;
    std::vector<std::shared_ptr<Engine::Material>> materials;
};

// --- helpers ----------------------------------------------------------------

using SceneBuild::V;

using SceneBuild::Child;

// The controller with one state's clip length (and the time of its events'
// first entry, when given) taken from the data.
Engine::AnimatorController WithClip(Engine::AnimatorController controller, std::string_view state, float length,
                                    float eventTime = -1.0f) {
    // The loop goes on after a match, so each state of that name is changed. A name that matches
    // nothing returns the controller as it came, without a warning, so the state names passed in
    // must agree with the data.
    for (auto& s : controller.states) {
        if (s.name != state) continue;
        s.clipLength = length;
        // A negative time means "not given" and keeps the event times from the data. Zero does
        // count as given and moves the first event to the start of the clip; later events are left
        // alone.
        if (eventTime >= 0.0f && !s.events.empty()) s.events.front().normalizedTime = eventTime;
    }
    // The controller was taken by value, so this is a changed copy and the caller's pattern stays
    // as it was. That also lets calls be chained to set several states.
    return controller;
}

std::optional<KitchenSection> ReadSection(const SceneDataFile& file) {
    KitchenSection section;
    // An empty result tells the caller to build nothing, rather than a kitchen made from default
    // values.
    if (!file.ReadSection(KitchenScene::SectionKey, section)) return std::nullopt;
    return section;
}

std::vector<Looks> MakeLooks(const KitchenSection& section) {
    // One entry for each type from 0 to 6, the types with dishes of their own. A type without a
    // look in the data keeps empty lists, which the template builder accepts.
    std::vector<Looks> looks(7);
    for (const FoodLookData& look : section.foodLooks) {
        if (look.foodType < 0 || look.foodType > 6) {
            Engine::Log::Warning("Kitchen: dish look for food type " + std::to_string(look.foodType) + " skipped");
            continue;
        }
        Looks& entry = looks[static_cast<std::size_t>(look.foodType)];
        entry.meshes = look.meshes;
        for (const std::string& material : look.materials)
            entry.materials.push_back(std::make_shared<Engine::Material>(material));
    }
    return looks;
}

// Builds the pattern item for one type and level. The caller must have checked both numbers: the
// level is cast to an unsigned index below, where a negative one would become huge.
GameObject& BuildFoodTemplate(GameObject& templates, const FoodItemData& data, const Looks& looks,
                              const KitchenSection& section) {
    const auto type = static_cast<FoodType>(data.foodType);
    GameObject& item =
        Child(templates, "Item" + std::to_string(data.foodType) + "L" + std::to_string(data.level), {}, false);
    item.SetTag(data.tag);
    item.SetLayer(data.layer);
    item.transform().SetLocalScale({data.spawnScale, data.spawnScale, data.spawnScale});
    const Vector3 size = V(data.size);
    // The centre is raised by half the height so that the box stands on the item's origin: a
    // height of 0.4 gives a centre at 0.2 and a box from 0 to 0.4. The machine, button and sign
    // colliders are set the same way.
    item.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);

    auto& food = item.AddComponent<Food>();
    food.foodType = type;
    food.foodLevel = data.level;

    GameObject& dish = Child(item, "Dish");
    const auto level = static_cast<std::size_t>(data.level);
    // The size test keeps a short look list from being read past its end: with two meshes, level 2
    // gets an empty name.
    dish.AddComponent<Engine::MeshFilter>(level < looks.meshes.size() ? looks.meshes[level] : std::string());
    std::vector<std::shared_ptr<Engine::Material>> material;
    if (level < looks.materials.size()) material.push_back(looks.materials[level]);
    dish.AddComponent<Engine::Renderer>(material).SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
    auto& changer = dish.AddComponent<FoodMeshChangerAccrodingToItsLevel>();
    changer.foodType = type;
    // The changer gets the meshes and materials of all levels, not just this item's, so it has
    // what it needs to switch the dish to another level.
    changer.meshes.assign(looks.meshes.begin(), looks.meshes.end());
    changer.materials.assign(looks.materials.begin(), looks.materials.end());
    food.fullFoodMesh = dish;

    food.lid = Child(item, "Lid", V(data.lid), false).transform();
    food.box = Child(item, "Box", {}, false);
    // The bite pieces hang from the dish, not the item, so they follow the dish. A count of zero
    // leaves the list empty.
    for (std::int32_t k = 0; k < data.bites; ++k) food.foodBitePieces.emplace_back(Child(dish, "Bite" + std::to_string(k)));
    food.stackTopPoint = Child(item, "StackTop", V(data.stackTop)).transform();
    GameObject& packing = Child(item, "Packing", {}, false);
    food.packAnim = packing.AddComponent<Engine::Animator>(
        WithClip(section.packingAnimator, Food::PackState, data.packClipLength));
    return item;
}

// References made once by the build step and copied into each machine, so all machines share the
// same orders, supplies and upgrade panel.
struct Services {
    Engine::Ref<OrdersStandIn> orders;
    Engine::Ref<SuppliesManagementManager> supplies;
    Engine::Ref<SlideInAndOutUIPanel> upgradePanel;
    Engine::Ref<UITabSwitcher> upgradeTabs;
};

// The machines' upgrade panel: a sliding bottom panel with one tab per
// machine; its rows come with the upgrades.
void BuildUpgradePanel(Engine::Scene& scene, const UpgradePanelData& data, FoodProductionManager& registry,
                       Services& services) {
    Engine::World& world = scene.world();
    GameObject& canvasObject = scene.CreateGameObject("KitchenPanels");
    canvasObject.SetLayer(Engine::kUiLayer);
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    GameObject& panelObject = world.CreateGameObject("MachineUpgradePanel", &canvasObject.transform());
    panelObject.SetLayer(Engine::kUiLayer);
    auto& rect = panelObject.AddComponent<Engine::RectTransform>();
    // The size is applied only when the data gives exactly two numbers; with an empty list the
    // rectangle keeps its own default size.
    if (data.size.size() == 2) rect.SetSizeDelta({data.size[0], data.size[1]});
    rect.SetAnchoredPosition({0.0f, data.closedHeight});
    auto& slide = panelObject.AddComponent<SlideInAndOutUIPanel>();
    slide.panelToSlide = rect;
    auto& tabs = panelObject.AddComponent<UITabSwitcher>();
    // The tabs are made from a count in the data, not from the machines, which do not exist yet
    // when this runs.
    for (std::int32_t i = 0; i < data.tabs; ++i) {
        GameObject& tab = world.CreateGameObject("Tab" + std::to_string(i), &panelObject.transform());
        tab.SetLayer(Engine::kUiLayer);
        Tabs entry;
        entry.notselectedBG = world.CreateGameObject("NotSelected", &tab.transform());
        entry.selectedBG = world.CreateGameObject("Selected", &tab.transform());
        tabs.tabs.push_back(std::move(entry));
    }
    Engine::Ref<FoodProductionManager> machines(registry);
    // The machines are asked for on each call, not listed now, since the registry is still empty
    // at this point. The reference is captured by value because the function outlives this scope,
    // and it is tested first so that a lost registry gives an empty list.
    tabs.availableMachineIndexes = [machines] {
        std::vector<std::int32_t> indexes;
        if (!machines) return indexes;
        indexes = machines->GetAviableFoodMachineIndexes();
        // Drinks are appended after the food machines, so the order of the result is food first,
        // then drinks.
        for (std::int32_t drink : machines->GetAviableDrinkMachineIndexes()) indexes.push_back(drink);
        return indexes;
    };
    // Switched off only after the panel and its tabs are complete; it stays hidden until something
    // activates it.
    panelObject.SetActive(false);
    services.upgradePanel = slide;
    services.upgradeTabs = tabs;
}

// The food icons the badges, buttons and order cards show, kept by the
// scene registry.
void GiveFoodIcons(Engine::Scene& scene, const std::vector<std::vector<std::string>>& icons) {
    auto* globals = scene.world().FindObjectOfType<GlobalVariablesContainer>(true);
    if (!globals) {
        Engine::Log::Warning("Kitchen: no scene registry for the food icons");
        return;
    }
    // The order here is the meaning of the data: list 0 goes to burgers, list 3 to donuts, list 9
    // to the last entry. Moving a line would give types each other's icons.
    std::vector<std::string>* lists[] = {&globals->burgerIcons, &globals->friesIcons,  &globals->drinksIcons,
                                         &globals->donutIcons,  &globals->pizzaIcons,  &globals->burritoIcons,
                                         &globals->tacosIcons,  &globals->cokeIcons,   &globals->coffeeIcons,
                                         &globals->milshakeIcons};
    if (icons.size() != std::size(lists))
        Engine::Log::Warning("Kitchen: food icons for " + std::to_string(icons.size()) + " types, not 10");
    // Stops at the shorter of the two counts. With 8 lists in the data, types 8 and 9 keep the
    // icons they had; with 12, the last two are ignored.
    for (std::size_t type = 0; type < icons.size() && type < std::size(lists); ++type) *lists[type] = icons[type];
}

// The pooled drink cups are drinks of the type below their pool.
void MakeCupsDrinks(Engine::Scene& scene) {
    auto* pools = scene.world().FindObjectOfType<GenericObjectPooling>(true);
    if (!pools) {
        Engine::Log::Warning("Kitchen: no cup pools in the scene");
        return;
    }
    for (const auto& pool : pools->allPoolsData) {
        const auto type = static_cast<std::int32_t>(pool.poolType);
        GameObject* cup = pool.prefab.Get();
        // Pools 8 to 10 hold the cups. Pools without a prefab are passed over, and so is a cup
        // that already has a Food, which keeps a prefab shared by two pools from getting a second
        // one.
        if (type < 8 || type > 10 || !cup || cup->GetComponent<Food>()) continue;
        // Pool 8 becomes food type 7, and pool 10 becomes type 9.
        cup->AddComponent<Food>().foodType = static_cast<FoodType>(type - 1);
    }
}

// Builds one machine with its sign, and for drinks its queue, and wires them to each other. The
// type must be in range already. The machine starts inactive, and so does the sign, so showing the
// right one of the two is left to later code.
FoodProductionMachine& BuildMachine(GameObject& root, const MachineData& data, const KitchenSection& section,
                                    const std::vector<GameObject*>& templates, const Services& services) {
    Engine::World& world = root.world();
    const auto type = static_cast<FoodType>(data.foodType);
    GameObject& object = Child(root, "Machine" + data.name, V(data.position), false);
    object.transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, data.rotationY, 0.0f));
    auto& machine = object.AddComponent<FoodProductionMachine>();
    machine.isDrinkMachine = data.isDrinkMachine;
    // A drink's cups sit in the pool one above its food type.
    if (auto pool = PoolTypeOfFood(data.foodType); pool && data.isDrinkMachine) {
        if (static_cast<std::int32_t>(*pool) != data.poolType)
            Engine::Log::Warning("Kitchen: drink machine " + data.name + " names cup pool " +
                                 std::to_string(data.poolType) + "; its type's pool is used");
        // The pool derived from the type wins over the number in the data, so a wrong poolType
        // costs a warning and not a wrong cup.
        machine.poolType = *pool;
    }
    machine.foodMachineType = type;
    machine.supplyCheckIndex = data.supplyCheckIndex;
    const Vector3 size = V(data.colliderSize);
    machine.thisMachineColliders.emplace_back(
        object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size));
    auto& body = object.AddComponent<Engine::Renderer>(
        std::vector{std::make_shared<Engine::Material>("Machine" + data.name)});
    body.SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);

    const Engine::AnimatorController& base =
        data.isDrinkMachine ? section.drinkMachineAnimator : section.foodMachineAnimator;
    for (std::size_t level = 0; level < data.models.size(); ++level) {
        const MachineModelData& model = data.models[level];
        GameObject& modelObject = Child(object, "ModelL" + std::to_string(level), {}, false);
        // Starts from a copy of the base controller, which the later calls then take over by move.
        // Each call changes one state, so the base stays usable for the next level and the next
        // machine.
        Engine::AnimatorController controller = WithClip(base, "Produce", model.produceClipLength);
        controller = WithClip(std::move(controller), "Dispense", model.dispenseClipLength);
        controller = WithClip(std::move(controller), "Build", model.buildClipLength);
        machine.machineAnimators.emplace_back(modelObject.AddComponent<Engine::Animator>(std::move(controller)));
        auto& relay = modelObject.AddComponent<FoodProductionMachineAnimationEvent>();
        relay.foodProductionMachine = machine;
        // Pushed once per model like the animator above, so both lists stay in step and share the
        // level as index. The relay holds the machine, which links a model's animation events to
        // it.
        machine.foodProductionMachineAnimationEvents.emplace_back(relay);
    }

    machine.foodSpawnPos = Child(object, "FoodSpawnPos", V(data.foodSpawnPos)).transform();
    // The trays keep the order of the data, so the first position listed is the first place in the
    // bin.
    for (std::size_t k = 0; k < data.trayPositions.size(); ++k)
        machine.foodPositionsInBin.emplace_back(Child(object, "Tray" + std::to_string(k), V(data.trayPositions[k])).transform());
    for (std::size_t k = 0; k < data.storageProps.size(); ++k)
        machine.rawFoodSuppliesInStorage.emplace_back(
            Child(object, "Storage" + std::to_string(k), V(data.storageProps[k]), false));
    machine.foodPickUpPoint = Child(object, "PickUpPoint", V(data.foodPickUpPoint)).transform();
    machine.mechanicRepairPos = Child(object, "MechanicRepairPos", V(data.mechanicRepairPos)).transform();
    machine.effectTransform = Child(object, "EffectPoint", V(data.effectPoint)).transform();

    GameObject& burst = Child(object, "MoneyBurst", V(data.foodSpawnPos));
    auto& burstEffect = burst.AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{1.0f, false, 0.8f, 0.0f, 10});
    // Play on awake is off for the burst, the smoke and the repair effect, so that none of them
    // starts merely because the machine becomes active.
    burstEffect.SetPlayOnAwake(false);
    machine.moneyBurstEffect = burstEffect;
    GameObject& smoke = Child(object, "Smoke", V(data.effectPoint));
    auto& smokeEffect = smoke.AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{2.0f, true, 2.0f, 5.0f, 0});
    smokeEffect.SetPlayOnAwake(false);
    machine.smokeEffect = smokeEffect;
    auto& smokeSound = smoke.AddComponent<Engine::AudioSource>(data.smokeSound);
    smokeSound.SetPlayOnAwake(false);
    machine.smokeSound = smokeSound;
    auto& repaired = Child(object, "RepairFinished", V(data.effectPoint))
                         .AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{1.0f, false, 1.0f, 0.0f, 20});
    repaired.SetPlayOnAwake(false);
    machine.repairFinishedEffect = repaired;
    auto& cash = Child(object, "CashSound").AddComponent<Engine::AudioSource>(data.cashSound);
    cash.SetPlayOnAwake(false);
    machine.cashRewardSound = cash;
    auto& production = Child(object, "ProductionSound").AddComponent<Engine::AudioSource>(data.productionSound);
    production.SetLoop(true);
    // The looping sound is held back by disabling its component, unlike the cash and smoke sounds,
    // which have play on awake turned off. Whoever starts production has to enable it.
    production.SetEnabled(false);
    machine.machineProductionSound = production;

    GameObject& badge = Child(object, "OrdersCanvas", V(data.badge), false);
    machine.ordersCanvas = badge;
    machine.orderFoodIcon = Child(badge, "FoodIcon").AddComponent<Engine::Image>();
    machine.orderCountText = Child(badge, "Count").AddComponent<Engine::Text>();
    // The arrow is handed over as a canvas group and its object is left active, whereas the badge,
    // repair bar and supply sign around it are made inactive.
    machine.upgradeArrowGroup = Child(object, "UpgradeArrow", V(data.marker)).AddComponent<Engine::CanvasGroup>();
    machine.repairTimerProgressBar = Child(object, "RepairBar", V(data.repairBar), false);
    machine.outOfSupplyUI = Child(object, "OutOfSupply", V(data.outOfSupply), false);

    // The button.
    GameObject& buttonObject = Child(object, "Button", V(data.button.position));
    const Vector3 buttonSize = V(data.button.colliderSize);
    buttonObject.AddComponent<Engine::BoxCollider>(Vector3{0.0f, buttonSize.y * 0.5f, 0.0f}, buttonSize);
    buttonObject.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>("MachineButton")})
        .SetLocalBounds({0.0f, buttonSize.y * 0.5f, 0.0f}, buttonSize);
    auto& button = buttonObject.AddComponent<FoodProductionMachineButton>();
    button.foodProductionMachine = machine;
    GameObject& pivot = Child(buttonObject, "Pivot", {0.0f, data.button.pivotHeight, 0.0f});
    button.buttonPivot = pivot.transform();
    button.greenButton = Child(pivot, "Green");
    // The button starts with its green face and icon showing; the red face and the timer start
    // hidden.
    button.redButton = Child(pivot, "Red", {}, false);
    button.foodIconOnbutton = Child(pivot, "FoodIcon");
    auto& timer = Child(pivot, "Timer", {}, false).AddComponent<Engine::Text>();
    button.timerText = timer;
    // The animator sits on the button object, above the pivot, and gets both the press length and
    // the time of the press event.
    button.anim = buttonObject.AddComponent<Engine::Animator>(
        WithClip(section.buttonAnimator, "Press", data.button.pressClipLength, data.button.pressEventTime));
    button.fireEffect = Child(buttonObject, "Fire").AddComponent<Engine::ParticleSystem>();
    button.fireEffect->SetPlayOnAwake(false);
    machine.foodProductionMachineButton = button;

    // The manager, on the machine so it shows only with it.
    GameObject& managerObject = Child(object, "Manager", V(data.manager.position));
    auto& managerAnimator = managerObject.AddComponent<Engine::Animator>(
        WithClip(section.managerAnimator, "Jump", data.manager.jumpClipLength, data.manager.jumpEventTime));
    auto& manager = managerObject.AddComponent<ManagerCharacter>();
    // The food type number is reused as the manager type and as the popup index, so the three
    // numberings must stay aligned.
    manager.managerType = static_cast<ManagerTypes>(data.foodType);
    manager.rvPopupCharacterIndex = data.foodType;
    manager.anim = managerAnimator;
    // The machine knows its manager only through the interface, hence the cast to the interface
    // pointer before the reference is made. The queue, supplies and orders are passed in the same
    // way.
    machine.managerCharacter = Engine::Ref<IMachineManager>(static_cast<IMachineManager*>(&manager));

    // The unlock sign stands in the machine's place while it is locked.
    GameObject& sign = Child(root, "UnlockSign" + data.name, V(data.position) + V(data.unlockSign.offset), false);
    // The sign is a child of the root because a child of the inactive machine could not be shown.
    // At position (2, 0, 1) with offset (0, 0, 1) it stands at (2, 0, 2), whatever the machine's
    // rotation.
    const Vector3 signSize = V(data.unlockSign.colliderSize);
    sign.AddComponent<Engine::BoxCollider>(Vector3{0.0f, signSize.y * 0.5f, 0.0f}, signSize);
    auto& buySign = sign.AddComponent<FoodProductionMachineBuyButton>();
    buySign.foodType = type;
    buySign.costToBuyThisMachine = data.unlockSign.cost;
    // One half of a two-way link: the sign knows the machine object it sells, and the machine gets
    // the sign at the end of this block.
    buySign.thisMachine = object;
    buySign.machineNameText = Child(sign, "Name").AddComponent<Engine::Text>();
    buySign.machineNameText->SetText(data.unlockSign.name);
    GameObject& buyObject = Child(sign, "BuyButton");
    buySign.buyButton = buyObject.AddComponent<Engine::Button>();
    buySign.priceText = Child(buyObject, "Price").AddComponent<Engine::Text>();
    GameObject& countRow = Child(sign, "CountRow");
    buySign.horizontalLayoutGroup = countRow.AddComponent<Engine::RectTransform>();
    buySign.machineUnlockCountText = Child(countRow, "Count").AddComponent<Engine::Text>();
    buySign.customerImage = Child(countRow, "Customer");
    buySign.foodIconImage = Child(sign, "FoodIcon", {}, false);
    // The question mark starts visible and the food icon hidden, so a new sign does not reveal its
    // dish until this is switched.
    buySign.questionMarkImage = Child(sign, "QuestionMark");
    machine.buyButtonOfThisMachine = sign;

    if (data.isDrinkMachine) {
        // The queue also hangs from the root, so it does not depend on the machine being active.
        // Other machines are left without a queue, so code using that reference must allow for an
        // empty one.
        GameObject& queue = Child(root, "DrinkQueue" + data.name, V(data.position));
        auto& standIn = queue.AddComponent<DrinkQueueStandIn>();
        machine.drinkMachineQueue = Engine::Ref<IDrinkMachineQueue>(static_cast<IDrinkMachineQueue*>(&standIn));
    }
    // Missing levels are added too, as empty references, because the position in this list is the
    // level. Dropping them would shift level 2 into the place of level 1.
    for (GameObject* itemTemplate : templates) machine.foodObjectsToSpawn.emplace_back(itemTemplate);

    machine.suppliesManagementManager =
        Engine::Ref<ISuppliesManagement>(static_cast<ISuppliesManagement*>(services.supplies.Get()));
    machine.ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(services.orders.Get()));
    machine.slideInAndOutUIPanel = services.upgradePanel;
    machine.uiTabSwitcher = services.upgradeTabs;
    (void)world;
    return machine;
}

}  // namespace

void KitchenScene::Build(Engine::Scene& scene, const SceneDataFile& file) {
    std::optional<KitchenSection> section = ReadSection(file);
    // Without a readable section nothing is created, not even the root object.
    if (!section) return;

    GameObject& root = scene.CreateGameObject("Kitchen");
    GameObject& services = Child(root, "FoodProduction");
    auto& registry = services.AddComponent<FoodProductionManager>();
    auto& looksChanger = services.AddComponent<AllFoodModelChangerInSceneAccordingToItsLevel>();
    registry.allFoodModelChangerInSceneAccordingToItsLevel = looksChanger;
    Services standIns;
    standIns.orders = services.AddComponent<OrdersStandIn>();
    // Its stacks, trucks, workers and panel come from the supplies builder.
    standIns.supplies = services.AddComponent<SuppliesManagementManager>();
    // After the registry, so it resumes a saved repair once the machines run;
    // the mechanic, his booth and the bars come from the repair builder.
    services.AddComponent<MachineRepairManager>();
    // Has to come before the machines, since it fills in the panel and tab references that each
    // machine copies while it is built.
    BuildUpgradePanel(scene, section->upgradePanel, registry, standIns);
    MakeCupsDrinks(scene);
    GiveFoodIcons(scene, section->foodIcons);

    const std::vector<Looks> looks = MakeLooks(*section);
    GameObject& templateRoot = Child(root, "FoodTemplates", {}, false);
    // templates[type][level]
    std::vector<std::vector<GameObject*>> templates(7, std::vector<GameObject*>(3, nullptr));
    for (const FoodItemData& item : section->foodItems) {
        // These limits match the 7 by 3 template table and must change together with it; the look
        // lookup below relies on the same type limit.
        if (item.foodType < 0 || item.foodType > 6 || item.level < 0 || item.level > 2) {
            Engine::Log::Warning("Kitchen: food item " + std::to_string(item.foodType) + " level " +
                                 std::to_string(item.level) + " skipped");
            continue;
        }
        templates[static_cast<std::size_t>(item.foodType)][static_cast<std::size_t>(item.level)] =
            &BuildFoodTemplate(templateRoot, item, looks[static_cast<std::size_t>(item.foodType)], *section);
    }

    // Sized before the loop so that the index is the food type itself, whatever the order in the
    // data, and so that the test for a taken slot has something to read.
    registry.allMachines.resize(FoodTypeCount);
    for (const MachineData& data : section->machines) {
        // The range is tested first, so an invalid type never reaches the lookup. A filled slot
        // means the first machine of a type is kept and later ones are skipped.
        if (data.foodType < 0 || data.foodType >= FoodTypeCount ||
            registry.allMachines[static_cast<std::size_t>(data.foodType)]) {
            Engine::Log::Warning("Kitchen: machine " + data.name + " of food type " + std::to_string(data.foodType) +
                                 " skipped");
            continue;
        }
        const std::vector<GameObject*> none;
        // Types above 6 have no row in the template table and get the empty list. It is a named
        // variable so that the reference can bind to either list without a copy.
        const auto& itemTemplates = data.foodType <= 6 ? templates[static_cast<std::size_t>(data.foodType)] : none;
        registry.allMachines[static_cast<std::size_t>(data.foodType)] =
            BuildMachine(root, data, *section, itemTemplates, standIns);
    }
    // A type without a machine is only reported, and its slot stays empty, so code that walks the
    // registry's list must test each entry.
    for (std::size_t type = 0; type < registry.allMachines.size(); ++type)
        if (!registry.allMachines[type]) Engine::Log::Warning("Kitchen: no machine for food type " + std::to_string(type));
}

}  // namespace Game
