/*
 * Prepares everything the cleaning staff needs: trash templates in the scene registry, a collect
 * marker on each seat, and the hidden cleaners with their manager. The pool templates, the
 * registry and the seats are looked up in the scene, so they must be built earlier; a missing one
 * is logged and the rest goes on. Cleaners are built in hiring order and appended to two parallel
 * lists of CleanerWorkersManager. A single missing stand means that no cleaner is built.
 */
#include "game/scene/CleanersSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/customers/Seat.h"
#include "game/customers/SeatsManager.h"
#include "game/customers/TrashCollectButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

struct PlaceData {
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(PlaceData, position, yaw)
};

// A place without a three-number position is missing.
struct CleanerPlaceData {
    PlaceData stand;
    PlaceData drop;
    PlaceData bin;
    ENGINE_FIELDS(CleanerPlaceData, stand, drop, bin)
};

// Tells a real place from an absent one, since an absent place would otherwise still have a yaw
// and look usable.
bool Given(const PlaceData& place) { return place.position.size() == 3; }

struct CleanersSection {
    // Cleaner places in hiring order.
    std::vector<CleanerPlaceData> workers;
    // Copied to each cleaner apart from speed and acceleration, which go to its NavAgent.
    float extraSpeed = 1.5f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    std::vector<float> size;
    std::vector<float> trashInHand;
    std::vector<float> moneyEffect;
    std::vector<float> focusPoint;
    float focusSize = 13.0f;
    std::string cashSound;
    Engine::AnimatorController animator;
    // Local to each seat.
    std::vector<float> markerPosition;
    // Pool templates of the scene registry: the stink effect and the
    // crumbled-food prop of each food type 0 to 6.
    std::string stinkEffect;
    std::vector<std::string> foodTrash;
    ENGINE_FIELDS(CleanersSection, workers, extraSpeed, speed, acceleration, size, trashInHand, moneyEffect, focusPoint,
                  focusSize, cashSound, animator, markerPosition, stinkEffect, foodTrash)
};

using SceneBuild::V;

using SceneBuild::Child;

// Creates an empty marker object under the given parent and turns it about the vertical axis
// alone.
Engine::Transform& Place(Engine::World& world, Engine::Transform& parent, std::string name, const PlaceData& data) {
    GameObject& object = world.CreateGameObject(std::move(name), &parent);
    object.transform().SetPosition(V(data.position));
    object.transform().SetEulerAngles({0.0f, data.yaw, 0.0f});
    return object.transform();
}

// Searches the root objects named PoolTemplates and returns null, after logging, if none holds the
// name. Callers store that null instead of stopping.
GameObject* PoolTemplate(Engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() != "PoolTemplates") continue;
        if (Engine::Transform* found = root->transform().Find(name)) return &found->gameObject();
    }
    Engine::Log::Error("Scene data, cleaners: no pool template " + name);
    return nullptr;
}

// Writes the trash templates into the shared registry. An empty stink effect name keeps what the
// registry already has, while the food list is always replaced.
void FillRegistry(Engine::Scene& scene, const CleanersSection& data) {
    auto* registry = scene.world().FindObjectOfType<GlobalVariablesContainer>(true);
    if (!registry) {
        Engine::Log::Error("Scene data, cleaners: no scene registry for the trash templates");
        return;
    }
    if (!data.stinkEffect.empty()) registry->trashStinkEffect = PoolTemplate(scene, data.stinkEffect);
    registry->foodTrash.clear();
    // A name that isn't found still adds a null entry, because the index is the food type: if
    // entry 2 is missing, entry 3 must stay at 3.
    for (const std::string& name : data.foodTrash) registry->foodTrash.emplace_back(PoolTemplate(scene, name));
}

// Hangs one marker on each existing seat. Seats added to the manager after this call get none.
void AddMarkers(Engine::World& world, const CleanersSection& data) {
    auto* seats = world.FindObjectOfType<SeatsManager>(true);
    if (!seats) {
        Engine::Log::Info("Cleaners: no seats in the scene, no trash markers");
        return;
    }
    for (const auto& entry : seats->allSeats) {
        Seat* seat = entry.Get();
        if (!seat) continue;
        GameObject& object = Child(seat->gameObject(), "TrashCollectButton", V(data.markerPosition, {0.0f, 2.0f, 0.0f}));
        object.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>("TrashMarker")})
            .SetLocalBounds({}, {0.4f, 0.4f, 0.05f});
        auto& marker = object.AddComponent<TrashCollectButton>();
        // The link goes both ways: the marker knows its seat, and the seat can reach its marker.
        marker.seat = seat;
        seat->trashCollectButton = marker;
    }
}

// Assembles one cleaner and its places, and needs a given stand, which Build has checked. The
// places are children of the shared parent and not of the cleaner, so they stay put while it
// walks.
CleanerWorkerMover& BuildCleaner(Engine::World& world, Engine::Transform& parent, std::size_t index,
                                 const CleanersSection& data, const CleanerPlaceData& place) {
    const std::string suffix = std::to_string(index);
    GameObject& object = world.CreateGameObject("Cleaner" + suffix, &parent);
    const Vector3 size = V(data.size, {0.6f, 1.8f, 0.6f});
    object.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>("Cleaner")})
        .SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
    auto& agent = object.AddComponent<Engine::NavAgent>();
    agent.SetSpeed(data.speed);
    agent.SetAcceleration(data.acceleration);
    auto& animator = object.AddComponent<Engine::Animator>(data.animator);

    // Tapped awake when asleep.
    object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    auto& sleep = object.AddComponent<CharacterSleepManager>();
    sleep.workerType = CharacterSleepManager::WorkerType::cleanerWorker;
    sleep.animator = animator;
    // Placed just above the head: with the default height 1.8 the effect sits at 2.1.
    sleep.sleepingEffect = SceneBuild::SleepingEffect(object, size.y + 0.3f);
    auto& idle = object.AddComponent<CharactersIdleAnimationManager>();
    idle.animator = animator;

    auto& cleaner = object.AddComponent<CleanerWorkerMover>();
    cleaner.extraSpeed = data.extraSpeed;
    cleaner.navMeshAgent = agent;
    cleaner.animator = animator;
    cleaner.charactersIdleAnimationManager = idle;
    cleaner.characterSleepManager = sleep;
    cleaner.workerStandPosNearBin = Place(world, parent, "CleanerStand" + suffix, place.stand);
    // Without its place the reference stays unset; unlike a missing stand, this doesn't prevent
    // the cleaner from being built.
    if (Given(place.drop)) cleaner.workerTrashDropPos = Place(world, parent, "CleanerDrop" + suffix, place.drop);
    if (Given(place.bin)) cleaner.dustBin = Place(world, parent, "DustBin" + suffix, place.bin);
    if (!Given(place.drop) || !Given(place.bin))
        Engine::Log::Error("Scene data, cleaners: cleaner " + suffix + " lacks its drop place or bin; it drops where it stands");
    // Starts the cleaner on its stand, facing the stand's way.
    object.transform().SetPositionAndRotation(cleaner.workerStandPosNearBin->position(),
                                              cleaner.workerStandPosNearBin->rotation());
    cleaner.trashPositionInHand = Child(object, "TrashInHand", V(data.trashInHand, {0.0f, 1.1f, 0.45f})).transform();
    auto& money = Child(object, "MoneyEffect", V(data.moneyEffect, {0.0f, 1.0f, 0.0f}))
                      .AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{1.0f, false, 0.8f, 0.0f, 10});
    // Keeps the effect from starting by itself when the cleaner is activated; the upgrade effect
    // and the cash sound are held back likewise.
    money.SetPlayOnAwake(false);
    cleaner.moneyParticleEffect = money;
    auto& upgrade = Child(object, "UpgradeEffect", {0.0f, 0.5f, 0.0f})
                        .AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{1.0f, false, 1.0f, 0.0f, 20});
    upgrade.SetPlayOnAwake(false);
    cleaner.upgradeEffect = upgrade;
    auto& cash = Child(object, "CashSound").AddComponent<Engine::AudioSource>(data.cashSound);
    cash.SetPlayOnAwake(false);
    cleaner.cashRewardSound = cash;
    Child(object, "CameraFocusPoint", V(data.focusPoint)).AddComponent<CameraFocusPoint>(data.focusSize);
    // Shown when hired.
    object.SetActive(false);
    return cleaner;
}

}  // namespace

void CleanersSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    CleanersSection data;
    if (!file.ReadSection("cleaners", data)) return;
    Engine::World& world = scene.world();
    FillRegistry(scene, data);
    AddMarkers(world, data);

    GameObject& root = scene.CreateGameObject("Cleaners");
    auto& manager = root.AddComponent<CleanerWorkersManager>();
    // Shown by the managers when hired.
    GameObject& managerObject = Child(root, "CleanerManager", {}, false);
    auto& character = managerObject.AddComponent<ManagerCharacter>();
    character.managerType = ManagerTypes::CleanerManager;
    // The manager holds its character through the interface, so the pointer is cast to that base
    // before being wrapped.
    manager.managerCharacter = Engine::Ref<IMachineManager>(static_cast<IMachineManager*>(&character));

    // Checks all stands before building any: skipping one cleaner would shift the later ones and
    // break the match between index and hiring order. The registry, the markers and the manager
    // are already in place if this returns.
    for (std::size_t i = 0; i < data.workers.size(); ++i) {
        if (Given(data.workers[i].stand)) continue;
        Engine::Log::Error("Scene data, cleaners: cleaner " + std::to_string(i) + " has no stand; no cleaner is built");
        return;
    }
    for (std::size_t i = 0; i < data.workers.size(); ++i) {
        CleanerWorkerMover& cleaner = BuildCleaner(world, root.transform(), i, data, data.workers[i]);
        // Both lists grow together, so index i is the same cleaner as object and as component.
        manager.cleaners.emplace_back(cleaner.gameObject());
        manager.allCleanerWorkers.emplace_back(cleaner);
    }
}

}  // namespace Game
