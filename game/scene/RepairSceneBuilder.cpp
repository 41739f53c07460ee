/*
 * Sets up machine repair in the kitchen: the mechanic with his home spot, his booth and buy sign,
 * and a progress bar on the machines. Build checks the data and finds the repair manager and the
 * machine registry before it creates anything. The helpers then make the objects under one root
 * and link their components; the mechanic, booth, sign and effect point are stored in the manager,
 * while each bar is linked to its machine. Prices, sizes and speeds come from the data, with
 * defaults in the structs for some of them.
 */
#include "game/scene/RepairSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "game/core/ValuesCalculator.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/MechanicBuyButton.h"
#include "game/kitchen/repair/MechanicMover.h"
#include "game/kitchen/repair/RepairTimerProgressBar.h"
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
using SceneBuild::Child;
using SceneBuild::V;

// A spot and a facing; yaw turns the object about the vertical axis only, so placed objects stand
// upright.
struct RepairPlaceData {
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(RepairPlaceData, position, yaw)
};

// The waiting spot is used twice: for the marker the mechanic returns to and for the place where
// he starts.
struct MechanicData {
    RepairPlaceData waitingPos;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    std::vector<float> size;
    Engine::AnimatorController animator;
    ENGINE_FIELDS(MechanicData, waitingPos, speed, acceleration, stoppingDistance, size, animator)
};

struct BoothData {
    RepairPlaceData place;
    std::vector<float> size;
    ENGINE_FIELDS(BoothData, place, size)
};

// A single price serves both the purchase and the text shown on the sign.
struct MechanicSignData {
    std::vector<float> position;
    SceneBuild::WorldWidgetData canvas;
    SceneWidget title;
    SceneWidget cost;
    SceneWidget button;
    std::int32_t price = 0;
    ENGINE_FIELDS(MechanicSignData, position, canvas, title, cost, button, price)
};

// Shared by all machines: every bar is built from this one description.
struct RepairBarData {
    SceneBuild::WorldWidgetData canvas;
    SceneWidget background;
    SceneWidget fill;
    SceneWidget timer;
    SceneWidget errorIcon;
    ENGINE_FIELDS(RepairBarData, canvas, background, fill, timer, errorIcon)
};

struct RepairSection {
    MechanicData mechanic;
    BoothData booth;
    MechanicSignData buySign;
    std::vector<float> effectPoint;
    RepairBarData bar;
    ENGINE_FIELDS(RepairSection, mechanic, booth, buySign, effectPoint, bar)
};

// Takes only the repair part out of the kitchen section.
struct KitchenRepair {
    RepairSection repair;
    ENGINE_FIELDS(KitchenRepair, repair)
};

void PlaceRepairObject(GameObject& object, const RepairPlaceData& place) {
    object.transform().SetPositionAndRotation(V(place.position), Engine::Quaternion::Euler(0.0f, place.yaw, 0.0f));
}

// The waiting spot is an object of its own beside the mechanic, not his child; as a child it would
// move along with him and he could never walk back to it.
MechanicMover& BuildMechanic(GameObject& root, const MechanicData& data) {
    GameObject& home = Child(root, "MechanicWaitingPos");
    PlaceRepairObject(home, data.waitingPos);
    GameObject& object = Child(root, "Mechanic");
    PlaceRepairObject(object, data.waitingPos);
    const Vector3 size = V(data.size, {0.8f, 1.8f, 0.8f});
    // The centre is raised by half the height so that the box stands on the object's origin. For a
    // height of 1.8 the centre is at 0.9, and the sleeping effect below gets a height of 2.1.
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    SceneBuild::StandingLook(object, "Mechanic", size);
    auto& agent = object.AddComponent<Engine::NavAgent>();
    agent.SetSpeed(data.speed);
    agent.SetAcceleration(data.acceleration);
    agent.SetStoppingDistance(data.stoppingDistance);
    // The sleep, idle and mover components all drive this same animator, so it has to exist before
    // they are linked.
    auto& animator = object.AddComponent<Engine::Animator>(data.animator);
    auto& sleep = object.AddComponent<CharacterSleepManager>();
    sleep.workerType = CharacterSleepManager::WorkerType::mechanic;
    sleep.animator = animator;
    sleep.sleepingEffect = SceneBuild::SleepingEffect(object, size.y + 0.3f);
    auto& idle = object.AddComponent<CharactersIdleAnimationManager>();
    idle.animator = animator;
    auto& mover = object.AddComponent<MechanicMover>();
    mover.agent = agent;
    mover.animator = animator;
    mover.waitingPos = home.transform();
    // The destination starts as the waiting spot, where he already stands, so he has nowhere else
    // to go until another one is set.
    mover.destination = home.transform();
    mover.characterSleepManager = sleep;
    mover.charactersIdleAnimationManager = idle;
    return mover;
}

// Makes the booth and the sign that sells it, and stores both in the manager so that it can reach
// them later.
void BuildBoothAndSign(GameObject& root, const RepairSection& data, MachineRepairManager& manager) {
    GameObject& booth = Child(root, "MechanicBooth", {}, false);
    PlaceRepairObject(booth, data.booth.place);
    SceneBuild::StandingLook(booth, "MechanicBooth", V(data.booth.size, {2.0f, 2.5f, 2.0f}));
    manager.mechanicBooth = booth;

    GameObject& sign = Child(root, "MechanicBuySign", V(data.buySign.position), false);
    GameObject& canvas = SceneBuild::WorldCanvas(sign, "MechanicBuyCanvas", data.buySign.canvas, true);
    auto& buy = sign.AddComponent<MechanicBuyButton>();
    buy.costOfThisPackingArea = data.buySign.price;
    buy.title = SceneWidgets::Label(canvas.transform(), data.buySign.title);
    Engine::Text& cost = SceneWidgets::Label(canvas.transform(), data.buySign.cost);
    // The text is formatted once, from the same price that was just given to the button component.
    // Code that changes the cost later has to set the text again, or the sign shows the old price.
    cost.SetText(ValuesCalculator::GetFormattedEconomyValue(static_cast<double>(data.buySign.price), true));
    buy.costText = cost;
    Engine::Button& button = SceneWidgets::Button(canvas.transform(), data.buySign.button);
    // The handler holds a Ref and tests it, so a click after the sign's component is gone has no
    // effect.
    Engine::Ref<MechanicBuyButton> buyRef(buy);
    button.onClick.AddPersistent([buyRef] {
        if (buyRef) buyRef->BuyButtonClicked();
    });
    buy.buyButton = button;
    manager.mechanicBuyButton = buy;
}

// Adds the bar to an object the machine already has instead of creating one. A machine without
// that object is skipped without a message.
void BuildRepairBar(FoodProductionMachine& machine, const RepairBarData& data) {
    GameObject* bar = machine.repairTimerProgressBar.Get();
    if (!bar) return;
    bar->SetLayer(Engine::kUiLayer);
    auto& rect = bar->AddComponent<Engine::RectTransform>();
    // The size is applied only if the data gives exactly two numbers; otherwise the rect keeps the
    // size it was created with.
    if (data.canvas.size.size() == 2) rect.SetSizeDelta({data.canvas.size[0], data.canvas.size[1]});
    bar->AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    auto& timer = bar->AddComponent<RepairTimerProgressBar>();
    // Links the bar back to its machine, so the timer component can read the state of the machine
    // it belongs to.
    timer.foodProductionMachine = machine;
    Engine::Image& back = SceneWidgets::Picture(bar->transform(), data.background);
    Engine::Image& fill = SceneWidgets::Picture(back.transform(), data.fill);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // The bar starts full; later changes go through timer.fillBar.
    fill.SetFillAmount(1.0f);
    timer.fillBar = fill;
    timer.timerText = SceneWidgets::Label(back.transform(), data.timer);
    Engine::Image& icon = SceneWidgets::Picture(bar->transform(), data.errorIcon);
    // The icon starts hidden. The timer component gets the icon's object and not its image, so it
    // can switch the whole object on and off.
    icon.gameObject().SetActive(false);
    timer.errorIcon = icon.gameObject();
}

}  // namespace

// All checks stand before the root object is created, so the scene gets either the mechanic with
// his booth and sign or nothing from here.
void RepairSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    KitchenRepair kitchen;
    if (!file.ReadSection("kitchen", kitchen)) return;
    const RepairSection& data = kitchen.repair;
    // The waiting spot stands for the whole section: a missing list has size 0 and fails the same
    // test as one with a wrong number of coordinates.
    if (data.mechanic.waitingPos.position.size() != 3) {
        Engine::Log::Error("Scene data: kitchen has no repair section (no mechanic waiting spot); no mechanic built");
        return;
    }
    Engine::World& world = scene.world();
    MachineRepairManager* manager = world.FindObjectOfType<MachineRepairManager>(true);
    FoodProductionManager* registry = world.FindObjectOfType<FoodProductionManager>(true);
    // Both are needed: the manager takes the finished parts, the registry lists the machines that
    // get a bar.
    if (!manager || !registry) {
        Engine::Log::Error("Scene data: the repair needs the kitchen's registry; no mechanic built");
        return;
    }
    GameObject& root = scene.CreateGameObject("Repair");
    manager->mechanicMover = BuildMechanic(root, data.mechanic);
    BuildBoothAndSign(root, data, *manager);
    manager->effectTransform = Child(root, "MechanicEffectPoint", V(data.effectPoint)).transform();
    // Entries in the registry may be empty, so each reference is tested before it is dereferenced.
    for (const Engine::Ref<FoodProductionMachine>& machine : registry->allMachines)
        if (machine) BuildRepairBar(*machine, data.bar);
}

}  // namespace Game
