/*
 * Builds the kitchen's supply chain: food stacks with their trucks and workers, drink tanks with
 * tankers and pipes, alarm bubbles over machines, and the panel where supplies are bought. Build
 * finds an existing SuppliesManagementManager and fills its lists by index, while the helpers
 * create the objects and tie their events to the components. Order matters: stacks come before the
 * trucks and workers that point at them, and the panel comes before the HUD mark that sits on its
 * open button. An unusable stack, truck, worker, tank or tanker entry is logged and skipped, and
 * the rest are still built.
 */
#include "game/scene/SuppliesSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UiGlowController.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/OutOfSupplyPopUpUI.h"
#include "game/kitchen/supplies/PipeController.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/SupplyWorker.h"
#include "game/kitchen/supplies/TruckSupply.h"
#include "game/scene/GameCoreSceneData.h"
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
using SceneBuild::WorldWidgetData;

// Shape of the visible pile on a stack. BuildSlots turns it into anchors, and the default grid of
// 2 by 2 puts four slots in a layer.
struct SupplySlotsData {
    std::int32_t count = FoodSupplyStack::MAX_VISUAL_CAPACITY;
    std::int32_t rows = 2;
    std::int32_t columns = 2;
    // Between neighbours: x across the columns, y up the layers, z along the rows.
    std::vector<float> spacing;
    ENGINE_FIELDS(SupplySlotsData, count, rows, columns, spacing)
};

// Layout of the supply label, used for stacks and tanks alike through BuildSupplyCanvas.
struct SupplyCanvasData {
    WorldWidgetData canvas;
    SceneWidget button;
    SceneWidget icon;
    SceneWidget count;
    SceneWidget infinite;
    SceneWidget mark;
    ENGINE_FIELDS(SupplyCanvasData, canvas, button, icon, count, infinite, mark)
};

struct SupplyOfferCanvasData {
    WorldWidgetData canvas;
    SceneWidget button;
    SceneWidget timer;
    SceneWidget bar;
    ENGINE_FIELDS(SupplyOfferCanvasData, canvas, button, timer, bar)
};

// The index is both the food's number and the stack's place in the manager's list. poolType is
// only compared with the pool derived from that index, to warn about a mismatch. truckAnchor is
// kept here but applied to the truck of the same index.
struct SupplyStackData {
    std::int32_t index = 0;
    std::int32_t poolType = 0;
    std::vector<float> position;
    std::vector<float> size;
    SupplySlotsData slots;
    // On the truck's load, from the truck.
    std::vector<float> truckAnchor;
    SupplyCanvasData label;
    SupplyOfferCanvasData offerCanvas;
    ENGINE_FIELDS(SupplyStackData, index, poolType, position, size, slots, truckAnchor, label, offerCanvas)
};

// foodStackIndex is the food's number, not the tank's place in the manager's list; BuildTanks
// subtracts DrinkSupply::FirstDrinkIndex to get that.
struct SupplyTankData {
    std::int32_t foodStackIndex = DrinkSupply::FirstDrinkIndex;
    std::vector<float> position;
    std::vector<float> size;
    // Weight of the emptiness shape before the first refresh.
    float emptiness = 100.0f;
    SupplyCanvasData label;
    SupplyOfferCanvasData offerCanvas;
    ENGINE_FIELDS(SupplyTankData, foodStackIndex, position, size, emptiness, label, offerCanvas)
};

// truckIndex points into the same list as the food trucks, starting at
// TruckSupply::FirstTankerIndex. startPosition is where the tanker begins on the shared road,
// passed to SetPercent.
struct SupplyTankerData {
    std::int32_t truckIndex = TruckSupply::FirstTankerIndex;
    std::vector<float> size;
    double startPosition = 0.0;
    ENGINE_FIELDS(SupplyTankerData, truckIndex, size, startPosition)
};

struct SupplyPipeData {
    std::vector<float> position;
    std::vector<float> size;
    ENGINE_FIELDS(SupplyPipeData, position, size)
};

struct SupplyTruckData {
    std::int32_t index = 0;
    // World points; the last one is beside the stack.
    std::vector<std::vector<float>> path;
    std::vector<float> size;
    ENGINE_FIELDS(SupplyTruckData, index, path, size)
};

// machineStoragePos and yaw describe a marker standing at the machine, not the worker's own
// starting pose, which comes from stand.
struct SupplyWorkerData {
    std::int32_t index = 0;
    std::vector<float> stand;
    std::vector<float> machineStoragePos;
    float yaw = 0.0f;
    float walkSpeed = 3.0f;
    std::vector<float> hands;
    std::vector<std::vector<float>> handItems;
    std::vector<float> size;
    ENGINE_FIELDS(SupplyWorkerData, index, stand, machineStoragePos, yaw, walkSpeed, hands, handItems, size)
};

// One layout serves all the offer rows: BuildRow shifts it down by rowStep for each further row
// and takes that row's price from diamondCost.
struct SupplyRowsData {
    SceneWidget row;
    SceneWidget icon;
    SceneWidget quantity;
    SceneWidget cost;
    SceneWidget perPiece;
    SceneWidget buyButton;
    SceneWidget adButton;
    SceneWidget gemsButton;
    float rowStep = 0.0f;
    std::vector<std::int32_t> diamondCost;
    ENGINE_FIELDS(SupplyRowsData, row, icon, quantity, cost, perPiece, buyButton, adButton, gemsButton, rowStep,
                  diamondCost)
};

struct SupplyCooldownData {
    SceneWidget panel;
    SceneWidget timer;
    SceneWidget bar;
    SceneWidget gemsButton;
    SceneWidget adButton;
    std::int32_t gemsCost = 3;
    ENGINE_FIELDS(SupplyCooldownData, panel, timer, bar, gemsButton, adButton, gemsCost)
};

// foodIcons holds a set of icon names per food and banners one name per food; BuildPanel expects
// ten of each. The two heights are the slide's end positions, used by the open and close buttons.
struct SupplyPanelData {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget banner;
    SceneWidget unlimitedText;
    SceneWidget leftArrow;
    SceneWidget rightArrow;
    SceneWidget closeButton;
    SupplyRowsData rows;
    SupplyCooldownData cooldown;
    std::vector<std::vector<std::string>> foodIcons;
    std::vector<std::string> banners;
    float openHeight = 0.0f;
    float closedHeight = -1600.0f;
    ENGINE_FIELDS(SupplyPanelData, panel, title, banner, unlimitedText, leftArrow, rightArrow, closeButton, rows,
                  cooldown, foodIcons, banners, openHeight, closedHeight)
};

struct SuppliesSectionData {
    Engine::AnimatorController workerAnimator;
    std::vector<SupplyStackData> stacks;
    std::vector<SupplyTruckData> trucks;
    std::vector<SupplyWorkerData> workers;
    SupplyPanelData panel;
    SceneWidget hudMark;
    WorldWidgetData bubble;
    SceneWidget bubbleIcon;
    std::vector<SupplyTankData> tanks;
    // World points of the one tanker road, from off the kitchen past the
    // pumping point and off again.
    std::vector<std::vector<float>> tankerRoad;
    std::vector<SupplyTankerData> tankers;
    std::vector<SupplyPipeData> pipes;
    Engine::AnimatorController pipeAnimator;
    ENGINE_FIELDS(SuppliesSectionData, workerAnimator, stacks, trucks, workers, panel, hudMark, bubble, bubbleIcon, tanks,
                  tankerRoad, tankers, pipes, pipeAnimator)
};

// Mirrors the nesting in the data, where "supplies" sits inside "kitchen", and names just the part
// needed here.
struct SuppliesKitchenPart {
    SuppliesSectionData supplies;
    ENGINE_FIELDS(SuppliesKitchenPart, supplies)
};

void SupplyLook(GameObject& object, const std::string& material, Vector3 size) {
    SceneBuild::StandingLook(object, material.c_str(), size);
}

std::string SupplyName(std::int32_t index) { return GlobalVariablesContainer::GetMachineName(index); }

// The pile's anchors: columns across, rows along, then layer on layer.
void BuildSlots(GameObject& stackObject, const SupplySlotsData& slots, FoodSupplyStack& stack) {
    const Vector3 step = V(slots.spacing, {0.6f, 0.3f, 0.6f});
    // At least one column and one row, because both are divisors in the loop below and zero would
    // be a division by zero.
    const std::int32_t columns = std::max(slots.columns, 1);
    const std::int32_t rows = std::max(slots.rows, 1);
    // A differing count is reported but still used as given. Zero or less makes an empty pile.
    if (slots.count != FoodSupplyStack::MAX_VISUAL_CAPACITY)
        Engine::Log::Warning("Supplies: stack " + std::to_string(stack.foodStackIndex) + " has " +
                             std::to_string(slots.count) + " slots, not 40");
    GameObject& pile = Child(stackObject, "Pile");
    // Centres the grid on the pile's origin. Two columns 0.6 apart give left = -0.5 * 1 * 0.6 =
    // -0.3, so the columns stand at -0.3 and 0.3. A single column stands at 0.
    const float left = -0.5f * static_cast<float>(columns - 1) * step.x;
    const float back = -0.5f * static_cast<float>(rows - 1) * step.z;
    for (std::int32_t k = 0; k < slots.count; ++k) {
        // Splits the running number into grid places, the column changing fastest. In a 2 by 2
        // grid, slot 6 has column 6 % 2 = 0, row (6 / 2) % 2 = 1 and layer 6 / 4 = 1, which puts
        // it in the second layer.
        const std::int32_t column = k % columns;
        const std::int32_t row = (k / columns) % rows;
        const std::int32_t layer = k / (columns * rows);
        const Vector3 at{left + static_cast<float>(column) * step.x, static_cast<float>(layer) * step.y,
                         back + static_cast<float>(row) * step.z};
        // Slots are appended in the order of k, so lower layers come first in the list, and taking
        // the list from its start goes up the pile from the ground.
        stack.stackTransformsList.emplace_back(Child(pile, "Slot" + std::to_string(k), at).transform());
    }
}

// The label with its world button and mark, and the unlimited offer with
// its countdown: the same for a stack and a tank.
template <class Supply>
void BuildSupplyCanvas(GameObject& object, const std::string& label, const std::string& name,
                       const SupplyCanvasData& layout, const SupplyOfferCanvasData& offer, Supply& supply) {
    // Supply is FoodSupplyStack when called from BuildStack and DrinkSupply when called from
    // BuildTanks. The body compiles for both because they offer the same field names and
    // CheckForOpenSupplyPanel, so renaming one of these has to reach both classes.
    GameObject& canvas = SceneBuild::WorldCanvas(object, label + name, layout.canvas, true);
    supply.supplyCountCanvas = canvas;
    Engine::Button& button = SceneWidgets::Button(canvas.transform(), layout.button);
    button.SetInteractable(false);
    // A material of its own for this button, so changing the glow of one supply does not light up
    // the others. The glow is set to 0 before the pointer is moved into the image, after which the
    // local one is empty.
    auto material = std::make_shared<Engine::Material>("SupplyStackGlow");
    material->SetFloat(UiGlowController::GlowProperty, 0.0f);
    // Relies on SceneWidgets::Button putting an Image on the button's own object; the pointer is
    // not tested.
    Engine::Image& face = *button.GetComponent<Engine::Image>();
    face.SetMaterial(std::move(material));
    auto& glow = button.gameObject().AddComponent<UiGlowController>();
    glow.image = face;
    supply.uiGlowController = glow;
    Engine::Ref<Supply> supplyRef(supply);
    button.onClick.AddPersistent([supplyRef] {
        if (supplyRef) supplyRef->CheckForOpenSupplyPanel();
    });
    supply.supplyButton = button;
    supply.supplyLeftIcon = SceneWidgets::Picture(canvas.transform(), layout.icon);
    supply.supplyLeftCountText = SceneWidgets::Label(canvas.transform(), layout.count);
    Engine::Text& infinite = SceneWidgets::Label(canvas.transform(), layout.infinite);
    // Replaces whatever text the layout gave. The label starts hidden, since a supply is not
    // unlimited at first.
    infinite.SetText(FoodSupplyStack::InfiniteText);
    infinite.gameObject().SetActive(false);
    supply.infiniteSuppliesText = infinite;
    Engine::Image& mark = SceneWidgets::Picture(canvas.transform(), layout.mark);
    mark.gameObject().SetActive(false);
    supply.exclamationMark = mark.gameObject();

    GameObject& offerCanvas = SceneBuild::WorldCanvas(object, "UnlimitedSupply" + name, offer.canvas, false);
    supply.unlimitedRvCanvas = offerCanvas;
    supply.unlimitedRvButton = SceneWidgets::Button(offerCanvas.transform(), offer.button);
    GameObject& timer = Child(offerCanvas, "Timer", {}, false);
    // Child makes a plain object, so it is given the UI layer and a RectTransform here, before the
    // countdown's text and bar are placed under it. Having one parent lets both be shown or hidden
    // together.
    timer.SetLayer(Engine::kUiLayer);
    timer.AddComponent<Engine::RectTransform>();
    supply.timerParent = timer;
    supply.timerText = SceneWidgets::Label(timer.transform(), offer.timer);
    Engine::Image& bar = SceneWidgets::Picture(timer.transform(), offer.bar);
    bar.SetFillAmount(1.0f);
    supply.progressBar = bar;
}

// Returns null for an index outside the food range before creating anything, and Build then leaves
// the manager's entry null. Duplicates are not looked for here, since Build has already turned
// them away.
FoodSupplyStack* BuildStack(GameObject& root, const SupplyStackData& data) {
    if (data.index < 0 || data.index >= SuppliesManagementManager::FoodStackCount) {
        Engine::Log::Warning("Supplies: stack " + std::to_string(data.index) + " skipped");
        return nullptr;
    }
    GameObject& object = Child(root, "SupplyStack" + std::to_string(data.index), V(data.position), false);
    const Vector3 size = V(data.size, {1.4f, 0.2f, 1.4f});
    // The box is 1.2 high with its centre at 0.6, so it reaches from the stack's origin up to 1.2.
    // Just the width and depth follow the data, because the height in size is that of the thin
    // pallet.
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, 0.6f, 0.0f}, Vector3{size.x, 1.2f, size.z});
    SupplyLook(Child(object, "Pallet"), "SupplyPallet", size);
    auto& stack = object.AddComponent<FoodSupplyStack>();
    // Set before BuildSlots, which prints this index in its warning.
    stack.foodStackIndex = data.index;
    // The pool follows from the food's index, with BurgerSupply standing in for a food that has
    // none. The number in the data never decides it.
    const auto pool = PoolTypeOfFood(data.index);
    stack.poolType = pool ? *pool : PoolType::BurgerSupply;
    if (data.poolType != static_cast<std::int32_t>(stack.poolType))
        Engine::Log::Warning("Supplies: stack " + std::to_string(data.index) + " names pool " +
                             std::to_string(data.poolType) + "; its food's pool is used");
    BuildSlots(object, data.slots, stack);
    BuildSupplyCanvas(object, "SupplyStack", SupplyName(data.index), data.label, data.offerCanvas, stack);
    return &stack;
}

// Builds a food truck and its own road. The stack may be null, in which case the truck is made
// without a load anchor. The index is not checked here, so the caller has to keep it in range.
TruckSupply* BuildTruck(GameObject& root, const SupplyTruckData& data, FoodSupplyStack* stack,
                        const std::vector<float>& anchor) {
    // A road needs a start and an end. Testing this first also means points.back() below has a
    // point to return.
    if (data.path.size() < 2) {
        Engine::Log::Warning("Supplies: truck " + std::to_string(data.index) + " has no road; skipped");
        return nullptr;
    }
    std::vector<Vector3> points;
    for (const auto& point : data.path) points.push_back(V(point));
    // The road is a separate object under the root and not a child of the truck, so it stays in
    // place while the truck drives along it.
    GameObject& road = Child(root, "TruckRoad" + std::to_string(data.index));
    auto& path = road.AddComponent<Engine::SplinePath>(points, false);
    // The truck is created at the last road point, the one beside the stack.
    GameObject& object = Child(root, "SupplyTruck" + std::to_string(data.index), points.back(), false);
    SupplyLook(object, "SupplyTruck", V(data.size, {1.6f, 1.4f, 3.0f}));
    auto& follower = object.AddComponent<Engine::SplineFollower>();
    follower.SetPath(&path);
    // The follower does not turn this truck along the road, unlike the tankers, which use Forward.
    follower.SetLookAt(Engine::SplineFollower::LookAt::None);
    auto& truck = object.AddComponent<TruckSupply>();
    truck.truckIndex = data.index;
    truck.splineFollower = follower;
    Engine::Ref<TruckSupply> truckRef(truck);
    // Reaching the end of the road is what calls PathComepleted on the truck. The handle is tested
    // because the truck may be gone by then.
    follower.onEndReached.AddPersistent([truckRef] {
        if (truckRef) truckRef->PathComepleted();
    });
    // The anchor is a child of the truck, so the load travels with it, while the stack keeps the
    // reference.
    if (stack) stack->rawSupplyInsidetruck = Child(object, "Load", V(anchor, {0.0f, 1.4f, 0.0f})).transform();
    return &truck;
}

// Builds a worker, its marker at the machine and the items in its hands. The index range is
// checked here and duplicates in Build. A null stack is accepted and stored as it is; Build's
// closing check reports the gap.
SupplyWorker* BuildWorker(GameObject& root, const SupplyWorkerData& data, const SuppliesSectionData& section,
                          FoodSupplyStack* stack) {
    if (data.index < 0 || data.index >= SuppliesManagementManager::FoodStackCount) {
        Engine::Log::Warning("Supplies: worker " + std::to_string(data.index) + " skipped");
        return nullptr;
    }
    GameObject& object = Child(root, "SupplyWorker" + std::to_string(data.index), V(data.stand), false);
    SupplyLook(object, "SupplyWorker", V(data.size, {0.6f, 1.6f, 0.6f}));
    auto& worker = object.AddComponent<SupplyWorker>();
    worker.workerIndex = data.index;
    worker.walkSpeed = data.walkSpeed;
    worker.foodSupplyStack = stack;
    worker.character_Anim = object.AddComponent<Engine::Animator>(section.workerAnimator);
    // The marker hangs from the root and not from the worker, so it keeps its place while the
    // worker walks. The yaw turns this marker and leaves the worker's own rotation alone.
    GameObject& atMachine = Child(root, "SupplyWorkerAtMachine" + std::to_string(data.index), V(data.machineStoragePos));
    atMachine.transform().SetRotation(Engine::Quaternion::Euler(0.0f, data.yaw, 0.0f));
    worker.machineStoragePos = atMachine.transform();
    GameObject& hands = Child(object, "Hands", V(data.hands));
    worker.rawSupplyContainer = hands.transform();
    // Each item hangs from the hands and so moves with the worker. The list's length decides how
    // many there are, and an empty list gives none. The food's name is part of the material name,
    // so each food has its own look.
    for (std::size_t k = 0; k < data.handItems.size(); ++k)
        SupplyLook(Child(hands, "HandItem" + std::to_string(k), V(data.handItems[k])), "SupplyItem" + SupplyName(data.index),
                   {0.4f, 0.25f, 0.4f});
    return &worker;
}

// The bubble over each machine that shows with its stack's alarm.
void BuildBubbles(Engine::World& world, const SuppliesSectionData& section) {
    auto* machines = world.FindObjectOfType<FoodProductionManager>(true);
    if (!machines) return;
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i) {
        FoodProductionMachine* machine = machines->Machine(static_cast<FoodType>(i));
        GameObject* bubble = machine ? machine->outOfSupplyUI.Get() : nullptr;
        // Skips a machine with no bubble object, and one whose bubble already has the popup, so a
        // bubble does not get a second canvas.
        if (!bubble || bubble->GetComponent<OutOfSupplyPopUpUI>()) continue;
        GameObject& canvas = SceneBuild::WorldCanvas(*bubble, "OutOfSupply" + SupplyName(i), section.bubble, true);
        // Puts the canvas right on the bubble object, whatever position the shared layout carries,
        // since one layout serves the bubbles of all the machines.
        canvas.transform().SetLocalPosition({});
        auto& popup = bubble->AddComponent<OutOfSupplyPopUpUI>();
        popup.foodProductionMachine = *machine;
        popup.foodIcon = SceneWidgets::Picture(canvas.transform(), section.bubbleIcon);
    }
}

Engine::SkinnedMeshRenderer& ShapedLook(GameObject& object, const char* material, Vector3 size, int shapes) {
    auto& mesh = object.AddComponent<Engine::SkinnedMeshRenderer>(shapes);
    mesh.SetSharedMaterials({std::make_shared<Engine::Material>(material)});
    mesh.SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
    return mesh;
}

void BuildTanks(GameObject& root, const SuppliesSectionData& data, SuppliesManagementManager& manager) {
    // Sized and filled with nulls first, so that a tank can be stored by its place and an empty
    // place can be told from a taken one.
    manager.drinkSupplies.assign(SuppliesManagementManager::TankCount, nullptr);
    for (const SupplyTankData& entry : data.tanks) {
        // Turns the food's number into a place in the tank list. With the first drink at 7, the
        // offset used in the warning at the end of this method, food 8 goes to place 1.
        const std::int32_t at = entry.foodStackIndex - DrinkSupply::FirstDrinkIndex;
        // The range is tested before Tank looks at the place. A place already taken means a
        // repeated entry, and the first one stays.
        if (at < 0 || at >= SuppliesManagementManager::TankCount || manager.Tank(at)) {
            Engine::Log::Warning("Supplies: tank " + std::to_string(entry.foodStackIndex) + " skipped");
            continue;
        }
        GameObject& object = Child(root, "DrinkTank" + std::to_string(entry.foodStackIndex), V(entry.position), false);
        const Vector3 size = V(entry.size, {1.4f, 2.4f, 1.4f});
        object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
        auto& tank = object.AddComponent<DrinkSupply>();
        tank.foodStackIndex = entry.foodStackIndex;
        Engine::SkinnedMeshRenderer& mesh = ShapedLook(Child(object, "Tank"), "DrinkTank", size, 2);
        mesh.SetBlendShapeWeight(DrinkSupply::EmptinessShape, entry.emptiness);
        tank.skinnedMeshRenderer = mesh;
        // The third argument is the food's name, which goes into the names of both canvases.
        BuildSupplyCanvas(object, "DrinkTank", SupplyName(entry.foodStackIndex), entry.label, entry.offerCanvas, tank);
        manager.drinkSupplies[static_cast<std::size_t>(at)] = tank;
    }
    // A missing tank is only reported. Its place in the list stays null, so code that reads the
    // list has to allow for that.
    for (std::int32_t i = 0; i < SuppliesManagementManager::TankCount; ++i)
        if (!manager.Tank(i)) Engine::Log::Warning("Supplies: drink machine " + std::to_string(i + 7) + " lacks its tank");
}

// Builds the drink trucks, which share a single road, where food trucks have one each. Needs
// manager.trucks to be sized already, as Build does, because tankers are stored into it by index.
void BuildTankers(GameObject& root, const SuppliesSectionData& data, SuppliesManagementManager& manager) {
    if (data.tankerRoad.size() < 2) {
        // Without a road of at least two points no tanker is built. The warning is kept for data
        // that does list tankers; having neither is accepted quietly.
        if (!data.tankers.empty()) Engine::Log::Warning("Supplies: no tanker road; tankers skipped");
        return;
    }
    std::vector<Vector3> points;
    for (const auto& point : data.tankerRoad) points.push_back(V(point));
    GameObject& road = Child(root, "TankerRoad");
    auto& path = road.AddComponent<Engine::SplinePath>(points, false);
    for (const SupplyTankerData& entry : data.tankers) {
        const std::int32_t index = entry.truckIndex;
        // The lower bound keeps tankers out of the food trucks' places at the front of the shared
        // list, and the last test turns away a second tanker with the same index.
        if (index < TruckSupply::FirstTankerIndex || index >= SuppliesManagementManager::TruckCount ||
            manager.Truck(index)) {
            Engine::Log::Warning("Supplies: tanker " + std::to_string(index) + " skipped");
            continue;
        }
        // Created at the start of the road, then set to its own starting place by SetPercent, so
        // tankers sharing the road can start apart.
        GameObject& object = Child(root, "Tanker" + std::to_string(index), points.front(), false);
        auto& follower = object.AddComponent<Engine::SplineFollower>();
        follower.SetPath(&path);
        follower.SetPercent(entry.startPosition);
        follower.SetLookAt(Engine::SplineFollower::LookAt::Forward);
        auto& truck = object.AddComponent<TruckSupply>();
        truck.truckIndex = index;
        // Marks the truck as a drink truck, which the food trucks made by BuildTruck are not.
        truck.isDrinkTruck = true;
        truck.splineFollower = follower;
        truck.skinnedMeshRenderer = ShapedLook(Child(object, "Body"), "Tanker", V(entry.size, {1.8f, 2.0f, 3.0f}), 3);
        Engine::Ref<TruckSupply> truckRef(truck);
        follower.onEndReached.AddPersistent([truckRef] {
            if (truckRef) truckRef->PathComepleted();
        });
        manager.trucks[static_cast<std::size_t>(index)] = truck;
    }
}

// Builds the pipes under one PipeController. Without pipes in the data there is no controller
// either.
void BuildPipes(GameObject& root, const SuppliesSectionData& data) {
    if (data.pipes.empty()) return;
    GameObject& object = Child(root, "Pipes");
    auto& pipes = object.AddComponent<PipeController>();
    for (std::size_t i = 0; i < data.pipes.size(); ++i) {
        const SupplyPipeData& entry = data.pipes[i];
        GameObject& pipe = Child(object, "Pipe" + std::to_string(i), V(entry.position), false);
        // A material per pipe, held both by the renderer and by the controller's list, so a change
        // made through the list shows on that pipe alone.
        auto material = std::make_shared<Engine::Material>("Pipe");
        pipe.AddComponent<Engine::Renderer>(std::vector{material}).SetLocalBounds({}, V(entry.size, {0.3f, 0.3f, 4.0f}));
        // The three lists grow together, one entry per pipe, so the same index means the same pipe
        // in each of them.
        pipes.pipes.emplace_back(pipe);
        pipes.pipesAnimators.emplace_back(pipe.AddComponent<Engine::Animator>(data.pipeAnimator));
        pipes.pipeMaterials.push_back(std::move(material));
    }
    if (data.pipes.size() != static_cast<std::size_t>(SuppliesManagementManager::TankCount))
        Engine::Log::Warning("Supplies: " + std::to_string(data.pipes.size()) + " pipes, not 3");
}

// Builds offer row i from the shared layout and ties its three buttons to the row's component. The
// layout is copied first because the name and position differ from row to row and the data is
// const.
SupplierUIElementsContainer& BuildRow(Engine::Transform& panel, const SupplyRowsData& rows, std::size_t i) {
    SceneWidget rowWidget = rows.row;
    rowWidget.name = "Offer" + std::to_string(i);
    // Moves the row down by whole steps: with a rowStep of 200, row 0 stays in place and row 2
    // sits 400 lower.
    rowWidget.position.y -= rows.rowStep * static_cast<float>(i);
    Engine::RectTransform& rect = SceneWidgets::Rect(panel, rowWidget);
    auto& row = rect.gameObject().AddComponent<SupplierUIElementsContainer>();
    // A price list shorter than the number of rows gives the remaining rows a cost of 0.
    row.diamondCost = i < rows.diamondCost.size() ? rows.diamondCost[i] : 0;
    row.foodIconImage = SceneWidgets::Picture(rect.transform(), rows.icon);
    row.foodQuantityText = SceneWidgets::Label(rect.transform(), rows.quantity);
    row.costText = SceneWidgets::Label(rect.transform(), rows.cost);
    row.perPiecePriceText = SceneWidgets::Label(rect.transform(), rows.perPiece);
    row.buyButton = SceneWidgets::Button(rect.transform(), rows.buyButton);
    row.acceptWithADButton = SceneWidgets::Button(rect.transform(), rows.adButton);
    SceneWidget gems = rows.gemsButton;
    // The layout's text is a prefix that the price is appended to. It is read from
    // row.diamondCost, so the number shown and the number stored agree.
    gems.text += std::to_string(row.diamondCost);
    row.acceptWithDiamondButton = SceneWidgets::Button(rect.transform(), gems);
    row.showRewardAd = &AdsManager::RequestRewardAd;
    Engine::Ref<SupplierUIElementsContainer> rowRef(row);
    // The handlers are added through the row's own fields, so the buttons have to be assigned
    // above first.
    row.buyButton->onClick.AddPersistent([rowRef] {
        if (rowRef) rowRef->AcceptButtonClicked();
    });
    row.acceptWithADButton->onClick.AddPersistent([rowRef] {
        if (rowRef) rowRef->AcceptWithADButtonClicked();
    });
    row.acceptWithDiamondButton->onClick.AddPersistent([rowRef] {
        if (rowRef) rowRef->AcceptWirhDiamondButtonClicked();
    });
    return row;
}

// Builds the waiting box shown over the offers' panel, with its countdown and two ways to skip it.
// The cost goes from the same field into the component and onto the button's text, so the two
// agree.
SuppliesManagementTimerUIElementsContainer& BuildCooldown(Engine::Transform& panel, const SupplyCooldownData& data) {
    Engine::RectTransform& rect = SceneWidgets::Rect(panel, data.panel);
    auto& timer = rect.gameObject().AddComponent<SuppliesManagementTimerUIElementsContainer>();
    timer.gemsCost = data.gemsCost;
    timer.showRewardAd = &AdsManager::RequestRewardAd;
    timer.timerText = SceneWidgets::Label(rect.transform(), data.timer);
    Engine::Image& bar = SceneWidgets::Picture(rect.transform(), data.bar);
    bar.SetFillAmount(1.0f);
    timer.progressFillBar = bar;
    SceneWidget gems = data.gemsButton;
    gems.text += std::to_string(data.gemsCost);
    timer.gemsButton = SceneWidgets::Button(rect.transform(), gems);
    timer.adButton = SceneWidgets::Button(rect.transform(), data.adButton);
    Engine::Ref<SuppliesManagementTimerUIElementsContainer> timerRef(timer);
    timer.gemsButton->onClick.AddPersistent([timerRef] {
        if (timerRef) timerRef->SkipTimeWithGems();
    });
    timer.adButton->onClick.AddPersistent([timerRef] {
        if (timerRef) timerRef->SkipTimeWithAD();
    });
    // Hidden as the last step, once its widgets and handlers are in place.
    rect.gameObject().SetActive(false);
    return timer;
}

// Builds the sliding panel, fills the manager's reference to it and ties it to the HUD. The panel
// is complete before the HUD is looked up, so a missing registry or HUD button costs just the way
// to open it; supplieManagementPanelOpenButton is then left unset.
void BuildPanel(Engine::Scene& scene, const SupplyPanelData& data, SuppliesManagementManager& manager) {
    Engine::World& world = scene.world();
    SlideInAndOutUIPanel& slide = SceneWidgets::SlidingPanel(scene, "SupplyPanelCanvas", data.panel, data.closedHeight);
    // Relies on SlidingPanel putting a CanvasGroup on the same object as the slide; the pointer is
    // not tested.
    Engine::CanvasGroup& group = *slide.GetComponent<Engine::CanvasGroup>();
    auto& panel = group.gameObject().AddComponent<SupplyManagementUIManager>();
    manager.supplyManagementUIManager = panel;
    panel.foodIcons = data.foodIcons;
    panel.mainBannerIcons = data.banners;
    // A wrong number of icon sets or banners is reported, but the lists are used as they are.
    if (data.foodIcons.size() != 10 || data.banners.size() != 10)
        Engine::Log::Warning("Supplies: the panel has " + std::to_string(data.foodIcons.size()) + " icon sets and " +
                             std::to_string(data.banners.size()) + " banners, not 10");
    Engine::Transform& frame = group.transform();
    panel.mainBanner = SceneWidgets::Picture(frame, data.banner);
    panel.foodSupplyTitleAndSuppliesLeftText = SceneWidgets::Label(frame, data.title);
    Engine::Text& unlimited = SceneWidgets::Label(frame, data.unlimitedText);
    unlimited.gameObject().SetActive(false);
    panel.unlimitedSuppliesTextBox = unlimited.gameObject();
    // Three offers, numbered 0 to 2. BuildRow uses that number for the row's name, height and
    // price.
    for (std::size_t i = 0; i < 3; ++i) panel.supplierUIElementsContainers.emplace_back(BuildRow(frame, data.rows, i));
    panel.suppliesManagementTimerUIElementsContainer = BuildCooldown(frame, data.cooldown);

    Engine::Ref<SupplyManagementUIManager> panelRef(panel);
    Engine::Button& left = SceneWidgets::Button(frame, data.leftArrow);
    left.onClick.AddPersistent([panelRef] {
        if (panelRef) panelRef->LeftArrowButtonClicked();
    });
    panel.leftArrowButton = left;
    Engine::Button& right = SceneWidgets::Button(frame, data.rightArrow);
    right.onClick.AddPersistent([panelRef] {
        if (panelRef) panelRef->RightArrowButtonClicked();
    });
    panel.rightArrowButton = right;

    Engine::Ref<SlideInAndOutUIPanel> slideRef(slide);
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    // The heights are copied into locals because the handlers outlive the scene data, which is
    // gone once Build returns.
    const float closedHeight = data.closedHeight;
    const float openHeight = data.openHeight;
    Engine::Button& close = SceneWidgets::Button(frame, data.closeButton);
    // Undoes what opening did: the panel slides out and the on-screen buttons fade back in. The
    // camera also returns to its previous zoom. The singletons are looked up at the click, not
    // now, and a missing one just skips its step.
    close.onClick.AddPersistent([slideRef, closedHeight] {
        if (slideRef) slideRef->SlideOutPanel(closedHeight);
        if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->FadeInOnScreenButtons();
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->TweenToPreviousZoom();
    });
    panel.closeButton = close;
    group.gameObject().SetActive(false);

    auto* globals = world.FindObjectOfType<GlobalVariablesContainer>(true);
    if (!globals) {
        Engine::Log::Warning("Supplies: no scene registry; the panel has no HUD button");
        return;
    }
    // Closing all panels closes this one too.
    globals->otherCanvasPanels.push_back(group);
    // The cast to an unsigned type lets the single size test below cover both ends: a negative
    // index turns into a huge number and gives a null button instead of an out-of-range read.
    const auto hudIndex =
        static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(SuppliesManagementManager::HudButtonName));
    Engine::CanvasGroup* hud = hudIndex < globals->hudButtons.size() ? globals->hudButtons[hudIndex].Get() : nullptr;
    Engine::Button* open = hud ? hud->GetComponent<Engine::Button>() : nullptr;
    if (!open) {
        Engine::Log::Warning("Supplies: no HUD button " + std::string(SuppliesManagementManager::HudButtonName));
        return;
    }
    // The alpha goes back to 1 before the slide, so that a group left faded out can be seen when
    // it comes in. The on-screen buttons fade out while the panel is open, and the panel starts at
    // entry 0.
    open->onClick.AddPersistent([slideRef, groupRef, panelRef, openHeight] {
        if (!slideRef || !groupRef) return;
        groupRef->SetAlpha(1.0f);
        slideRef->SlideInPanel(openHeight);
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
        if (panelRef) panelRef->ShowSuppliesManagementUI(0);
    });
    // Set at the very end, so that a value here means the button exists and opens the panel.
    // BuildHudMark depends on this.
    manager.supplieManagementPanelOpenButton = *open;
}

// Puts the mark on the HUD button that BuildPanel stored, so it has to run after it. Without that
// button there is no place for the mark, and the manager's field stays unset.
void BuildHudMark(const SceneWidget& widget, SuppliesManagementManager& manager) {
    const Engine::Button* open = manager.supplieManagementPanelOpenButton.Get();
    if (!open) return;
    Engine::Image& mark = SceneWidgets::Picture(open->gameObject().transform(), widget);
    mark.gameObject().SetActive(false);
    manager.exclaimationMarkOnHudButton = mark.gameObject();
}

}  // namespace

void SuppliesSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    SuppliesKitchenPart kitchen;
    // Both early returns come before the root object is created or the manager is changed, so a
    // kitchen that cannot be supplied is left as it was.
    if (!file.ReadSection("kitchen", kitchen)) return;
    const SuppliesSectionData& data = kitchen.supplies;
    SuppliesManagementManager* manager = scene.world().FindObjectOfType<SuppliesManagementManager>(true);
    if (!manager) {
        Engine::Log::Warning("Supplies: no supplies manager in the kitchen; supplies left out");
        return;
    }
    if (data.stacks.empty()) Engine::Log::Warning("Supplies: no stacks in the scene data");

    GameObject& root = scene.CreateGameObject("Supplies");
    // The lists get their full length and start as nulls, dropping what they held before. From
    // here on an index is a food's number, and a null means that nothing was built for it. Tankers
    // use the places in trucks beyond the food range.
    manager->foodSupplyStacks.assign(SuppliesManagementManager::FoodStackCount, nullptr);
    manager->trucks.assign(SuppliesManagementManager::TruckCount, nullptr);
    manager->supplyWorkers.assign(SuppliesManagementManager::FoodStackCount, nullptr);
    // Remembers which entry each stack came from, so its truck can take the load anchor from it.
    // The pointers lead into data.stacks, which does not change and lives until Build returns.
    std::vector<const SupplyStackData*> stackData(SuppliesManagementManager::FoodStackCount, nullptr);
    for (const SupplyStackData& entry : data.stacks) {
        // Looks for a duplicate only when the index is in range. An index out of range goes on to
        // BuildStack, which logs and refuses it, so a bad entry is reported once.
        if (entry.index >= 0 && entry.index < SuppliesManagementManager::FoodStackCount &&
            manager->foodSupplyStacks[static_cast<std::size_t>(entry.index)]) {
            Engine::Log::Warning("Supplies: a second stack " + std::to_string(entry.index) + " skipped");
            continue;
        }
        if (FoodSupplyStack* stack = BuildStack(root, entry)) {
            manager->foodSupplyStacks[static_cast<std::size_t>(entry.index)] = stack;
            stackData[static_cast<std::size_t>(entry.index)] = &entry;
        }
    }
    for (const SupplyTruckData& entry : data.trucks) {
        // The range is tested here because BuildTruck does not do it. The limit is the food count
        // and not the length of the list, which keeps food trucks out of the tankers' places.
        if (entry.index < 0 || entry.index >= SuppliesManagementManager::FoodStackCount ||
            manager->trucks[static_cast<std::size_t>(entry.index)]) {
            Engine::Log::Warning("Supplies: truck " + std::to_string(entry.index) + " skipped");
            continue;
        }
        const auto at = static_cast<std::size_t>(entry.index);
        // An empty anchor for a truck whose stack was not built, so there is something to bind the
        // reference to. BuildTruck does not use the anchor when the stack is null.
        const std::vector<float> none;
        if (TruckSupply* truck = BuildTruck(root, entry, manager->Stack(entry.index),
                                            stackData[at] ? stackData[at]->truckAnchor : none))
            manager->trucks[at] = truck;
    }
    for (const SupplyWorkerData& entry : data.workers) {
        // Split as for the stacks: duplicates are caught here, and BuildWorker reports an index
        // out of range.
        if (entry.index >= 0 && entry.index < SuppliesManagementManager::FoodStackCount &&
            manager->supplyWorkers[static_cast<std::size_t>(entry.index)]) {
            Engine::Log::Warning("Supplies: a second worker " + std::to_string(entry.index) + " skipped");
            continue;
        }
        if (SupplyWorker* worker = BuildWorker(root, entry, data, manager->Stack(entry.index)))
            manager->supplyWorkers[static_cast<std::size_t>(entry.index)] = worker;
    }
    BuildTanks(root, data, *manager);
    BuildTankers(root, data, *manager);
    BuildPipes(root, data);
    // Checks the result and not the data, so an entry that was missing and one that was refused
    // are both caught. With one warning per food number, a food lacking two parts is still named
    // once.
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i)
        if (!manager->Stack(i) || !manager->Truck(i) || !manager->supplyWorkers[static_cast<std::size_t>(i)])
            Engine::Log::Warning("Supplies: food machine " + std::to_string(i) + " lacks its stack, truck or worker");
    BuildBubbles(scene.world(), data);
    BuildPanel(scene, data.panel, *manager);
    BuildHudMark(data.hudMark, *manager);
}

}  // namespace Game
