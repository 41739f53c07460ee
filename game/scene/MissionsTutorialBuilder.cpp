/*
 * Builds the MissionsFTUE step and binds it to objects already in the scene, found by type or by
 * the names in the data. One pass fills the step's references: the strip and its button, the panel
 * with its scroll area and close button, further buttons to block, then the kitchen's machines.
 * The strip, the panel and the machines therefore have to exist before Build runs. A missing
 * object leaves its reference unset and the build goes on, with a warning where a name was looked
 * up.
 */
#include "game/scene/MissionsTutorialBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/steps/MissionsFTUE.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionHudUi.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/TutorialsSceneBuilder.h"

#include <string>
#include <vector>

namespace Game {
namespace {

struct MissionsTutorialData {
    // Build stops on a negative index, so with this default no step is made.
    int ftueIndex = -1;
    std::string missionIntro;
    std::int32_t firstUnlockedMachineIndex = 0;
    // The lens of the camera points made over each machine.
    float machineFocusFov = 13.0f;
    // By name: the strip's entry, the mission panel, the claim on its cards
    // and its close button.
    std::string strip;
    std::string panel;
    // Stays a name: it is handed to the step as claimButtonName and not looked up during the
    // build.
    std::string claim;
    std::string close;
    // Blocked beside the panel's close button.
    std::vector<std::string> uiButtonsToDisable;
    ENGINE_FIELDS(MissionsTutorialData, ftueIndex, missionIntro, firstUnlockedMachineIndex, machineFocusFov, strip, panel,
                  claim, close, uiButtonsToDisable)
};

struct MissionsTutorialSection {
    MissionsTutorialData missions;
    ENGINE_FIELDS(MissionsTutorialSection, missions)
};

// Returns the first T whose object has exactly this name, or null after a warning; what only words
// that warning. If several objects share the name, the search order decides.
template <class T>
T* MissionsTutorialNamed(Engine::World& world, const std::string& name, const char* what) {
    for (T* found : world.FindObjectsOfType<T>(true))
        if (found->gameObject().name() == name) return found;
    Engine::Log::Warning("Tutorials, missions: no " + std::string(what) + " \"" + name + "\" in the scene");
    return nullptr;
}

// Looks only below root, so a button of the same name in another panel is not picked. It returns
// null silently and leaves the warning to the caller.
Engine::Button* MissionsTutorialButtonUnder(Engine::GameObject& root, const std::string& name) {
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
        if (button->gameObject().name() == name) return button;
    return nullptr;
}

// Per machine: a camera point over it, the produce button's hand point where
// a tap reaches the button's collider, and the colliders the step switches
// (the produce buttons' and the machines' own).
void BindMissionsTutorialMachines(Engine::World& world, MissionsFTUE& step, float fov) {
    // The lists are sized and filled with null first, so they can be indexed by machine type and a
    // type without a machine keeps an empty slot.
    const auto count = static_cast<std::size_t>(MissionsFTUE::MachineCount);
    step.productionMachines.assign(count, nullptr);
    step.burgerProduceHandPos.assign(count, nullptr);
    step.productionMachineFocusPoints.assign(count, nullptr);
    for (FoodProductionMachine* machine : world.FindObjectsOfType<FoodProductionMachine>(true)) {
        // Done before the index test, so a machine whose type has no slot still adds its own
        // colliders.
        for (const auto& collider : machine->thisMachineColliders)
            if (collider) step.produceColliders.push_back(collider);
        const auto index = static_cast<std::size_t>(machine->foodMachineType);
        // The unsigned cast turns a negative type into a huge number, so this one test rejects
        // both ends of the range.
        if (index >= count) continue;
        step.productionMachines[index] = *machine;
        // The point belongs to the step's object and is only moved to where the machine stands at
        // build time.
        Engine::GameObject& focus =
            world.CreateGameObject("MachineFocusPoint" + std::to_string(index), &step.transform());
        focus.transform().SetPosition(machine->transform().position());
        step.productionMachineFocusPoints[index] = focus.AddComponent<CameraFocusPoint>(fov);
        FoodProductionMachineButton* button = machine->foodProductionMachineButton.Get();
        // A machine without a button keeps its camera point but gets no hand point.
        if (button == nullptr) continue;
        const Engine::BoxCollider* box = nullptr;
        for (Engine::Collider* collider : button->gameObject().GetComponents<Engine::Collider>()) {
            // Colliders of every shape are collected, but only the first box is remembered, since
            // its centre gives the tap point.
            step.machinesProduceButtonColliders.emplace_back(*collider);
            if (box == nullptr) box = dynamic_cast<const Engine::BoxCollider*>(collider);
        }
        Engine::GameObject& hand = world.CreateGameObject("MissionsTutorialHandPoint", &button->transform());
        // The box's centre is relative to the button, which is the hand's parent, hence the local
        // position. Without a box the hand sits at the button's origin.
        hand.transform().SetLocalPosition(box != nullptr ? box->center() : Engine::Vector3{});
        step.burgerProduceHandPos[index] = hand.transform();
    }
}

}  // namespace

void MissionsTutorialBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    MissionsTutorialSection section;
    if (!file.ReadSection(TutorialsSceneBuilder::SectionKey, section)) return;
    const MissionsTutorialData& data = section.missions;
    if (data.ftueIndex < 0) return;
    Engine::World& world = scene.world();
    auto& step = scene.CreateGameObject("MissionsFTUE").AddComponent<MissionsFTUE>();
    step.ftueIndex = data.ftueIndex;
    step.missionIntro = data.missionIntro;
    step.firstUnlockedMachineIndex = data.firstUnlockedMachineIndex;
    step.claimButtonName = data.claim;
    // Looked up by type and not by name, so nothing is logged when the scene has no strip.
    if (MissionHUD* strip = world.FindObjectOfType<MissionHUD>(true)) step.missionHUD = *strip;
    if (MissionHudUi* entry = MissionsTutorialNamed<MissionHudUi>(world, data.strip, "mission strip entry")) {
        step.missionHudUi = *entry;
        // One button fills both references, so the step opens the panel and claims a completed
        // mission through the same object.
        if (auto* button = entry->GetComponent<Engine::Button>()) {
            step.missionOnHudButton = *button;
            step.missionCompleteClaimButton = *button;
        }
    }
    if (CanvasGroupDoFader* panel = MissionsTutorialNamed<CanvasGroupDoFader>(world, data.panel, "mission panel")) {
        step.missionPanel = *panel;
        const auto scrolls = panel->gameObject().GetComponentsInChildren<Engine::ScrollRect>(true);
        if (!scrolls.empty()) step.scrollRect = *scrolls.front();
        if (Engine::Button* close = MissionsTutorialButtonUnder(panel->gameObject(), data.close)) {
            step.closeButton = *close;
            // The close button is always blocked when found, without being listed in the data.
            step.uiButtonsToDisable.emplace_back(*close);
        } else {
            Engine::Log::Warning("Tutorials, missions: the mission panel has no close button \"" + data.close + "\"");
        }
    }
    // A name that is not found is logged and skipped, so no empty reference enters the list.
    for (const std::string& name : data.uiButtonsToDisable)
        if (Engine::Button* button = MissionsTutorialNamed<Engine::Button>(world, name, "button"))
            step.uiButtonsToDisable.emplace_back(*button);
    BindMissionsTutorialMachines(world, step, data.machineFocusFov);
}

}  // namespace Game
