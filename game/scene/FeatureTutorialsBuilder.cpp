/*
 * Creates the tutorial steps for the game's features and connects them to signs, buttons, camera
 * points and customers already in the world. Build collects the colliders of the production
 * machines once in a FeatureTutorialsContext, and each builder copies them into the frame of its
 * own step. What a builder cannot find is skipped, mostly with a warning, and the remaining
 * tutorials are still built. All lookups happen during Build, so the objects that the tutorials
 * point at must be in the scene by then.
 */
#include "game/scene/FeatureTutorialsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/SleepingWorkerFTUE.h"
#include "game/ftue/steps/AutoproductionFTUE.h"
#include "game/ftue/steps/DriveThruFTUE.h"
#include "game/ftue/steps/DroneDeliveryFTUE.h"
#include "game/ftue/steps/TutorialHandPoint.h"
#include "game/ftue/steps/UnlockAreasFTUE.h"
#include "game/ftue/steps/VIPCustomerFTUE.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/scene/TutorialsSceneBuilder.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// A negative ftueIndex, which is the default, leaves out the drive-thru, drone and VIP tutorials.
// The sleeping worker and auto-production builders do not read the index. The second and third
// texts are used by the VIP tutorial alone.
struct FeatureTutorialData {
    int ftueIndex = -1;
    std::string text;
    std::string secondText;
    std::string thirdText;
    std::vector<std::string> uiButtonsToDisable;
    // The camera's size on what the tutorial points at, where it frames it.
    float zoom = 13.0f;
    ENGINE_FIELDS(FeatureTutorialData, ftueIndex, text, secondText, thirdText, uiButtonsToDisable, zoom)
};

// Machines are numbered from 1, matching the numeric value of the sign's foodType. The default 0
// is therefore no valid machine, and its entry is skipped with a warning.
struct MachineWishData {
    std::int32_t machine = 0;
    std::string demand;
    std::string machineAutoModeText;
    std::string analyticsString;
    ENGINE_FIELDS(MachineWishData, machine, demand, machineAutoModeText, analyticsString)
};

// The bubble, the zoom and the disabled buttons are shared by all machines; only the texts and the
// machine number differ per entry.
struct MachineUnlockTutorialsData {
    SceneBuild::WorldWidgetData bubble;
    // The camera's size on a machine's sign.
    float signZoom = 13.0f;
    std::vector<std::string> uiButtonsToDisable;
    std::vector<MachineWishData> machines;
    ENGINE_FIELDS(MachineUnlockTutorialsData, bubble, signZoom, uiButtonsToDisable, machines)
};

struct VipTutorialData {
    FeatureTutorialData texts;
    // The customer spawn point the tutorial VIP walks in from.
    std::int32_t spawnPoint = 0;
    ENGINE_FIELDS(VipTutorialData, texts, spawnPoint)
};

struct FeatureTutorialsSection {
    FeatureTutorialData driveThru;
    FeatureTutorialData droneDelivery;
    MachineUnlockTutorialsData machineUnlock;
    VipTutorialData vip;
    FeatureTutorialData sleepingWorker;
    FeatureTutorialData autoProduction;
    ENGINE_FIELDS(FeatureTutorialsSection, driveThru, droneDelivery, machineUnlock, vip, sleepingWorker, autoProduction)
};

// Passed through all the builders of one Build call. It holds references to the world and the
// root, so it must not outlive that call.
struct FeatureTutorialsContext {
    Engine::World& world;
    std::vector<Engine::Ref<Engine::Collider>> produce;
    Engine::GameObject& root;
};

// Sets the colliders and buttons of a step's frame. The colliders replace what the frame had,
// while the buttons are added to its list.
void FeatureTutorialFrameOf(FeatureTutorialsContext& context, FeatureTutorialFrame& frame,
                            const std::vector<std::string>& buttons) {
    frame.produceColliders = context.produce;
    for (const std::string& name : buttons) {
        Engine::GameObject* object = context.world.Find(name);
        // A name that finds nothing and an object without a Button are treated alike: a warning,
        // and the other names are still handled.
        Engine::Button* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
        if (button != nullptr) frame.uiButtonsToDisable.emplace_back(*button);
        else Engine::Log::Warning("Tutorials: no button \"" + name + "\" in the scene");
    }
}

// A camera point on what the tutorial points at, so the hand is on screen.
CameraFocusPoint& FeatureTutorialFocusOn(FeatureTutorialsContext& context, Engine::Transform& at, float zoom) {
    // The point is a child of the target, so it follows when the target moves.
    return context.world.CreateGameObject("TutorialFocusPoint", &at).AddComponent<CameraFocusPoint>(zoom);
}

// Returns the first sign with this area index, or null, which callers must test for.
PackageAreaBuyButton* FeatureTutorialAreaSign(Engine::World& world, std::int32_t area) {
    for (PackageAreaBuyButton* sign : world.FindObjectsOfType<PackageAreaBuyButton>(true))
        if (sign->thisAreaIndex == area) return sign;
    return nullptr;
}

// Makes a named object under the tutorials' root and returns the new step, which the caller then
// fills in.
template <class Step>
Step& FeatureTutorialStep(FeatureTutorialsContext& context, const char* name) {
    return context.world.CreateGameObject(name, &context.root.transform()).AddComponent<Step>();
}

void BuildDriveThruTutorial(FeatureTutorialsContext& context, const FeatureTutorialData& data) {
    if (data.ftueIndex < 0) return;
    auto& step = FeatureTutorialStep<DriveThruFTUE>(context, "DriveThruFTUE");
    step.ftueIndex = data.ftueIndex;
    step.tapToUnlockDriveThru = data.text;
    FeatureTutorialFrameOf(context, step.frame, data.uiButtonsToDisable);
    // Without the sign the step still exists with its index and text, but has no hand position or
    // focus point.
    if (PackageAreaBuyButton* sign = FeatureTutorialAreaSign(context.world, DriveThruFTUE::AreaIndex)) {
        step.driveThruAreaBuyButton = *sign;
        step.driveThruBuyHandPos = TutorialHandPoint::On(sign->gameObject());
        step.driveThruFocusPoint = FeatureTutorialFocusOn(context, sign->transform(), data.zoom);
    } else {
        Engine::Log::Warning("Tutorials: no drive-thru area sign; its tutorial points nowhere");
    }
    step.cameraTargetMover = context.world.FindObjectOfType<CameraTargetMover>(true);
}

void BuildDroneTutorial(FeatureTutorialsContext& context, const FeatureTutorialData& data) {
    if (data.ftueIndex < 0) return;
    auto& step = FeatureTutorialStep<DroneDeliveryFTUE>(context, "DroneDeliveryFTUE");
    step.ftueIndex = data.ftueIndex;
    step.tapToUnlockDroneDelivery = data.text;
    FeatureTutorialFrameOf(context, step.frame, data.uiButtonsToDisable);
    if (PackageAreaBuyButton* sign = FeatureTutorialAreaSign(context.world, DroneDeliveryFTUE::AreaIndex)) {
        step.droneDeliveryAreaBuyButton = *sign;
        step.droneDeliveryBuyHandPos = TutorialHandPoint::On(sign->gameObject());
        step.droneDeliveryFocusPoint = FeatureTutorialFocusOn(context, sign->transform(), data.zoom);
        // The lock picture and the count text belong to the area sign itself, so the step works on
        // the sign's own widgets and not on copies. The text is optional.
        step.lockImage = sign->characterImg;
        if (sign->machineUnlockCountText) step.unlockNowText = sign->machineUnlockCountText->gameObject();
    } else {
        Engine::Log::Warning("Tutorials: no drone area sign; its tutorial points nowhere");
    }
}

// Makes one step per machine in the data. Unlike the other steps created here, these have no index
// and are started by a trigger event of the FTUEManager.
void BuildMachineUnlockTutorials(FeatureTutorialsContext& context, FTUEManager& ftue, const MachineUnlockTutorialsData& data) {
    if (data.machines.empty()) return;
    Engine::GameObject& bubble = SceneBuild::WorldCanvas(context.root, "MachineWishBubble", data.bubble, false);
    Engine::Text& label = SceneWidgets::Label(bubble.transform(), SceneBuild::Sized("DemandText", "", data.bubble));
    std::vector<FoodProductionMachineBuyButton*> signs = context.world.FindObjectsOfType<FoodProductionMachineBuyButton>(true);
    for (const MachineWishData& wish : data.machines) {
        FoodProductionMachineBuyButton* sign = nullptr;
        // The loop does not stop at a match, so if two signs had the same food type the last one
        // would be used.
        for (FoodProductionMachineBuyButton* candidate : signs)
            if (static_cast<std::int32_t>(candidate->foodType) == wish.machine) sign = candidate;
        // Machine 3 uses trigger entry 2. For machine 0 the subtraction gives -1, which becomes a
        // huge unsigned number; the test below rejects it before the entry is used as an index.
        const auto entry = static_cast<std::size_t>(wish.machine - 1);
        if (sign == nullptr || wish.machine < 1 || entry >= ftue.machineUnlockftueTriggerByCustomers.size()) {
            Engine::Log::Warning("Tutorials: no unlock sign or trigger entry for machine " + std::to_string(wish.machine) +
                                 "; its unlock tutorial is left out");
            continue;
        }
        auto& step = FeatureTutorialStep<UnlockAreasFTUE>(context, "UnlockAreasFTUE");
        step.foodProductionMachineBuyButton = *sign;
        step.buyButton = sign->buyButton;
        step.buyAreaHandTargetPosition = TutorialHandPoint::On(sign->gameObject());
        // The camera frames the sign itself, which stands off its machine.
        step.areaFocusPoint = FeatureTutorialFocusOn(context, sign->transform(), data.signZoom);
        // All steps point to the same bubble and label, so each keeps its own wording in demand.
        step.speechBubble = bubble;
        step.demandText = label;
        step.demand = wish.demand;
        step.machineAutoModeText = wish.machineAutoModeText;
        step.analyticsString = wish.analyticsString;
        FeatureTutorialFrameOf(context, step.frame, data.uiButtonsToDisable);
        Engine::Ref<UnlockAreasFTUE> bound(step);
        // The handler captures a ref and tests it, so a trigger that fires when the step is gone
        // does nothing.
        ftue.machineUnlockftueTriggerByCustomers[entry].triggerEvent.AddPersistent([bound] {
            if (bound) bound->Execute();
        });
    }
}

// Fills in the texts first and the customer last. If the spawn data is unusable, the step remains
// without a customer.
void BuildVipTutorial(FeatureTutorialsContext& context, const VipTutorialData& data) {
    if (data.texts.ftueIndex < 0) return;
    auto& step = FeatureTutorialStep<VIPCustomerFTUE>(context, "VIPCustomerFTUE");
    step.ftueIndex = data.texts.ftueIndex;
    step.introToVIPCustomerText = data.texts.text;
    step.whatToDoText = data.texts.secondText;
    step.hurryUp = data.texts.thirdText;
    FeatureTutorialFrameOf(context, step.frame, data.texts.uiButtonsToDisable);
    step.cameraTargetMover = context.world.FindObjectOfType<CameraTargetMover>(true);
    const CustomerSpawner* spawner = context.world.FindObjectOfType<CustomerSpawner>(true);
    // A negative spawn point turns into a very large number here, so the single comparison with
    // the list's size rejects it as well.
    const auto point = static_cast<std::size_t>(data.spawnPoint);
    // The order of the tests matters: the spawner is checked before its fields are read, and the
    // range before the point is indexed.
    if (spawner == nullptr || !spawner->customerTemplate || point >= spawner->spawnPoints.size() || !spawner->spawnPoints[point]) {
        Engine::Log::Warning("Tutorials: no customer template or spawn point for the tutorial VIP");
        return;
    }
    const Engine::Transform& at = spawner->spawnPoints[point]->transform();
    Engine::GameObject& vip = context.world.Instantiate(*spawner->customerTemplate, at.position(), at.rotation());
    vip.SetName("TutorialVipCustomer");
    // Switched off right after it is made, so the extra customer is not in view before its
    // tutorial.
    vip.SetActive(false);
    if (Customer* customer = vip.GetComponent<Customer>()) step.vipCustomer = *customer;
}

// Fills in a step that is already in the world instead of creating one. When there is none,
// nothing is done and nothing is logged.
void BuildSleepingWorkerTutorial(FeatureTutorialsContext& context, const FeatureTutorialData& data) {
    SleepingWorkerFTUE* step = context.world.FindObjectOfType<SleepingWorkerFTUE>(true);
    if (step == nullptr) return;
    step->sleepingWorkerText = data.text;
    step->cameraTargetMover = context.world.FindObjectOfType<CameraTargetMover>(true);
    FeatureTutorialFrameOf(context, step->frame, data.uiButtonsToDisable);
}

void BuildAutoProductionTutorial(FeatureTutorialsContext& context, const FeatureTutorialData& data) {
    const ManagersManager* managers = context.world.FindObjectOfType<ManagersManager>(true);
    // An empty text is how the data leaves this tutorial out, as its index is not looked at.
    if (managers == nullptr || data.text.empty()) return;
    auto& step = FeatureTutorialStep<AutoproductionFTUE>(context, "AutoproductionFTUE");
    step.introToAutoProductionCharacter = data.text;
    FeatureTutorialFrameOf(context, step.frame, data.uiButtonsToDisable);
    // The camera frames each manager itself.
    for (const Engine::Ref<ManagerCharacter>& manager : managers->managerCharacters) {
        // An empty manager still adds a null to both lists, so their indices match
        // managerCharacters. With managers A, none and C, the entry for C stays at index 2.
        if (!manager) {
            step.handtapTargetPositions.emplace_back(nullptr);
            step.areaFocusPoints.emplace_back(nullptr);
            continue;
        }
        step.handtapTargetPositions.emplace_back(&TutorialHandPoint::On(manager->gameObject()));
        step.areaFocusPoints.emplace_back(&FeatureTutorialFocusOn(context, manager->transform(), data.zoom));
    }
}

}  // namespace

// Does nothing without an FTUEManager or the section. The root object is created only after both
// are found.
void FeatureTutorialsBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    FTUEManager* ftue = world.FindObjectOfType<FTUEManager>(true);
    FeatureTutorialsSection data;
    if (ftue == nullptr || !file.ReadSection(TutorialsSceneBuilder::SectionKey, data)) return;
    FeatureTutorialsContext context{world, {}, scene.CreateGameObject("FeatureTutorials")};
    // Gathered before the first builder runs, because each frame takes a copy of the list as it is
    // at that moment. A machine button with several colliders adds all of them.
    for (FoodProductionMachineButton* button : world.FindObjectsOfType<FoodProductionMachineButton>(true))
        for (Engine::Collider* collider : button->gameObject().GetComponents<Engine::Collider>())
            context.produce.emplace_back(*collider);
    BuildDriveThruTutorial(context, data.driveThru);
    BuildDroneTutorial(context, data.droneDelivery);
    BuildMachineUnlockTutorials(context, *ftue, data.machineUnlock);
    BuildVipTutorial(context, data.vip);
    BuildSleepingWorkerTutorial(context, data.sleepingWorker);
    BuildAutoProductionTutorial(context, data.autoProduction);
}

}  // namespace Game
