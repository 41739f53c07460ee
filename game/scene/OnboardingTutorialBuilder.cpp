/*
 * Adds the onboarding step to a scene and wires it to the objects it works with, in two passes
 * over the same data section. AddStep creates the StartFTUE component with its index; Bind later
 * finds that component by type, fills in its texts and defaults, then looks up existing buttons,
 * panels and machines and builds the extra objects. The helpers share no state but the step, the
 * world and the parsed data, and write their results straight into the step's fields. Bind finds
 * its targets by path, name or type, so they must already exist when it runs. A missing target
 * leaves its reference empty or its part unbuilt, and binding carries on.
 */
#include "game/scene/OnboardingTutorialBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITapHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/core/layout/BuildBaseLayout.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerSpawner.h"
#include "game/ftue/CleanFloorButton.h"
#include "game/ftue/DirtLayer.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/OptionSelectionForFTUE.h"
#include "game/ftue/steps/StartFTUE.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/missions/MachineMissionsModifier.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "game/scene/TutorialsSceneBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

// A position with fewer than three numbers means "not given" for focus points and the seat icon,
// which are then not created. The fov matters only to focus points; dirt pieces and the seat icon
// read the position alone.
struct OnboardingPointData {
    std::vector<float> position;
    float fov = 13.0f;
    ENGINE_FIELDS(OnboardingPointData, position, fov)
};

// The center places the whole patch, and each piece's position is an offset from it. With no
// pieces, no patch is built, whatever the other fields hold.
struct OnboardingDirtData {
    std::vector<float> center;
    std::vector<OnboardingPointData> pieces;
    std::vector<float> pieceSize;
    // Used both as the pieces' layer and as a bit number in the patch's mask, so it has to stay
    // within 0 to 31.
    int layer = 12;
    std::vector<float> color;
    ENGINE_FIELDS(OnboardingDirtData, center, pieces, pieceSize, layer, color)
};

// The boards decide whether any of this is built: an empty list leaves out the canvas, the
// background, the panel and the hand as well.
struct OnboardingNameChoiceData {
    int sortingOrder = 58;
    SceneWidget background;
    SceneWidget panel;
    std::vector<SceneWidget> boards;
    SceneWidget hand;
    ENGINE_FIELDS(OnboardingNameChoiceData, sortingOrder, background, panel, boards, hand)
};

// Texts are copied to the step as they stand, while rows, buttons and panels are given as scene
// paths to be resolved. An empty path is a silent "none"; a path that resolves to nothing is
// logged.
struct OnboardingSceneData {
    // Negative means no onboarding: AddStep then creates no step, so Bind has none from it to
    // fill.
    int ftueIndex = -1;
    std::string chooseRataurantNameText;
    std::string firstCustomerText;
    std::string addParkingSpotText;
    std::string addDiningAreaText;
    std::string addSeatText;
    std::string tapToUnlockMachine;
    std::string tapToMakeFood;
    std::string hirePackagingWorkerText;
    std::string hireCleanerText;
    std::string finalText;
    // Optional. With fewer than three numbers the tutorial car starts at the car spawner's spawn
    // point instead.
    std::vector<float> carStart;
    OnboardingPointData boardFocusPoint;
    OnboardingPointData parkingFocusPoint;
    OnboardingPointData diningFocusPoint;
    OnboardingPointData diningPlusIconFocus;
    OnboardingPointData diningFirstSeatFocus;
    OnboardingPointData burgerMachineBoxFocusPoint;
    OnboardingPointData packingFocusPoint;
    // Paths start at a root object's name and go down by slashes, as in "Root/Panel/Row".
    std::string parkingUnlockRow;
    std::string parkingUnlockButton;
    std::string seatUnlockRow;
    std::string seatUnlockButton;
    std::string hireDiningPackingWorkerRow;
    std::string hireDiningPackingWorkerButton;
    std::string hireCleanerWorkerRow;
    std::string hireCleanerWorkerButton;
    std::string parkingPanel;
    std::string diningPanel;
    std::string staffsPanel;
    SceneWidget fakeDiningHudButton;
    // Entries may be bare HUD button names or slash paths; OnboardingButton accepts both.
    std::vector<std::string> uiButtonsToDisable;
    std::vector<std::string> cleanerUIButtonsToDisable;
    OnboardingPointData firstSeatIcon;
    std::string diningTableSetOne;
    std::int32_t veryFirstMachineIndex = 0;
    OnboardingNameChoiceData nameChoice;
    OnboardingDirtData dirt;
    ENGINE_FIELDS(OnboardingSceneData, ftueIndex, chooseRataurantNameText, firstCustomerText, addParkingSpotText,
                  addDiningAreaText, addSeatText, tapToUnlockMachine, tapToMakeFood, hirePackagingWorkerText,
                  hireCleanerText, finalText, carStart, boardFocusPoint, parkingFocusPoint, diningFocusPoint,
                  diningPlusIconFocus, diningFirstSeatFocus, burgerMachineBoxFocusPoint, packingFocusPoint,
                  parkingUnlockRow, parkingUnlockButton, seatUnlockRow, seatUnlockButton, hireDiningPackingWorkerRow,
                  hireDiningPackingWorkerButton, hireCleanerWorkerRow, hireCleanerWorkerButton, parkingPanel,
                  diningPanel, staffsPanel, fakeDiningHudButton, uiButtonsToDisable, cleanerUIButtonsToDisable,
                  firstSeatIcon, diningTableSetOne, veryFirstMachineIndex, nameChoice, dirt)
};

// Only the onboarding's block of the tutorials section; the rest is the other builders'.
struct OnboardingTutorialsSection {
    OnboardingSceneData onboarding;
    ENGINE_FIELDS(OnboardingTutorialsSection, onboarding)
};

// The first seat's floor icon: a tap slides the dining panel in, as the HUD button does.
class OnboardingSeatIcon : public Engine::Component, public Engine::ITapHandler {
public:
    // Gates the tap. The builder sets this group non-interactable, so taps do nothing until the
    // group is made interactable.
    Engine::Ref<Engine::CanvasGroup> group;
    void OnTap() override {
        const Engine::CanvasGroup* shown = group.Get();
        if (shown == nullptr || !shown->interactable()) return;
        // Goes through the HUD button's own click event, so whatever listens to that button runs
        // for the icon too and the two can't drift apart.
        if (Engine::Button* open = SceneWidgets::HudButton(world(), "DiningArea")) open->onClick.Invoke();
    }
};

// Falls back to the zero vector for a short list and ignores anything past the third number: {1,
// 2} gives (0, 0, 0) and {1, 2, 3, 9} gives (1, 2, 3). Callers that must tell "not given" from the
// origin check the size first.
Engine::Vector3 OnboardingVector(const std::vector<float>& p) {
    return p.size() >= 3 ? Engine::Vector3{p[0], p[1], p[2]} : Engine::Vector3{};
}

// Splits at the first slash only: "Hud/Panel/Row" looks up the root "Hud" in the world, then
// "Panel/Row" below its transform. Without a slash the whole string is the root's name. An empty
// path returns null without a log line, since it means nothing was asked for; a failed lookup
// returns null with a warning.
Engine::GameObject* OnboardingFind(Engine::World& world, const std::string& path) {
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    Engine::GameObject* root = world.Find(path.substr(0, slash));
    Engine::GameObject* found = root;
    if (root != nullptr && slash != std::string::npos) {
        Engine::Transform* child = root->transform().Find(std::string_view(path).substr(slash + 1));
        found = child != nullptr ? &child->gameObject() : nullptr;
    }
    if (found == nullptr) Engine::Log::Warning("Onboarding: no object \"" + path + "\" in the scene");
    return found;
}

// A HUD button by its name, else a control by its path.
Engine::Button* OnboardingButton(Engine::World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    // Only a name without a slash can be a HUD button. If the HUD has none by that name, the
    // lookup goes on to OnboardingFind, which treats it as a root object and warns if that is
    // missing too.
    if (name.find('/') == std::string::npos)
        if (Engine::Button* hud = SceneWidgets::HudButton(world, name)) return hud;
    Engine::GameObject* object = OnboardingFind(world, name);
    return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
}

// Makes a child of the step's object at the given position, carrying the fov. A short position
// returns an empty reference rather than a focus point at the origin, which would send the camera
// to the wrong place.
Engine::Ref<CameraFocusPoint> OnboardingFocus(Engine::GameObject& root, const char* name, const OnboardingPointData& data) {
    if (data.position.size() < 3) return {};
    Engine::GameObject& object = root.world().CreateGameObject(name, &root.transform());
    object.transform().SetPosition(OnboardingVector(data.position));
    return object.AddComponent<CameraFocusPoint>(data.fov);
}

// The path may name the panel itself, something inside it, or a holder around it. The object's own
// component wins, then one among its parents, then one below it.
SlideInAndOutUIPanel* OnboardingPanel(Engine::World& world, const std::string& path) {
    Engine::GameObject* object = OnboardingFind(world, path);
    if (object == nullptr) return nullptr;
    if (auto* panel = object->GetComponent<SlideInAndOutUIPanel>()) return panel;
    if (auto* panel = object->GetComponentInParent<SlideInAndOutUIPanel>()) return panel;
    return object->GetComponentInChildren<SlideInAndOutUIPanel>(true);
}

// Resolves the HUD buttons, upgrade rows and side panels the step points at. Nothing is created
// here; the step's button and scroll lists are appended to, so a second call on the same step
// would double their entries.
void BindOnboardingTargets(Engine::World& world, StartFTUE& step, const OnboardingSceneData& data) {
    // Turns a failed lookup into an empty reference, so a missing row can be assigned like any
    // other without a null dereference.
    auto rect = [&](const std::string& path) -> Engine::Ref<Engine::RectTransform> {
        Engine::GameObject* object = OnboardingFind(world, path);
        Engine::RectTransform* found = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
        return found != nullptr ? Engine::Ref<Engine::RectTransform>(*found) : Engine::Ref<Engine::RectTransform>();
    };
    auto button = [&](const std::string& path) -> Engine::Ref<Engine::Button> {
        Engine::Button* found = OnboardingButton(world, path);
        return found != nullptr ? Engine::Ref<Engine::Button>(*found) : Engine::Ref<Engine::Button>();
    };
    // These two HUD names are fixed in code; the rows and buttons below come from the data.
    step.parkingAreaHUDButton = button("Parking");
    step.staffsHUDButton = button("StaffsUpgrades");
    step.parkingUnlockRectTransform = rect(data.parkingUnlockRow);
    step.parkingUnlockButton = button(data.parkingUnlockButton);
    step.seatUnlockRectTransform = rect(data.seatUnlockRow);
    step.seatUnlockButton = button(data.seatUnlockButton);
    step.hireDiningPackingWorkerRT = rect(data.hireDiningPackingWorkerRow);
    step.hireDiningPackingWorkerButton = button(data.hireDiningPackingWorkerButton);
    step.hireCleanerWorkerRT = rect(data.hireCleanerWorkerRow);
    step.hireCleanerWorkerButton = button(data.hireCleanerWorkerButton);
    // Names that don't resolve are skipped, so the list holds no empty references, but its
    // positions need not match those in the data.
    for (const std::string& name : data.uiButtonsToDisable)
        if (Engine::Button* found = OnboardingButton(world, name)) step.uiButtonsToDisable.emplace_back(*found);
    for (const std::string& name : data.cleanerUIButtonsToDisable)
        if (Engine::Button* found = OnboardingButton(world, name)) step.cleanerUIButtonsToDisable.emplace_back(*found);

    // Pairs a path with the step's member to fill, so the three panels go through the same loop.
    // Comparing the member pointer is also how the loop recognises the staffs panel, which has
    // extra fields to bind.
    struct PanelSlot {
        const std::string* path;
        Engine::Ref<SlideInAndOutUIPanel> StartFTUE::*field;
    };
    for (const PanelSlot& slot : {PanelSlot{&data.parkingPanel, &StartFTUE::parkingPanel},
                                  PanelSlot{&data.diningPanel, &StartFTUE::diningPanel},
                                  PanelSlot{&data.staffsPanel, &StartFTUE::staffsPanel}}) {
        SlideInAndOutUIPanel* panel = OnboardingPanel(world, *slot.path);
        // The panel's field stays as it was, and its scroll view and tabs are skipped with it.
        if (panel == nullptr) continue;
        step.*slot.field = *panel;
        if (auto* scroll = panel->GetComponentInChildren<Engine::ScrollRect>(true)) {
            // Filled in the order parking, dining, staffs, leaving out panels without a scroll
            // view. An index therefore doesn't identify a panel; the staffs scroll view gets a
            // field of its own for that.
            step.upgradePanelScrollRects.emplace_back(*scroll);
            if (slot.field == &StartFTUE::staffsPanel) step.staffsScrollRect = *scroll;
        }
        if (slot.field == &StartFTUE::staffsPanel)
            if (auto* tabs = panel->GetComponentInChildren<UITabSwitcher>(true)) step.uiTabSwitcher = *tabs;
    }
}

// Fills parallel lists in which the index is the machine's type: entry 2 of each belongs to the
// machine whose foodMachineType is 2. A type with no machine in the world keeps empty entries, so
// readers have to check before use.
void BindOnboardingMachines(Engine::World& world, StartFTUE& step) {
    constexpr auto count = static_cast<std::size_t>(StartFTUE::MachineCount);
    // Sizing every list up front keeps the indices aligned whatever order the machines are found
    // in, and clears anything from an earlier bind.
    step.allMachineColliders.assign(count, {});
    step.foodProductionMachineUnlockButtons.assign(count, {});
    step.foodMachineProduceButtons.assign(count, {});
    step.machineProduceButtonHandPos.assign(count, {});
    step.productionWorker.assign(count, {});
    for (FoodProductionMachine* machine : world.FindObjectsOfType<FoodProductionMachine>(true)) {
        const auto index = static_cast<std::size_t>(machine->foodMachineType);
        // The cast to an unsigned type turns a negative value into a huge one, so this single test
        // rejects types below and above the range.
        if (index >= count) continue;
        StartFTUE::MachineCollider& colliders = step.allMachineColliders[index];
        // Pushed even when the machine has no collider, so that the first entry is the machine's
        // and the second, added below, is its produce button's. If two machines share a type,
        // their colliders follow one another in the same list, while the single-reference slots
        // keep the last machine that supplied one.
        colliders.machineColliders.push_back(machine->thisMachineColliders.empty() ? Engine::Ref<Engine::Collider>()
                                                                                 : machine->thisMachineColliders.front());
        if (FoodProductionMachineButton* produce = machine->foodProductionMachineButton.Get()) {
            step.foodMachineProduceButtons[index] = *produce;
            // The hand points at the button's pivot when one is set, otherwise at the button's own
            // transform.
            step.machineProduceButtonHandPos[index] = produce->buttonPivot ? produce->buttonPivot : Engine::Ref<Engine::Transform>(produce->transform());
            Engine::Collider* collider = produce->GetComponent<Engine::Collider>();
            colliders.machineColliders.push_back(collider != nullptr ? Engine::Ref<Engine::Collider>(*collider)
                                                                     : Engine::Ref<Engine::Collider>());
        }
        if (Engine::GameObject* sign = machine->buyButtonOfThisMachine.Get()) {
            if (auto* buy = sign->GetComponentInChildren<FoodProductionMachineBuyButton>(true)) {
                step.foodProductionMachineUnlockButtons[index] = *buy;
                // Only type 0 supplies the hand position for the first purchase, whatever
                // veryFirstMachineIndex says.
                if (index == 0) step.burgerMachineBuyHandPos = buy->transform();
            }
        }
        if (Engine::GameObject* runner = machine->productionWorkerMoverOfThisMachine.Get())
            if (auto* mover = runner->GetComponent<ProductionWorkerMover>()) step.productionWorker[index] = *mover;
    }
    // Without a camera focus component both focus point lists are left untouched.
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) {
        step.machinesCameraFocusPoints = camera->productionMachineFocusPoints;
        step.machineButtonCameraFocusPoints = camera->productionMachineButtonFocusPoints;
    }
}

// Clones the car and customer templates for the tutorial and picks up the existing cleaner, camera
// and layout references. The clones hang under the step's object and start inactive, so they stay
// out of sight until they are activated. A missing template costs only its own actors.
void BuildOnboardingActors(Engine::World& world, Engine::GameObject& root, StartFTUE& step, const OnboardingSceneData& data) {
    CustomerCarSpawner* cars = world.FindObjectOfType<CustomerCarSpawner>(true);
    if (cars != nullptr && cars->carTemplate) {
        Engine::GameObject& made = world.Instantiate(*cars->carTemplate, &root.transform());
        made.SetName("TutorialCar");
        made.SetActive(false);
        // Three choices in order: the position from the data, the spawner's spawn point, then the
        // origin.
        made.transform().SetPosition(data.carStart.size() >= 3 ? OnboardingVector(data.carStart)
                                                                : (cars->carSpawnPoint ? cars->carSpawnPoint->transform().position()
                                                                                       : Engine::Vector3{}));
        if (auto* car = made.GetComponent<CustomerCar>()) {
            // Set on the clone, not on the template, so cars spawned in ordinary play don't take
            // the flag from here.
            car->isFTUECar = true;
            step.customerCar = *car;
        }
        // Children of the car, so they move with it. They are made even if the clone has no
        // CustomerCar component.
        step.sittingBoy = world.CreateGameObject("SittingBoy", &made.transform());
        step.sittingGirl = world.CreateGameObject("SittingGirl", &made.transform());
    } else {
        Engine::Log::Warning("Onboarding: no car template; the tutorial car is left out");
    }
    CustomerSpawner* spawner = world.FindObjectOfType<CustomerSpawner>(true);
    if (spawner != nullptr && spawner->customerTemplate) {
        // Both customers come from the same template; the name alone decides which of the step's
        // fields each one fills.
        for (const char* name : {"TutorialBoy", "TutorialGirl"}) {
            Engine::GameObject& made = world.Instantiate(*spawner->customerTemplate, &root.transform());
            made.SetName(name);
            made.SetActive(false);
            Customer* customer = made.GetComponent<Customer>();
            // A clone without a Customer stays in the scene, inactive, but is bound to nothing.
            if (customer == nullptr) continue;
            customer->isFTUECustomer = true;
            customer->isBusRvCustomers = false;
            // The string_view makes this a comparison of characters; two plain char pointers would
            // compare addresses.
            if (std::string_view(name) == "TutorialBoy") {
                step.boyCustomer = *customer;
            } else {
                step.girlCustomer = *customer;
                if (auto* mover = made.GetComponent<CustomerMover>()) mover->girlFtueCustomer = true;
            }
        }
        // Taken only when there is also a customer template, since it sits in the same branch.
        if (!spawner->spawnPoints.empty()) step.outsidePoint = spawner->spawnPoints.front();
    } else {
        Engine::Log::Warning("Onboarding: no customer template; the tutorial customers are left out");
    }
    if (CleanerWorkersManager* cleaners = world.FindObjectOfType<CleanerWorkersManager>(true))
        if (!cleaners->allCleanerWorkers.empty()) step.cleanerWorker = cleaners->allCleanerWorkers.front();
    if (CameraFocusOnPoints* camera = world.FindObjectOfType<CameraFocusOnPoints>(true)) step.cameraTarget = camera->cameraTarget;
    if (auto* mover = world.FindObjectOfType<CameraTargetMover>(true)) step.cameraTargetMover = *mover;
    if (auto* layout = world.FindObjectOfType<BuildBaseLayout>(true)) step.baseLayout = *layout;
}

// Builds the icon under a holder object and gives the step both: the group for this icon, the
// holder for all floor icons together. Without a full position neither is made.
void BuildOnboardingSeatIcon(Engine::World& world, Engine::GameObject& root, StartFTUE& step, const OnboardingSceneData& data) {
    if (data.firstSeatIcon.position.size() < 3) return;
    Engine::GameObject& icons = world.CreateGameObject("FloorIcons", &root.transform());
    Engine::GameObject& icon = world.CreateGameObject("FirstSeatIcon", &icons.transform());
    icon.transform().SetPosition(OnboardingVector(data.firstSeatIcon.position));
    // Gives the tap something to hit: a flat box 1.5 wide and deep and 0.2 high, centred on the
    // icon.
    icon.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{1.5f, 0.2f, 1.5f});
    auto& group = icon.AddComponent<Engine::CanvasGroup>();
    // Two locks start closed: the object is inactive and the group refuses interaction. Activating
    // the icon alone isn't enough, as OnTap still returns early.
    group.SetInteractable(false);
    icon.AddComponent<OnboardingSeatIcon>().group = group;
    icon.SetActive(false);
    step.firstSeatIcon = group;
    step.allIconsOnFloor = icons.transform();
}

// Builds one inactive parent with a child per dirt piece, and hooks the end of cleaning to the
// step. All pieces hang under the parent, so the patch is shown or hidden as a whole by its active
// state.
void BuildOnboardingDirt(Engine::World& world, Engine::GameObject& root, StartFTUE& step, const OnboardingDirtData& data) {
    if (data.pieces.empty()) return;
    Engine::GameObject& patchObject = world.CreateGameObject("DirtPatch", &root.transform());
    patchObject.SetActive(false);
    patchObject.transform().SetPosition(OnboardingVector(data.center));
    // One material instance is handed to the patch's renderer and to each piece's, so they start
    // with the same colour.
    auto material = std::make_shared<Engine::Material>("DirtyFloor");
    // Three numbers are enough and alpha then defaults to 1; with fewer than three the material
    // keeps its own colour.
    if (data.color.size() >= 3)
        material->SetColorMain({data.color[0], data.color[1], data.color[2], data.color.size() >= 4 ? data.color[3] : 1.0f});
    auto& patch = patchObject.AddComponent<CleanFloorButton>();
    patch.dirtyMeshRenderer = patchObject.AddComponent<Engine::Renderer>(std::vector<std::shared_ptr<Engine::Material>>{material});
    // Turns the layer number into a one-bit mask: layer 12 gives 1 << 12, which is 4096. The
    // pieces are put on the same layer below, and the two must agree for the mask to select them.
    // A number of 32 or more would be an undefined shift.
    patch.dirtPlanesMask = 1u << static_cast<unsigned>(data.layer);
    const Engine::Vector3 size = data.pieceSize.size() >= 3 ? OnboardingVector(data.pieceSize) : Engine::Vector3{1.5f, 0.1f, 1.5f};
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        Engine::GameObject& piece = world.CreateGameObject("Dirt" + std::to_string(i), &patchObject.transform());
        piece.SetLayer(data.layer);
        // Local, so offsets are measured from the patch: with the center at (4, 0, 2) and no
        // rotation or scale, an offset of (1, 0, -1) lands at (5, 0, 1).
        piece.transform().SetLocalPosition(OnboardingVector(data.pieces[i].position));
        auto& collider = piece.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, size);
        // Starts disabled, so a piece can't be hit before its collider is switched on.
        collider.SetEnabled(false);
        auto& renderer = piece.AddComponent<Engine::Renderer>(std::vector<std::shared_ptr<Engine::Material>>{material});
        // The same size as the collider, so the area drawn and the area touched cover the same
        // box.
        renderer.SetLocalBounds({}, size);
        auto& layer = piece.AddComponent<DirtLayer>();
        layer.col = collider;
        layer.objRenderer = renderer;
        patch.allDirtLayers.emplace_back(layer);
    }
    // The callback holds a Ref and tests it before use, so an event that arrives after the step is
    // gone does nothing. A captured reference to the step would dangle.
    Engine::Ref<StartFTUE> owner(step);
    patch.OnCleaningDoneEvent.AddPersistent([owner] {
        if (owner) owner->ShowRestaurantSelectionPanel();
    });
    step.dirtPatch = patch;
}

// Builds a canvas of its own for choosing the name. The background, the fading panel, the name
// panel and the hand each start inactive and are handed to the step separately, so it can show
// them one at a time.
void BuildOnboardingNameChoice(Engine::Scene& scene, StartFTUE& step, const OnboardingNameChoiceData& data) {
    if (data.boards.empty()) return;
    Engine::World& world = scene.world();
    // Made in the scene itself, not under the step's object like the actors and the dirt, so it
    // doesn't follow that object's active state.
    Engine::GameObject& canvasObject = scene.CreateGameObject("NameChoice");
    canvasObject.SetLayer(Engine::kUiLayer);
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    canvas.SetSortingOrder(data.sortingOrder);
    Engine::Image& background = SceneWidgets::Picture(canvasObject.transform(), data.background);
    background.gameObject().SetActive(false);
    step.transparentBg = background.gameObject();
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(canvasObject.transform(), data.panel);
    fader.gameObject().SetActive(false);
    step.optionSelectionFTUECanvas = fader;
    Engine::GameObject& panel = world.CreateGameObject("NameSelectionPanel", &fader.transform());
    panel.AddComponent<Engine::RectTransform>();
    // Has its own active state inside the fading panel, so both have to be active before the
    // boards can be seen.
    panel.SetActive(false);
    step.nameSelectionPanel = panel;
    auto& choice = fader.gameObject().AddComponent<OptionSelectionForFTUE>();
    // One button per board in the data's order, so a button's index is also its board's index.
    for (const SceneWidget& board : data.boards) choice.nameSelectionButton.emplace_back(SceneWidgets::Button(panel.transform(), board));
    if (auto* missions = world.FindObjectOfType<MachineMissionsModifier>(true)) choice.machineMissionsModifier = *missions;
    // A sibling of the name panel rather than a child, so the hand can be shown or hidden without
    // touching the boards.
    Engine::Image& hand = SceneWidgets::Picture(fader.transform(), data.hand);
    hand.gameObject().SetActive(false);
    step.handLeftRightTutorial = hand.gameObject();
}

void BuildOnboardingFakeDiningButton(Engine::World& world, StartFTUE& step, const SceneWidget& widget) {
    // Beside the on-screen buttons, not in their group: it shows while they are faded out.
    Engine::Button* dining = SceneWidgets::HudButton(world, "DiningArea");
    // Climbs two levels, from the real button to its group to the group's parent. If any link is
    // missing, or the widget has no name, no button is made and the step's field stays as it was.
    Engine::Transform* group = dining != nullptr ? dining->transform().parent() : nullptr;
    Engine::Transform* parent = group != nullptr ? group->parent() : nullptr;
    if (parent == nullptr || widget.name.empty()) return;
    Engine::Button& fake = SceneWidgets::Button(*parent, widget);
    fake.gameObject().SetActive(false);
    Engine::Ref<StartFTUE> owner(step);
    fake.onClick.AddPersistent([owner] {
        if (owner) owner->FakeDiningButtonClicked();
    });
    step.fakeDiningHudButton = fake;
}

}  // namespace

// Creates the step with nothing but its index. An unreadable section or a negative index adds
// nothing to the scene. The rest waits for Bind, which needs the other objects in place.
void OnboardingTutorialBuilder::AddStep(Engine::Scene& scene, const SceneDataFile& file) {
    OnboardingTutorialsSection data;
    if (!file.ReadSection(TutorialsSceneBuilder::SectionKey, data) || data.onboarding.ftueIndex < 0) return;
    auto& step = scene.CreateGameObject("StartFTUE").AddComponent<StartFTUE>();
    step.ftueIndex = data.onboarding.ftueIndex;
}

// Run it after AddStep and once the HUD, panels, machines and spawners exist, because lookups
// aren't retried. Run it once per step: a second call would build the actors, icon, dirt and
// canvas again and append the button lists twice.
void OnboardingTutorialBuilder::Bind(Engine::Scene& scene, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    StartFTUE* step = world.FindObjectOfType<StartFTUE>(true);
    if (step == nullptr) return;
    OnboardingTutorialsSection section;
    if (!file.ReadSection(TutorialsSceneBuilder::SectionKey, section)) return;
    const OnboardingSceneData& data = section.onboarding;
    step->chooseRataurantNameText = data.chooseRataurantNameText;
    step->firstCustomerText = data.firstCustomerText;
    step->addParkingSpotText = data.addParkingSpotText;
    step->addDiningAreaText = data.addDiningAreaText;
    step->addSeatText = data.addSeatText;
    step->tapToUnlockMachine = data.tapToUnlockMachine;
    step->tapToMakeFood = data.tapToMakeFood;
    step->hirePackagingWorkerText = data.hirePackagingWorkerText;
    step->hireCleanerText = data.hireCleanerText;
    step->finalText = data.finalText;
    step->veryFirstMachineIndex = data.veryFirstMachineIndex;
    // The values the tutorial's purchases leave as they were: a new game's, never the live save's.
    if (const std::optional<AllSaveDatas> fresh = StartingSaveStateLoader::Read(file)) {
        // If the starting state can't be read, these four fields keep the values the step already
        // had.
        step->defaultSeatUnlockCost = fresh->seatsSaveData.currentCost;
        step->defaultPackagingSpeed = fresh->packingAreaDatas.speedUpgradeDatas.baseValue;
        step->defaultPackagingLevel = fresh->packingAreaDatas.speedUpgradeDatas.level;
        step->defaultEatingLevel = fresh->customerEatingSpeedData.eatingSpeedUpgradeDatas.level;
    }

    // Parent of the focus points, actors, floor icon and dirt made below, which keeps them
    // together under the step.
    Engine::GameObject& root = step->gameObject();
    step->boardFocusPoint = OnboardingFocus(root, "BoardFocusPoint", data.boardFocusPoint);
    step->parkingFocusPoint = OnboardingFocus(root, "ParkingFocusPoint", data.parkingFocusPoint);
    step->diningFocusPoint = OnboardingFocus(root, "DiningFocusPoint", data.diningFocusPoint);
    step->diningPlusIconFocus = OnboardingFocus(root, "DiningPlusIconFocus", data.diningPlusIconFocus);
    step->diningFirstSeatFocus = OnboardingFocus(root, "DiningFirstSeatFocus", data.diningFirstSeatFocus);
    step->burgerMachineBoxFocusPoint = OnboardingFocus(root, "BurgerMachineBoxFocusPoint", data.burgerMachineBoxFocusPoint);
    step->packingFocusPoint = OnboardingFocus(root, "PackingFocusPoint", data.packingFocusPoint);
    if (!data.diningTableSetOne.empty())
        if (Engine::GameObject* table = OnboardingFind(world, data.diningTableSetOne)) step->diningTableSetOne = *table;

    BindOnboardingTargets(world, *step, data);
    BindOnboardingMachines(world, *step);
    BuildOnboardingActors(world, root, *step, data);
    BuildOnboardingSeatIcon(world, root, *step, data);
    BuildOnboardingDirt(world, root, *step, data.dirt);
    BuildOnboardingNameChoice(scene, *step, data.nameChoice);
    BuildOnboardingFakeDiningButton(world, *step, data.fakeDiningHudButton);
}

}  // namespace Game
