/*
 * Builds the restaurant scene's shared base from four optional sections of the scene data: pool
 * templates with the pools that use them, the interface particle effects, the camera with its
 * focus points, and the settings of the interface kit. The structs mirror the data, and each
 * section has its own build function, save for the kit, whose values go back to the caller as
 * Parts. Build comes first; FinishWorldLabels is a separate step for when the world's labels are
 * in place, because it works on the canvases it finds at that moment.
 */
#include "game/core/kit/Billboard.h"
#include "game/scene/KitSceneBuilder.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/WorldCanvasProjector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHit.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/camera/PointerOverUIChecker.h"
#include "engine/fx/Material.h"
#include "game/core/effects/ParticleDestroyWithDelay.h"
#include "game/core/kit/ShineOnButtons.h"
#include "game/core/kit/UiGlowController.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <map>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// --- scene data -------------------------------------------------------------

struct ParticleData {
    // With these defaults an entry that leaves out its particles asks for none: no burst and no
    // rate over time.
    float duration = 1.0f;
    float startLifetime = 1.0f;
    int burstCount = 0;
    float rateOverTime = 0.0f;
    bool looping = false;
    bool playOnAwake = true;

    ENGINE_FIELDS(ParticleData, duration, startLifetime, burstCount, rateOverTime, looping, playOnAwake)
};

struct PoolTemplateData {
    std::string name;
    // "label": a floating world-space text; "burst": a particle burst; "item": a stackable item.
    std::string kind;
    // Two numbers for a label, its width and height; for an item, the extents of its bounds in
    // three dimensions. A burst doesn't use it.
    std::vector<float> size;
    float fontSize = 3.0f;
    ParticleData particles;
    // Above 0: the object destroys itself this long after StopParticle.
    float delayTime = 0.0f;

    ENGINE_FIELDS(PoolTemplateData, name, kind, size, fontSize, particles, delayTime)
};

// The prefab is the name of an entry in the section's templates, not a file. The tag goes to the
// pool unchanged.
struct RingPoolData {
    std::string tag;
    std::string prefab;
    std::int32_t size = 0;

    ENGINE_FIELDS(RingPoolData, tag, prefab, size)
};

// The pool type is the numeric value of a PoolType, so changing the order of that enum changes
// what the data means.
struct GenericPoolData {
    std::int32_t poolType = 0;
    std::string prefab;

    ENGINE_FIELDS(GenericPoolData, poolType, prefab)
};

struct PoolsSection {
    std::vector<PoolTemplateData> templates;
    std::vector<RingPoolData> ringPools;
    std::vector<GenericPoolData> genericPools;

    ENGINE_FIELDS(PoolsSection, templates, ringPools, genericPools)
};

// Position and size need exactly two numbers each. Otherwise the effect sits at position zero and
// measures 100 by 100.
struct EffectData {
    std::vector<float> anchoredPosition;
    std::vector<float> size;
    ParticleData particles;

    ENGINE_FIELDS(EffectData, anchoredPosition, size, particles)
};

struct EffectsSection {
    int sortingOrder = 0;
    EffectData cashEffect;
    EffectData gemsEffect;
    EffectData chefsHatEffect;
    EffectData confettiBurst;
    EffectData upgradeProgressBarEffect;
    EffectData fullScreenConfetti;
    EffectData cashBurstEffect;
    EffectData rewardCountText;
    float rewardCountTextFontSize = 60.0f;

    ENGINE_FIELDS(EffectsSection, sortingOrder, cashEffect, gemsEffect, chefsHatEffect, confettiBurst,
                  upgradeProgressBarEffect, fullScreenConfetti, cashBurstEffect, rewardCountText,
                  rewardCountTextFontSize)
};

struct FocusPointData {
    std::vector<float> position;
    float fov = 20.0f;

    ENGINE_FIELDS(FocusPointData, position, fov)
};

// In the lists, a point's place is its index in the camera's matching list, so entries can't be
// reordered freely. The single points are made even when the data leaves them out.
struct FocusPointsData {
    std::vector<FocusPointData> productionMachineFocusPoints;
    std::vector<FocusPointData> foodSupplyStackFocusPoints;
    std::vector<FocusPointData> productionMachineButtonFocusPoints;
    std::vector<FocusPointData> productionMachineManagerFocusPoints;
    std::vector<FocusPointData> areaWallFocusPoints;
    FocusPointData parkingFocusPoint;
    FocusPointData orderAndPayMachineFocusPoint;
    FocusPointData mechanicFocusPoint;
    FocusPointData productionWorkerFocusPoint;
    FocusPointData cleanerWorkerFocusPoint;
    FocusPointData diningPackingWorker;
    FocusPointData driveThruPackingWorker;
    FocusPointData dronePackingWorker;
    FocusPointData driveThruFocusPoint;
    FocusPointData droneDeliveryFocusPoint;
    FocusPointData diningFocusPoint;
    FocusPointData marketingAreaFocusPoint;
    FocusPointData wholeFactory;
    FocusPointData packagingSupplyFocusPoint;
    FocusPointData productionAreaFocusPoint;
    FocusPointData packagingAreaFocusPoint;

    ENGINE_FIELDS(FocusPointsData, productionMachineFocusPoints, foodSupplyStackFocusPoints,
                  productionMachineButtonFocusPoints, productionMachineManagerFocusPoints, areaWallFocusPoints,
                  parkingFocusPoint, orderAndPayMachineFocusPoint, mechanicFocusPoint, productionWorkerFocusPoint,
                  cleanerWorkerFocusPoint, diningPackingWorker, driveThruPackingWorker, dronePackingWorker,
                  driveThruFocusPoint, droneDeliveryFocusPoint, diningFocusPoint, marketingAreaFocusPoint,
                  wholeFactory, packagingSupplyFocusPoint, productionAreaFocusPoint, packagingAreaFocusPoint)
};

// Yaw and pitch, in degrees, set the direction of view, and distance sets how far back along it
// the camera stands from its target.
struct CameraSection {
    std::vector<float> levelCenter;
    std::vector<float> levelSize;
    // The floor's colour, RGB or RGBA from 0 to 1.
    std::vector<float> levelColor;
    float yaw = 45.0f;
    float pitch = 50.0f;
    float distance = 100.0f;
    std::vector<float> targetStart;
    // Keys of the drag speed by orthographic size: [[size, speed], ...].
    std::vector<std::vector<float>> dragSpeed;
    float dragSpeedMultiplier = 1.0f;
    float moveDeltaTapDetectThreshold = 0.1f;
    float pinchZoomSpeed = 0.5f;
    float mouseScrollSpeed = 0.5f;
    // Both limits are orthographic sizes, not angles, despite their names. The larger one is also
    // the size the camera starts with.
    float minFOV = 10.0f;
    float maxFOV = 60.0f;
    bool canMove = false;
    FocusPointsData focusPoints;

    ENGINE_FIELDS(CameraSection, levelCenter, levelSize, levelColor, yaw, pitch, distance, targetStart, dragSpeed,
                  dragSpeedMultiplier, moveDeltaTapDetectThreshold, pinchZoomSpeed, mouseScrollSpeed, minFOV, maxFOV,
                  canMove, focusPoints)
};

// The heights, scale and materials go back to the caller in Parts. The least text height goes
// straight to the screen renderer instead.
struct UiKitSection {
    std::string shineMaterial;
    std::string glowMaterial;
    float panelOpenHeight = 0.0f;
    float panelClosedHeight = -1600.0f;
    // Labels over the world are laid out in world units; this scales them all
    // to read at the camera's starting lens.
    float worldLabelScale = 1.0f;
    // The least height, in screen pixels, the letters of a world label are drawn at
    // (grown as drawn only: what takes taps keeps its size).
    float worldTextMinPixels = 0.0f;

    ENGINE_FIELDS(UiKitSection, shineMaterial, glowMaterial, panelOpenHeight, panelClosedHeight, worldLabelScale,
                  worldTextMinPixels)
};

// --- helpers ------------------------------------------------------------------

Vector2 ToVector2(const std::vector<float>& v, Vector2 fallback) {
    // A list of any other length, empty or too long, gives the fallback without a message.
    return v.size() == 2 ? Vector2{v[0], v[1]} : fallback;
}

// Play on awake isn't one of these settings; AddParticles sets it on the system itself.
Engine::ParticleSettings ToSettings(const ParticleData& data) {
    Engine::ParticleSettings settings;
    settings.duration = data.duration;
    settings.startLifetime = data.startLifetime;
    settings.burstCount = data.burstCount;
    settings.rateOverTime = data.rateOverTime;
    settings.looping = data.looping;
    return settings;
}

Engine::ParticleSystem& AddParticles(GameObject& object, const ParticleData& data) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>(ToSettings(data));
    particles.SetPlayOnAwake(data.playOnAwake);
    return particles;
}

// --- pools --------------------------------------------------------------------

GameObject& MakePoolTemplate(Engine::World& world, Engine::Transform& holder, const PoolTemplateData& data) {
    GameObject& object = world.CreateGameObject(data.name, &holder);
    // Switched off before it gets any component, so that what is added below never sits on an
    // active template.
    object.SetActive(false);
    if (data.kind == "label") {
        // A small world-space canvas carrying the text.
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // The canvas and the text inside it get the same size, so the text fills its canvas. As
        // this is a world-space canvas, the fallback of 4 by 2 is in world units.
        rect.SetSizeDelta(ToVector2(data.size, {4.0f, 2.0f}));
        object.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
        object.AddComponent<Billboard>();  // the floating text reads upright wherever it rises
        object.transform().SetLocalPosition(Vector3{});
        GameObject& label = world.CreateGameObject("Text", &object.transform());
        label.SetLayer(Engine::kUiLayer);
        label.AddComponent<Engine::RectTransform>().SetSizeDelta(ToVector2(data.size, {4.0f, 2.0f}));
        auto& text = label.AddComponent<Engine::Text>();
        text.SetFontSize(data.fontSize);
        // A floating number must not take the taps meant for what lies under it.
        text.SetRaycastTarget(false);
        object.AddComponent<RewardCountTextEffect>().rewardText = &text;
    } else if (data.kind == "burst") {
        AddParticles(object, data.particles);
    } else if (data.kind == "item") {
        // The item gets bounds around its own origin and no material. Without a size in the data
        // they measure one unit each way.
        object.AddComponent<Engine::Renderer>().SetLocalBounds(Vector3{}, SceneBuild::V(data.size, Vector3::one()));
    } else {
        // The object is still returned, without the parts a known kind would give it, so pools
        // that name it do find a template.
        Engine::Log::Error("Pool template " + data.name + " has an unknown kind '" + data.kind + "'");
    }
    // Independent of the kind; at 0 the component isn't added at all.
    if (data.delayTime > 0.0f) object.AddComponent<ParticleDestroyWithDelay>().delayTime = data.delayTime;
    return object;
}

void BuildPools(Engine::Scene& scene, const PoolsSection& data) {
    Engine::World& world = scene.world();
    GameObject& holder = scene.CreateGameObject("PoolTemplates");
    // With the holder off, a template can't become active in the scene even if its own switch is
    // turned on.
    holder.SetActive(false);
    // Two templates of the same name both become objects, but the later one takes over the entry,
    // so the pools use that one.
    std::map<std::string, GameObject*> templates;
    for (const PoolTemplateData& entry : data.templates) {
        templates[entry.name] = &MakePoolTemplate(world, holder.transform(), entry);
    }
    // The second argument only tells the log who asked. A missing template gives null, and the
    // pool that asked is still added, with a null prefab.
    auto find = [&](const std::string& name, const std::string& user) -> GameObject* {
        auto found = templates.find(name);
        if (found != templates.end()) return found->second;
        Engine::Log::Error("Pool " + user + " names the missing template " + name);
        return nullptr;
    };

    GameObject& ring = scene.CreateGameObject("ObjectPooling");
    auto& pooling = ring.AddComponent<ObjectPooling>();
    for (const RingPoolData& entry : data.ringPools) {
        pooling.pools.push_back({entry.tag, find(entry.prefab, entry.tag), entry.size});
    }

    GameObject& generic = scene.CreateGameObject("GenericObjectPooling");
    auto& borrowed = generic.AddComponent<GenericObjectPooling>();
    for (const GenericPoolData& entry : data.genericPools) {
        // Checked before the cast, as a number outside the enum would name no pool type. The count
        // itself is already out of range: with a count of 5, the numbers 0 to 4 pass. A rejected
        // pool is dropped entirely.
        if (entry.poolType < 0 || entry.poolType >= PoolTypeCount) {
            Engine::Log::Error("Generic pool with the unknown pool type " + std::to_string(entry.poolType));
            continue;
        }
        GenericObjectPooling::PoolData pool;
        pool.prefab = find(entry.prefab, "type " + std::to_string(entry.poolType));
        pool.poolType = static_cast<PoolType>(entry.poolType);
        borrowed.allPoolsData.push_back(pool);
    }
}

// --- effects ------------------------------------------------------------------

Engine::RectTransform& MakeEffect(Engine::World& world, Engine::Transform& parent, const char* name,
                                  const EffectData& data) {
    // Returns the rect, since most of the manager's fields want that; callers that need the
    // particle system fetch it from the same object.
    GameObject& object = world.CreateGameObject(name, &parent);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(ToVector2(data.size, {100.0f, 100.0f}));
    rect.SetAnchoredPosition(ToVector2(data.anchoredPosition, {}));
    AddParticles(object, data.particles);
    // Bursts wait, hidden, for their first restart.
    object.SetActive(false);
    return rect;
}

void BuildEffects(Engine::Scene& scene, const EffectsSection& data) {
    Engine::World& world = scene.world();
    GameObject& root = scene.CreateGameObject("EffectsCanvas");
    root.SetLayer(Engine::kUiLayer);
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(data.sortingOrder);
    // Fitted to the screen before the safe area is stretched over it, which takes its size from
    // this canvas. The size is read once, at build time.
    canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    GameObject& safe = world.CreateGameObject("SafeArea", &root.transform());
    safe.SetLayer(Engine::kUiLayer);
    auto& safeRect = safe.AddComponent<Engine::RectTransform>();
    safeRect.SetAnchorMin({0.0f, 0.0f});
    safeRect.SetAnchorMax({1.0f, 1.0f});
    safeRect.SetSizeDelta({0.0f, 0.0f});
    safe.AddComponent<Engine::SafeArea>();

    GameObject& managerObject = scene.CreateGameObject("UIParticleEffectsManager");
    auto& effects = managerObject.AddComponent<UIParticleEffectsManager>();
    // The effects hang under the safe area, so their positions in the data count from there and
    // not from the whole screen.
    Engine::Transform& layer = safe.transform();
    effects.cashEffect = &MakeEffect(world, layer, "CashEffect", data.cashEffect);
    effects.gemsEffect = &MakeEffect(world, layer, "GemsEffect", data.gemsEffect);
    effects.chefsHatEffect = &MakeEffect(world, layer, "ChefsHatEffect", data.chefsHatEffect);
    effects.confettiBurst = &MakeEffect(world, layer, "ConfettiBurst", data.confettiBurst);
    // This field holds the particle system and not the rect. The object still starts inactive,
    // like the other bursts.
    effects.fullScreenConfetti =
        MakeEffect(world, layer, "FullScreenConfetti", data.fullScreenConfetti).GetComponent<Engine::ParticleSystem>();
    // The hold-to-buy effects stay on and are played and stopped by code.
    Engine::RectTransform& sparkle = MakeEffect(world, layer, "UpgradeProgressBarEffect", data.upgradeProgressBarEffect);
    // Undoes the switching off at the end of MakeEffect, as does the same call for the cash burst
    // below.
    sparkle.gameObject().SetActive(true);
    effects.upgradeProgressBarEffect = sparkle.GetComponent<Engine::ParticleSystem>();
    Engine::RectTransform& cashBurst = MakeEffect(world, layer, "CashBurstEffect", data.cashBurstEffect);
    cashBurst.gameObject().SetActive(true);
    effects.cashBurstEffect = cashBurst.GetComponent<Engine::ParticleSystem>();

    GameObject& label = world.CreateGameObject("RewardCountText", &layer);
    label.SetLayer(Engine::kUiLayer);
    auto& labelRect = label.AddComponent<Engine::RectTransform>();
    labelRect.SetSizeDelta(ToVector2(data.rewardCountText.size, {600.0f, 300.0f}));
    auto& text = label.AddComponent<Engine::Text>();
    text.SetFontSize(data.rewardCountTextFontSize);
    text.SetRaycastTarget(false);
    // Hidden after its parts are set up. The manager gets both the text and its rect, so it can
    // change what the label says and move it.
    label.SetActive(false);
    effects.rewardCountText = &text;
    effects.rewardCountTextRT = &labelRect;
}

// --- camera -------------------------------------------------------------------

void BuildCamera(Engine::Scene& scene, const CameraSection& data) {
    Engine::World& world = scene.world();
    GameObject& ground = scene.CreateGameObject("Level");
    auto& floor = ground.AddComponent<Engine::Renderer>();
    // These bounds describe the level as a whole; the same renderer is handed to the camera mover
    // below as its level. Without data the level is 100 by 140 and flat.
    floor.SetLocalBounds(SceneBuild::V(data.levelCenter, {}), SceneBuild::V(data.levelSize, {100.0f, 0.0f, 140.0f}));
    // Three channels get an alpha of 1, so {0.2, 0.4, 0.6} becomes an opaque colour. An empty list
    // is a valid way to keep the floor as it is; only other lengths are reported.
    if (data.levelColor.size() == 3 || data.levelColor.size() == 4) {
        auto material = std::make_shared<Engine::Material>("Floor");
        material->SetColorMain({data.levelColor[0], data.levelColor[1], data.levelColor[2],
                                data.levelColor.size() == 4 ? data.levelColor[3] : 1.0f});
        floor.SetSharedMaterials({std::move(material)});
    } else if (!data.levelColor.empty()) {
        Engine::Log::Error("Scene camera section: levelColor needs 3 or 4 channels; the floor keeps its own colour");
    }

    GameObject& checkerObject = scene.CreateGameObject("PointerOverUIChecker");
    checkerObject.AddComponent<PointerOverUIChecker>();

    // The focus points hold the camera target, which the rig follows.
    GameObject& focusObject = scene.CreateGameObject("CameraFocusOnPoints");
    auto& focus = focusObject.AddComponent<CameraFocusOnPoints>();
    GameObject& target = world.CreateGameObject("CameraTarget", &focusObject.transform());
    // Placed before the camera and the rig, because both work out their own position from the
    // target's.
    target.transform().SetPosition(SceneBuild::V(data.targetStart, {}));
    target.AddComponent<CameraTargetMover>();

    // Steps back from the target against the direction of view. With the default pitch of 50 and
    // distance of 100, the camera stands about 76.6 units above the target (100 times sin 50) and
    // 64.3 away across the ground; yaw only turns that second part around the target.
    const Engine::Quaternion view = Engine::Quaternion::Euler(data.pitch, data.yaw, 0.0f);
    const Vector3 offset = view * Vector3{0.0f, 0.0f, -data.distance};
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPositionAndRotation(target.transform().position() + offset, view);
    cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(data.maxFOV);
    GameObject& rigObject = scene.CreateGameObject("CameraRig");
    // The rig starts in the camera's own pose and, below, with the same lens size, so there is no
    // jump when the camera begins to follow it.
    rigObject.transform().SetPositionAndRotation(target.transform().position() + offset, view);
    auto& rig = rigObject.AddComponent<Engine::VirtualCamera>();
    // The follow offset is the one used for the starting pose; a different one would pull the view
    // away from where it was placed.
    rig.SetFollow(&target.transform());
    rig.SetFollowOffset(offset);
    rig.SetLensOrthographicSize(data.maxFOV);
    Engine::WorldCanvasProjector::Wire(world);

    GameObject& moverObject = scene.CreateGameObject("CameraMover");
    auto& mover = moverObject.AddComponent<CameraMover>();
    mover.level = ground.GetComponent<Engine::Renderer>();
    std::vector<Engine::AnimationCurve::Key> keys;
    // A key without exactly two numbers is logged and left out, and the others still count. [[10,
    // 0.5], [60, 3]] gives a speed of 0.5 at size 10 and 3 at size 60. The keys keep the order of
    // the data.
    for (const auto& key : data.dragSpeed) {
        if (key.size() == 2) keys.push_back({key[0], key[1]});
        else Engine::Log::Error("Camera drag speed key needs a size and a speed");
    }
    mover.dragSpeed = Engine::AnimationCurve(std::move(keys));
    mover.dragSpeedMultiplier = data.dragSpeedMultiplier;
    mover.moveDeltaTapDetectThreshold = data.moveDeltaTapDetectThreshold;
    mover.pinchZoomSpeed = data.pinchZoomSpeed;
    mover.mouseScrollSpeed = data.mouseScrollSpeed;
    mover.minFOV = data.minFOV;
    mover.maxFOV = data.maxFOV;
    mover.canMove = data.canMove;
    // The mover and the focus points are given the same target and the same rig, so dragging and
    // focusing act on one view. Replace the target or rig in one and it has to change in the
    // other, too.
    mover.cameraTarget = &target.transform();
    mover.virtualCameraRig = &rig;

    focus.cameraTarget = &target.transform();
    focus.virtualCamera = &rig;
    GameObject& points = world.CreateGameObject("FocusPoints", &focusObject.transform());
    // The position is set in world space, so where the parent objects stand doesn't matter. Each
    // point carries its own lens size next to its place.
    auto point = [&](const std::string& name, const FocusPointData& entry) -> CameraFocusOnPoints::Point {
        GameObject& object = world.CreateGameObject(name, &points.transform());
        object.transform().SetPosition(SceneBuild::V(entry.position, {}));
        return &object.AddComponent<CameraFocusPoint>(entry.fov);
    };
    // Numbers the objects from 0, as in ProductionMachine0 and ProductionMachine1, and keeps the
    // order of the data, so object names and list indices agree.
    auto list = [&](const std::string& name, const std::vector<FocusPointData>& entries) {
        std::vector<CameraFocusOnPoints::Point> result;
        for (std::size_t i = 0; i < entries.size(); ++i) result.push_back(point(name + std::to_string(i), entries[i]));
        return result;
    };
    const FocusPointsData& p = data.focusPoints;
    focus.productionMachineFocusPoints = list("ProductionMachine", p.productionMachineFocusPoints);
    focus.foodSupplyStackFocusPoints = list("FoodSupplyStack", p.foodSupplyStackFocusPoints);
    focus.productionMachineButtonFocusPoints = list("MachineButton", p.productionMachineButtonFocusPoints);
    focus.productionMachineManagerFocusPoints = list("MachineManager", p.productionMachineManagerFocusPoints);
    focus.areaWallFocusPoints = list("AreaWalls", p.areaWallFocusPoints);
    // From here on each point is made whether or not the data has it; one that is left out gets
    // the fallback position and a lens size of 20.
    focus.parkingFocusPoint = point("Parking", p.parkingFocusPoint);
    focus.orderAndPayMachineFocusPoint = point("OrderAndPayMachine", p.orderAndPayMachineFocusPoint);
    focus.mechanicFocusPoint = point("Mechanic", p.mechanicFocusPoint);
    focus.productionWorkerFocusPoint = point("ProductionWorker", p.productionWorkerFocusPoint);
    focus.cleanerWorkerFocusPoint = point("CleanerWorker", p.cleanerWorkerFocusPoint);
    focus.diningPackingWorker = point("DiningPackingWorker", p.diningPackingWorker);
    focus.driveThruPackingWorker = point("DriveThruPackingWorker", p.driveThruPackingWorker);
    focus.dronePackingWorker = point("DronePackingWorker", p.dronePackingWorker);
    focus.driveThruFocusPoint = point("DriveThru", p.driveThruFocusPoint);
    focus.droneDeliveryFocusPoint = point("DroneDelivery", p.droneDeliveryFocusPoint);
    focus.diningFocusPoint = point("Dining", p.diningFocusPoint);
    focus.marketingAreaFocusPoint = point("MarketingArea", p.marketingAreaFocusPoint);
    focus.wholeFactory = point("WholeFactory", p.wholeFactory);
    focus.packagingSupplyFocusPoint = point("PackagingSupply", p.packagingSupplyFocusPoint);
    focus.productionAreaFocusPoint = point("ProductionArea", p.productionAreaFocusPoint);
    focus.packagingAreaFocusPoint = point("PackagingArea", p.packagingAreaFocusPoint);
}

}  // namespace

KitSceneBuilder::Parts KitSceneBuilder::Build(Engine::Scene& scene, const std::filesystem::path& sceneFile) {
    // If the file can't be loaded nothing is built, and the caller gets Parts with its default
    // values.
    const auto file = SceneDataFile::Load(sceneFile);
    return file ? Build(scene, *file) : Parts{};
}

KitSceneBuilder::Parts KitSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    // A section that can't be read leaves out just its own part of the scene. Without the kit's
    // section the returned Parts keeps its defaults, materials included.
    Parts parts;
    if (PoolsSection pools; file.ReadSection("pools", pools)) BuildPools(scene, pools);
    if (EffectsSection effects; file.ReadSection("effects", effects)) BuildEffects(scene, effects);
    if (CameraSection camera; file.ReadSection("camera", camera)) BuildCamera(scene, camera);
    if (UiKitSection kit; file.ReadSection("uiKit", kit)) {
        // Shared until a button asks for its own copy.
        parts.shineMaterial = std::make_shared<Engine::Material>(kit.shineMaterial);
        // The shine, like the glow below, starts at 0 because the material is shared: any other
        // value would show on each button that uses it.
        parts.shineMaterial->SetFloat(ShineOnButtons::ShineProperty, 0.0f);
        parts.glowMaterial = std::make_shared<Engine::Material>(kit.glowMaterial);
        parts.glowMaterial->SetFloat(UiGlowController::GlowProperty, 0.0f);
        parts.panelOpenHeight = kit.panelOpenHeight;
        parts.panelClosedHeight = kit.panelClosedHeight;
        // Zero would shrink the labels to nothing and a negative number would mirror them. The
        // finite check also stops infinity, which would pass the comparison. A refused value
        // leaves the default in Parts.
        if (std::isfinite(kit.worldLabelScale) && kit.worldLabelScale > 0.0f) parts.worldLabelScale = kit.worldLabelScale;
        else Engine::Log::Error("uiKit: worldLabelScale must be a positive number; labels keep their size");
        // Unlike the scale, 0 is allowed here and sets no least height. A refused value leaves the
        // renderer's setting untouched.
        if (std::isfinite(kit.worldTextMinPixels) && kit.worldTextMinPixels >= 0.0f)
            scene.world().GetSystem<Engine::Render::ScreenRenderer>().settings().minWorldTextPixels = kit.worldTextMinPixels;
        else Engine::Log::Error("uiKit: worldTextMinPixels must be a number from 0; labels are drawn as laid out");
    }
    return parts;
}

// Call it once, after the labels are made: the scale multiplies what a label already has, so a
// second call with 2 would leave it four times as large. Inactive canvases are included, which
// brings in the label templates of the pools as well.
void KitSceneBuilder::FinishWorldLabels(Engine::Scene& scene, float scale) {
    for (Engine::Canvas* canvas : scene.world().FindObjectsOfType<Engine::Canvas>(true)) {
        // Canvases laid out on the screen, such as the one for the effects, keep their size and
        // their taps.
        if (canvas->renderMode() != Engine::RenderMode::WorldSpace) continue;
        Engine::GameObject& label = canvas->gameObject();
        // A label reads upright facing the camera; a world button keeps the place and shape its
        // tap area has over the object it sits on.
        if (label.GetComponentsInChildren<Engine::Button>(true).empty() && label.GetComponent<Billboard>() == nullptr)
            label.AddComponent<Billboard>();
        // Keeps the differences between labels: with a scale of 2, one at 0.5 goes to 1 and one at
        // 1 goes to 2. Canvases with buttons are scaled as well, though they get no billboard.
        if (scale != 1.0f) label.transform().SetLocalScale(label.transform().localScale() * scale);
        // Its texts never take the taps of what lies under them (its buttons still take theirs).
        for (Engine::Text* text : label.GetComponentsInChildren<Engine::Text>(true)) text->SetRaycastTarget(false);
    }
}

}  // namespace Game
