#include "game/scene/TutorialsSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/MachineButtonHandManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TutorialStepStandIn.h"
#include "game/ftue/steps/ManagersFTUE.h"
#include "game/ftue/steps/MarketingFTUE.h"
#include "game/ftue/steps/MechanicFTUE.h"
#include "game/ftue/steps/ProductionAndPackingFTUE.h"
#include "game/ftue/steps/ResearchFTUE.h"
#include "game/ftue/steps/SuppliesFTUE.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/ftue/TypeWriter.h"
#include "game/ftue/UIHighlightMask.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/missions/MissionHUD.h"
#include "game/scene/MissionsTutorialBuilder.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

// The panel is the box that fades; text, continueButton and tapToContinue become its children, so
// they fade and move with it.
struct TutorialNarratorData {
    int sortingOrder = 0;
    SceneWidget panel;
    SceneWidget text;
    SceneWidget continueButton;
    SceneWidget tapToContinue;
    float characterDelay = 0.03f;
    ENGINE_FIELDS(TutorialNarratorData, sortingOrder, panel, text, continueButton, tapToContinue, characterDelay)
};

// One canvas and one tapState serve the main hand and both machine hints, so a change to either
// shows in all three.
struct TutorialHandData {
    int sortingOrder = 0;
    SceneWidget image;
    Engine::AnimatorState tapState;
    // Each offset is an x, y pair read by TutorialOffset; a list shorter than two counts as no
    // offset.
    std::vector<float> offsetForHudButton;
    std::vector<float> offsetForUpgradeButton;
    std::vector<float> offsetForCloseButton;
    // A plain picture on the hand's canvas, built without the HandAnimTarget and animator that the
    // main hand gets.
    SceneWidget handAnimTutorial;
    ENGINE_FIELDS(TutorialHandData, sortingOrder, image, tapState, offsetForHudButton, offsetForUpgradeButton,
                  offsetForCloseButton, handAnimTutorial)
};

// The cutOut is the hole's rectangle. The dim is a template for the four sides around it: its look
// is kept, but its name and placement are overwritten for each side.
struct TutorialHighlightData {
    int sortingOrder = 0;
    SceneWidget cutOut;
    SceneWidget dim;
    // How far the dim reaches beyond each edge of the cut-out.
    float dimDepth = 4000.0f;
    ENGINE_FIELDS(TutorialHighlightData, sortingOrder, cutOut, dim, dimDepth)
};

struct TutorialHintsData {
    SceneWidget food;
    SceneWidget drink;
    ENGINE_FIELDS(TutorialHintsData, food, drink)
};

// The call is the name of an FTUEManager operation, resolved once while building. The order of the
// entries is kept: entry i becomes trigger point i of the manager.
struct TutorialTriggerPointData {
    std::int32_t targetCustomerCount = 0;
    std::string call;
    ENGINE_FIELDS(TutorialTriggerPointData, targetCustomerCount, call)
};

struct TutorialMachineUnlockData {
    std::int32_t targetCustomerCount = 0;
    ENGINE_FIELDS(TutorialMachineUnlockData, targetCustomerCount)
};

struct TutorialFocusData {
    // World x, y, z; with fewer than three values the point falls back to the origin.
    std::vector<float> position;
    float fov = 13.0f;
    ENGINE_FIELDS(TutorialFocusData, position, fov)
};

// One built step: its place in the order, its texts, its camera points and
// the buttons it blocks beside the produce buttons.
struct TutorialStepData {
    int ftueIndex = -1;
    std::string text;
    // Read for the marketing step alone, which shows two texts.
    std::string secondText;
    // Read for the mechanic step alone, where the position in the list decides the meaning, so the
    // entries must not be reordered.
    std::vector<TutorialFocusData> focusPoints;
    // Scene object names; an entry takes effect when the object is found and carries a Button.
    std::vector<std::string> uiButtonsToDisable;
    ENGINE_FIELDS(TutorialStepData, ftueIndex, text, secondText, focusPoints, uiButtonsToDisable)
};

// A camera point of a step's, under the step's object; null when the data has none at `index`.
CameraFocusPoint* TutorialFocusPoint(Engine::GameObject& step, const TutorialStepData& data, std::size_t index) {
    if (index >= data.focusPoints.size()) return nullptr;
    const TutorialFocusData& focus = data.focusPoints[index];
    const auto& p = focus.position;
    Engine::GameObject& object = step.world().CreateGameObject("FocusPoint" + std::to_string(index), &step.transform());
    // Set in world space, after parenting, so the data need not know where the step object stands.
    object.transform().SetPosition(p.size() >= 3 ? Engine::Vector3{p[0], p[1], p[2]} : Engine::Vector3{});
    return &object.AddComponent<CameraFocusPoint>(focus.fov);
}

// Defaults matter here: a step whose ftueIndex the data leaves out keeps -1 and is skipped.
struct TutorialsSection {
    TutorialNarratorData narrator;
    TutorialHandData hand;
    TutorialHighlightData highlightMask;
    TutorialHintsData machineHints;
    std::vector<TutorialTriggerPointData> triggerPoints;
    std::vector<TutorialMachineUnlockData> machineUnlocks;
    std::vector<std::string> objectsToEnableAfterFTUE;
    std::vector<std::string> colliderEnableAfterFTUE;
    // Object names; an empty one is allowed and leaves the manager's table reference as it was.
    std::string researchAreaTable;
    std::string marketingTable;
    TutorialStepData productionAndPacking;
    TutorialStepData supplies;
    TutorialStepData mechanic;
    TutorialStepData marketing;
    TutorialStepData managers;
    TutorialStepData research;
    ENGINE_FIELDS(TutorialsSection, narrator, hand, highlightMask, machineHints, triggerPoints, machineUnlocks,
                  objectsToEnableAfterFTUE, colliderEnableAfterFTUE, researchAreaTable, marketingTable,
                  productionAndPacking, supplies, mechanic, marketing, managers, research)
};

// Values past the second are ignored, and a shorter list gives zero instead of reading out of
// range.
Engine::Vector2 TutorialOffset(const std::vector<float>& values) {
    return values.size() >= 2 ? Engine::Vector2{values[0], values[1]} : Engine::Vector2{};
}

// Makes a root object on the UI layer with a canvas of its own, so each overlay can be sorted
// apart from the others. The size is taken from the event system's screen size at this moment, so
// that system must already be in the world.
Engine::GameObject& TutorialCanvas(Engine::Scene& scene, const char* name, int sortingOrder) {
    Engine::GameObject& object = scene.CreateGameObject(name);
    object.SetLayer(Engine::kUiLayer);
    object.AddComponent<Engine::RectTransform>();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.FitScreen(scene.world().GetSystem<Engine::EventSystem>().screenSize());
    canvas.SetSortingOrder(sortingOrder);
    return object;
}

// The chat box sits on the canvas object, while the fader and the typewriter share the panel below
// it. Taps go from the button to the typewriter, not to the chat box.
NarratorChatBox& BuildNarrator(Engine::Scene& scene, const TutorialNarratorData& data) {
    Engine::GameObject& canvas = TutorialCanvas(scene, "TutorialNarrator", data.sortingOrder);
    auto& box = canvas.AddComponent<NarratorChatBox>();
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(canvas.transform(), data.panel);
    box.canvasGroupDoFader = fader;
    box.panel = fader.GetComponent<Engine::RectTransform>();
    auto& writer = fader.gameObject().AddComponent<TypeWriter>();
    writer.characterDelay = data.characterDelay;
    writer.textBox = SceneWidgets::Label(fader.transform(), data.text);
    // Over the whole box: a tap anywhere on it continues.
    Engine::Button& button = SceneWidgets::Button(fader.transform(), data.continueButton);
    writer.continuePanelButton = button.GetComponent<Engine::Image>();
    // The handler holds a Ref and tests it on each click, so a click that comes after the
    // typewriter is gone does nothing.
    Engine::Ref<TypeWriter> writerRef(writer);
    button.onClick.AddPersistent([writerRef] {
        if (writerRef) writerRef->TapToContinueClicked();
    });
    Engine::Text& sign = SceneWidgets::Label(fader.transform(), data.tapToContinue);
    // Starts hidden; the typewriter is given the object itself so that it can switch it on and
    // off.
    sign.gameObject().SetActive(false);
    writer.tapToContinue = sign.gameObject();
    box.typeWriter = writer;
    return box;
}

// Builds one hand and returns it inactive, so nothing shows until someone activates it. The canvas
// object must carry both a Canvas and a RectTransform, as those from TutorialCanvas do.
HandAnimTarget& BuildHand(Engine::GameObject& canvas, const SceneWidget& widget, const Engine::AnimatorState& tap) {
    // The hand's own rectangle follows; the picture is a child, so it can be mirrored.
    SceneWidget frame;
    // The frame takes only the name and size from the widget. The rest applies to the picture, so
    // any placement in the data shifts the picture inside the frame and leaves the frame free to
    // follow its target.
    frame.name = widget.name;
    frame.size = widget.size;
    Engine::RectTransform& rect = SceneWidgets::Rect(canvas.transform(), frame);
    auto& hand = rect.gameObject().AddComponent<HandAnimTarget>();
    hand.canvas = canvas.GetComponent<Engine::Canvas>();
    hand.canvasRect = canvas.GetComponent<Engine::RectTransform>();
    hand.rectTransform = rect;
    SceneWidget pictureData = widget;
    // Renamed so that the child does not share the frame's name.
    pictureData.name = "Picture";
    Engine::Image& picture = SceneWidgets::Picture(rect.transform(), pictureData);
    hand.hand = picture.transform();
    Engine::AnimatorController controller;
    Engine::AnimatorState state = tap;
    // The controller holds this single state. A state without a name gets the one HandAnimTarget
    // defines; a name given in the data is kept.
    if (state.name.empty()) state.name = HandAnimTarget::TapState;
    controller.states.push_back(state);
    hand.animator = rect.gameObject().AddComponent<Engine::Animator>(controller);
    rect.gameObject().SetActive(false);
    return hand;
}

// Nests a full-screen fading panel, the cut-out inside it and four dims inside the cut-out. As the
// dims are anchored to the cut-out's edges, moving or resizing the cut-out carries them along with
// no further code.
void BuildHighlight(Engine::Scene& scene, FTUEManager& ftue, const TutorialHighlightData& data) {
    Engine::GameObject& canvas = TutorialCanvas(scene, "TutorialHighlight", data.sortingOrder);
    // The fader's group spans the screen but draws nothing: only the dims take taps.
    SceneWidget whole;
    whole.name = "HighlightMaskPanel";
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(canvas.transform(), whole);
    auto& panelRect = *fader.GetComponent<Engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the panel exactly as large as its
    // canvas.
    panelRect.SetAnchorMin({0.0f, 0.0f});
    panelRect.SetAnchorMax({1.0f, 1.0f});
    panelRect.SetSizeDelta({0.0f, 0.0f});
    // If this image caught taps, the hole would be blocked too and the highlighted button could
    // not be pressed.
    if (auto* backdrop = fader.GetComponent<Engine::Image>()) {
        backdrop->SetRaycastTarget(false);
        backdrop->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    Engine::RectTransform& cut = SceneWidgets::Rect(panelRect.transform(), data.cutOut);
    auto& mask = cut.gameObject().AddComponent<UIHighlightMask>();
    mask.thisRect = cut;
    // Four dims anchored outside the cut-out's edges; the corners belong to the top and bottom ones.
    const float deep = data.dimDepth;
    struct DimSide {
        const char* name;
        Engine::Vector2 anchorMin, anchorMax, pivot, size;
    };
    // Size adds to the span between the anchors. For a 200 by 100 cut-out centred on 0 and a depth
    // of 4000, DimTop is 200 + 8000 = 8200 wide and 4000 high, covering x -4100 to 4100 and y 50
    // to 4050. DimLeft is 4000 wide and 100 + 0 = 100 high, covering x -4100 to -100 and y -50 to
    // 50. They meet without overlapping, so a translucent dim is not darkened twice at the
    // corners.
    const DimSide sides[] = {
        {"DimTop", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {2.0f * deep, deep}},
        {"DimBottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {2.0f * deep, deep}},
        {"DimLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {deep, 0.0f}},
        {"DimRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {deep, 0.0f}},
    };
    for (const DimSide& side : sides) {
        SceneWidget dim = data.dim;
        dim.name = side.name;
        Engine::Image& image = SceneWidgets::Picture(cut.transform(), dim);
        // Set whatever the template says, because the dims are what stops taps outside the hole.
        image.SetRaycastTarget(true);
        auto& rect = *image.GetComponent<Engine::RectTransform>();
        // Applied after the picture is made, so these values win over any placement in the
        // template.
        rect.SetAnchorMin(side.anchorMin);
        rect.SetAnchorMax(side.anchorMax);
        rect.SetPivot(side.pivot);
        rect.SetSizeDelta(side.size);
        rect.SetAnchoredPosition({0.0f, 0.0f});
    }
    ftue.highlightMaskPanel = fader;
    ftue.uiHighlightMask = mask;
}

// Gives the hint manager its two hands and a table of points to aim at, indexed by the machine's
// food type. Without a hint manager it warns and builds no hint hands, and the rest of the
// tutorials go on.
void BuildMachineHints(Engine::World& world, Engine::GameObject& handCanvas, const TutorialHandData& hand,
                       const TutorialHintsData& data) {
    MachineButtonHandManager* hints = world.FindObjectOfType<MachineButtonHandManager>(true);
    if (hints == nullptr) {
        Engine::Log::Warning("Tutorials: no machine hint manager in the scene; no hints");
        return;
    }
    hints->handAnimTargetFood = BuildHand(handCanvas, data.food, hand.tapState);
    hints->handAnimTargetDrink = BuildHand(handCanvas, data.drink, hand.tapState);
    // Slots start null and stay null for types that have no button in the scene, so readers must
    // expect gaps.
    hints->machineButtonPoints.assign(10, nullptr);
    for (FoodProductionMachineButton* button : world.FindObjectsOfType<FoodProductionMachineButton>(true)) {
        const FoodProductionMachine* machine = button->foodProductionMachine.Get();
        if (machine == nullptr) continue;
        const auto index = static_cast<std::size_t>(machine->foodMachineType);
        // Also catches a negative type, which the cast turns into a huge index.
        if (index >= hints->machineButtonPoints.size()) continue;
        // The pivot is preferred, with the button's own transform as fallback. If two buttons
        // serve the same type, the one visited later wins.
        hints->machineButtonPoints[index] = button->buttonPivot ? button->buttonPivot : Engine::Ref<Engine::Transform>(button->transform());
    }
}

// Rebuilds the manager's list from the data and turns each operation name into a listener on that
// point's event.
void BindTriggerPoints(FTUEManager& ftue, const std::vector<TutorialTriggerPointData>& points) {
    ftue.ftueTriggerPointByMissions.clear();
    for (const TutorialTriggerPointData& data : points) {
        FtueTriggerPointByMission& point = ftue.ftueTriggerPointByMissions.emplace_back();
        point.targetCustomerCount = data.targetCustomerCount;
        const FTUEManager::Operation operation = FTUEManager::OperationByName(data.call);
        // The point is already in the list here, so the warning's number is size minus one: the
        // third entry gives 3 - 1 = 2, counting from zero.
        if (operation == nullptr) {
            // Kept: its count still places the packing area signs.
            Engine::Log::Warning("Tutorials: trigger point " + std::to_string(ftue.ftueTriggerPointByMissions.size() - 1) +
                                 " calls unknown operation \"" + data.call + "\"; it fires nothing");
            continue;
        }
        // The listener keeps a Ref to the manager and a copy of the member pointer. The Ref is
        // checked when the event fires, so an event that outlives the manager calls nothing.
        Engine::Ref<FTUEManager> owner(ftue);
        point.missionTriggerEvent.AddPersistent([owner, operation] {
            if (FTUEManager* manager = owner.Get()) (manager->*operation)();
        });
    }
}

void BindMachineUnlocks(FTUEManager& ftue, const std::vector<TutorialMachineUnlockData>& entries) {
    // The unlock tutorial binds each entry's event when it comes.
    ftue.machineUnlockftueTriggerByCustomers.clear();
    for (const TutorialMachineUnlockData& entry : entries)
        ftue.machineUnlockftueTriggerByCustomers.emplace_back().targetCustomerCount = entry.targetCustomerCount;
}

// Tells two cases apart: an empty name means the data asks for nothing and passes silently, while
// a name that is not found is logged. Both give null, which callers treat as "skip".
Engine::GameObject* NamedObject(Engine::World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    if (Engine::GameObject* found = world.Find(name)) return found;
    Engine::Log::Warning("Tutorials: no object \"" + name + "\" in the scene");
    return nullptr;
}

// The built steps, each only where the data gives it an index; their frames
// block the produce buttons and the named buttons.
void AddTutorialSteps(Engine::Scene& scene, const TutorialsSection& data) {
    Engine::World& world = scene.world();
    // Gathered once and copied into each step's frame. A button may carry several colliders and
    // all of them are taken, as one left out would still accept taps. Buttons created after this
    // point are not covered.
    std::vector<Engine::Ref<Engine::Collider>> produce;
    for (FoodProductionMachineButton* button : world.FindObjectsOfType<FoodProductionMachineButton>(true))
        for (Engine::Collider* collider : button->gameObject().GetComponents<Engine::Collider>()) produce.emplace_back(*collider);
    Engine::GameObject& root = scene.CreateGameObject("TutorialSteps");
    // Makes the step object, adds the component and sets its index, or returns null for a negative
    // index so that the caller skips the wiring. Step appears in no parameter and cannot be
    // deduced, hence the explicit operator() calls below.
    auto add = [&]<class Step>(const char* name, const TutorialStepData& step) -> Step* {
        if (step.ftueIndex < 0) return nullptr;
        auto& made = world.CreateGameObject(name, &root.transform()).AddComponent<Step>();
        made.ftueIndex = step.ftueIndex;
        return &made;
    };
    // Names that match no object, or an object without a Button, are left out, so the frame's list
    // can be shorter than the data's.
    auto frameOf = [&](FeatureTutorialFrame& frame, const TutorialStepData& step) {
        frame.produceColliders = produce;
        for (const std::string& name : step.uiButtonsToDisable)
            if (Engine::GameObject* object = NamedObject(world, name))
                if (auto* button = object->GetComponent<Engine::Button>()) frame.uiButtonsToDisable.emplace_back(*button);
    };
    // Takes nothing but its index from the data, so the returned pointer is not needed.
    add.operator()<ProductionAndPackingFTUE>("ProductionAndPackingFTUE", data.productionAndPacking);
    if (auto* supplies = add.operator()<SuppliesFTUE>("SuppliesFTUE", data.supplies)) {
        supplies->noSupplies = data.supplies.text;
        frameOf(supplies->frame, data.supplies);
        // The hand points at each stack's label, whose button opens the panel.
        supplies->machinesHands.assign(SuppliesManagementManager::FoodStackCount, nullptr);
        for (FoodSupplyStack* stack : world.FindObjectsOfType<FoodSupplyStack>(true)) {
            // The stack's own index picks the slot, not the order in which the search finds the
            // stacks. A stack out of range or without a button leaves its slot null.
            const auto index = static_cast<std::size_t>(stack->foodStackIndex);
            if (index < supplies->machinesHands.size() && stack->supplyButton)
                supplies->machinesHands[index] = stack->supplyButton->transform();
        }
    }
    if (auto* mechanic = add.operator()<MechanicFTUE>("MechanicFTUE", data.mechanic)) {
        mechanic->machineBroken = data.mechanic.text;
        frameOf(mechanic->frame, data.mechanic);
        // Points 0 and 1: the burger machine and the mechanic booth.
        if (CameraFocusPoint* point = TutorialFocusPoint(mechanic->gameObject(), data.mechanic, 0))
            mechanic->burgerMachineFocusPoint = *point;
        // With fewer than two points in the data this reference stays unset.
        if (CameraFocusPoint* point = TutorialFocusPoint(mechanic->gameObject(), data.mechanic, 1))
            mechanic->mechanicBoothFocusPoint = *point;
        // The hand on the middle of the burger machine's body, where a tap reaches it.
        for (FoodProductionMachine* machine : world.FindObjectsOfType<FoodProductionMachine>(true)) {
            // The colliders are tested for empty because front() on an empty list is undefined.
            if (machine->foodMachineType != FoodType::Burger || machine->thisMachineColliders.empty()) continue;
            // Only the first collider counts. Its box centre becomes a local position under the
            // machine, so the point follows the machine: a centre of (0, 1, 0) lies one unit up
            // the machine's own y axis. A collider that is not a box gives the machine's origin.
            const auto* box = dynamic_cast<const Engine::BoxCollider*>(machine->thisMachineColliders.front().Get());
            Engine::GameObject& hand = world.CreateGameObject("TutorialHandPoint", &machine->transform());
            hand.transform().SetLocalPosition(box != nullptr ? box->center() : Engine::Vector3{});
            mechanic->burgerMachineHandPos = hand.transform();
        }
    }
    if (auto* marketing = add.operator()<MarketingFTUE>("MarketingFTUE", data.marketing)) {
        marketing->welcomToMarketing = data.marketing.text;
        marketing->adCampaign = data.marketing.secondText;
        frameOf(marketing->frame, data.marketing);
    }
    if (auto* managers = add.operator()<ManagersFTUE>("ManagersFTUE", data.managers)) {
        managers->managerHireText = data.managers.text;
        frameOf(managers->frame, data.managers);
    }
    if (auto* research = add.operator()<ResearchFTUE>("ResearchFTUE", data.research)) {
        research->researchText = data.research.text;
        frameOf(research->frame, data.research);
    }
}

void AddStandIns(Engine::Scene& scene) {
    // A place holder at every position no built step of the scene claims.
    std::set<int> claimed;
    // Asks every step in the world through IFTUE, so steps made by other builders count too.
    // Duplicate indices collapse in the set.
    for (IFTUE* step : scene.world().FindObjectsOfType<IFTUE>(true)) claimed.insert(step->GetFTUEIndex());
    Engine::GameObject& root = scene.CreateGameObject("TutorialStandIns");
    for (int position = 0; position < FTUEManager::PositionCount; ++position) {
        if (claimed.count(position) != 0) continue;
        auto& step = scene.world().CreateGameObject("Step" + std::to_string(position), &root.transform())
                         .AddComponent<TutorialStepStandIn>();
        step.ftueIndex = position;
    }
}

}  // namespace

// Does nothing unless both the sequencer and the section are there. Both checks come before the
// first object is created, so an early return leaves the scene as it was.
void TutorialsSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    FTUEManager* ftue = world.FindObjectOfType<FTUEManager>(true);
    if (ftue == nullptr) {
        Engine::Log::Error("Tutorials: the scene has no tutorial sequencer; no tutorials");
        return;
    }
    TutorialsSection data;
    if (!file.ReadSection(SectionKey, data)) return;
    BindTriggerPoints(*ftue, data.triggerPoints);
    BindMachineUnlocks(*ftue, data.machineUnlocks);

    BuildHighlight(scene, *ftue, data.highlightMask);
    BuildNarrator(scene, data.narrator);
    // Shared by the main hand, the second hand picture and the machine hints, so all of them have
    // one sorting order.
    Engine::GameObject& handCanvas = TutorialCanvas(scene, "TutorialHand", data.hand.sortingOrder);
    ftue->handAnimTarget = BuildHand(handCanvas, data.hand.image, data.hand.tapState);
    ftue->handOffsetForHudButton = TutorialOffset(data.hand.offsetForHudButton);
    ftue->handOffsetForUpgradeButton = TutorialOffset(data.hand.offsetForUpgradeButton);
    ftue->handOffsetForCloseButton = TutorialOffset(data.hand.offsetForCloseButton);
    Engine::Image& second = SceneWidgets::Picture(handCanvas.transform(), data.hand.handAnimTutorial);
    // Hidden from the start, like the main hand.
    second.gameObject().SetActive(false);
    ftue->handAnimTutorial = second.gameObject();
    BuildMachineHints(world, handCanvas, data.hand, data.machineHints);

    for (const std::string& name : data.objectsToEnableAfterFTUE)
        if (Engine::GameObject* object = NamedObject(world, name)) ftue->objectsToEnableAfterFTUE.emplace_back(*object);
    // An object that is found but has no collider is skipped without a warning.
    for (const std::string& name : data.colliderEnableAfterFTUE)
        if (Engine::GameObject* object = NamedObject(world, name))
            if (auto* collider = object->GetComponent<Engine::Collider>()) ftue->colliderEnableAfterFTUE.emplace_back(*collider);
    if (Engine::GameObject* table = NamedObject(world, data.researchAreaTable)) ftue->researchAreaTable = *table;
    if (Engine::GameObject* table = NamedObject(world, data.marketingTable)) ftue->marketingTable = *table;
    // Optional: without a mission strip the reference is left alone and the build goes on.
    if (MissionHUD* strip = world.FindObjectOfType<MissionHUD>(true)) ftue->missionHUDScr = *strip;

    // These three calls must keep their order, since AddStandIns reads which positions are taken
    // from the steps present at that moment.
    AddTutorialSteps(scene, data);
    MissionsTutorialBuilder::Build(scene, file);
    AddStandIns(scene);
}

}  // namespace Game
