/*
 * Reads the storage part of the "kitchen" section and builds the packaging supply area: the room
 * with its world button, the supply drone, a container beside each matching packing worker, and
 * the panel that sells supply. The StorageRoomManager on the root object is the shared piece, and
 * the room, drone and container steps fill its fields. The panel stands apart on its own canvas
 * with its own manager. Packing workers must already be in the scene, because the containers are
 * attached to them.
 */
#include "game/scene/PackagingStorageSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/UiGlowController.h"
#include "game/kitchen/packaging/PackagingDrone.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/packaging/WorkerSupplyContainer.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <map>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// An entry takes effect only if its worker number is in range, not yet used and belongs to a
// packing worker in this scene.
struct ContainerData {
    // The packing worker's place among the nine containers.
    std::int32_t worker = 0;
    // Beside the worker's table, from the worker.
    std::vector<float> position;
    ENGINE_FIELDS(ContainerData, worker, position)
};

// Becomes one row of the panel. The diamond cost is used twice: as the row's value and as the
// number on its gems button.
struct OfferData {
    std::int32_t supply = 0;
    std::int32_t cost = 0;
    std::int32_t diamondCost = 0;
    ENGINE_FIELDS(OfferData, supply, cost, diamondCost)
};

// The two groups have different origins: dropPos and pickupPos are placed under the storage root
// and stay put, while claw and container are children of the drone and travel with it.
struct DroneData {
    // From the room.
    std::vector<float> dropPos;
    std::vector<float> pickupPos;
    // From the drone.
    std::vector<float> claw;
    std::vector<float> container;
    std::vector<float> size;
    ENGINE_FIELDS(DroneData, dropPos, pickupPos, claw, container, size)
};

// A world canvas above the room.
using SceneBuild::WorldWidgetData;

// One layout serves all offers. Each row is a copy moved down by rowStep per index, so a step of 0
// puts the rows on top of each other.
struct RowLayoutData {
    SceneWidget row;
    SceneWidget supplyCount;
    SceneWidget cost;
    SceneWidget perPiece;
    SceneWidget buyButton;
    SceneWidget adButton;
    SceneWidget gemsButton;
    float rowStep = 0.0f;
    ENGINE_FIELDS(RowLayoutData, row, supplyCount, cost, perPiece, buyButton, adButton, gemsButton, rowStep)
};

struct PanelData {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget closeButton;
    RowLayoutData rows;
    ENGINE_FIELDS(PanelData, panel, title, closeButton, rows)
};

struct StorageData {
    std::vector<float> position;
    std::vector<float> roomSize;
    std::vector<float> mainSupplyContainer;
    std::vector<float> topPointer;
    float offset = 0.056f;
    WorldWidgetData areaButton;
    WorldWidgetData unlimitedCanvas;
    // The countdown's bar, under its time: filling the canvas it covered the time.
    SceneWidget unlimitedBar;
    std::vector<ContainerData> containers;
    std::vector<OfferData> offers;
    DroneData drone;
    PanelData panel;
    ENGINE_FIELDS(StorageData, position, roomSize, mainSupplyContainer, topPointer, offset, areaButton,
                  unlimitedCanvas, unlimitedBar, containers, offers, drone, panel)
};

// Picks out the one part of the "kitchen" section that is needed here.
struct KitchenPart {
    StorageData packagingStorage;
    ENGINE_FIELDS(KitchenPart, packagingStorage)
};

using SceneBuild::V;

using SceneBuild::Child;

using SceneBuild::WorldCanvas;

using SceneBuild::Sized;

// Room, supply pile and unlimited canvas are separate children of the root, so each can be shown
// or hidden without affecting the others.
void BuildRoom(GameObject& root, const StorageData& data, StorageRoomManager& storage) {
    GameObject& room = Child(root, "PackagingRoom", {}, false);
    const Vector3 size = V(data.roomSize, {4.0f, 3.0f, 4.0f});
    // The box is centred at half its height so that it stands on the floor: the fallback height of
    // 3 gives a centre at 1.5 and a span from 0 to 3.
    room.AddComponent<Engine::Renderer>().SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
    storage.packagingRoom = room;

    GameObject& pile = Child(root, "MainSupplyContainer", V(data.mainSupplyContainer), false);
    storage.MainSupplyContainer = pile.transform();
    storage.topPointer = Child(pile, "TopPointer", V(data.topPointer)).transform();
    storage.offset = data.offset;

    // The world button of the area: opens the panel, glows when empty.
    GameObject& canvas = WorldCanvas(room, "AreaButton", data.areaButton, true);
    Engine::Button& button = SceneWidgets::Button(canvas.transform(), Sized("Button", "", data.areaButton));
    Engine::Ref<StorageRoomManager> storageRef(storage);
    button.onClick.AddPersistent([storageRef] {
        if (storageRef) storageRef->OpenPackagingSupplyPanel();
    });
    storage.areaInteractableButton = button;
    // The dereference relies on the button widget carrying an Image on the same object.
    Engine::Image& face = *button.GetComponent<Engine::Image>();
    // A material of its own keeps the glow to this button; writing to a shared one would light up
    // everything else that uses it. The glow starts at 0, so the button is dark until the
    // controller changes it.
    auto material = std::make_shared<Engine::Material>("PackagingAreaGlow");
    material->SetFloat(UiGlowController::GlowProperty, 0.0f);
    face.SetMaterial(std::move(material));
    auto& glow = button.gameObject().AddComponent<UiGlowController>();
    glow.image = face;
    storage.uiGlowController = glow;
    // Made after the button on the same canvas, so the count is drawn over the button's face.
    storage.countText = SceneWidgets::Label(canvas.transform(), Sized("Count", "", data.areaButton));
    storage.exclamationMark = Child(canvas, "ExclamationMark", {}, false);
    storage.defaultCardboard = Child(room, "DefaultCardboard", {}, false);

    // The unlimited offer and its countdown.
    GameObject& unlimited = WorldCanvas(root, "UnlimitedSupplyCanvas", data.unlimitedCanvas, false);
    storage.unlimitedSupplyCanvas = unlimited;
    Engine::Button& offer = SceneWidgets::Button(unlimited.transform(), Sized("UnlimitedButton", "", data.unlimitedCanvas));
    storage.unlimitedButton = offer;  // the offers' builder binds its popup
    // The time and its bar share this parent, so the countdown can be shown or hidden as a whole,
    // independently of the offer button next to it.
    GameObject& timer = Child(unlimited, "Timer", {}, false);
    timer.SetLayer(Engine::kUiLayer);
    timer.AddComponent<Engine::RectTransform>();
    storage.timerParent = timer;
    storage.timerText = SceneWidgets::Label(timer.transform(), Sized("TimerText", "", data.unlimitedCanvas));
    auto& bar = SceneWidgets::Picture(timer.transform(), data.unlimitedBar);
    // The bar starts full, as it belongs to a countdown.
    bar.SetFillAmount(1.0f);
    storage.progressBar = bar;
}

// The drone starts at the drop position, which falls back to 6 above the root when the data gives
// none.
void BuildDrone(GameObject& root, const DroneData& data, StorageRoomManager& storage) {
    const Vector3 dropPos = V(data.dropPos, {0.0f, 6.0f, 0.0f});
    GameObject& drone = Child(root, "PackagingDrone", dropPos, false);
    const Vector3 size = V(data.size, {1.0f, 0.4f, 1.0f});
    drone.AddComponent<Engine::Renderer>().SetLocalBounds({}, size);
    auto& component = drone.AddComponent<PackagingDrone>();
    // A marker under the root and not under the drone; otherwise the target would move along with
    // the drone flying towards it.
    component.supplyDropPos = Child(root, "SupplyDropPos", dropPos).transform();
    component.supplyPickupPos = Child(root, "SupplyPickupPos", V(data.pickupPos)).transform();
    component.claw = Child(drone, "Claw", V(data.claw)).transform();
    GameObject& load = Child(drone, "Container", V(data.container));
    component.container = load.transform();
    auto& dust = Child(drone, "Dust").AddComponent<Engine::ParticleSystem>(
        Engine::ParticleSettings{0.5f, false, 0.5f, 0.0f, 12});
    // Keeps the dust from playing as soon as the drone appears; it has to be started explicitly.
    dust.SetPlayOnAwake(false);
    component.dustEffect = dust;
    storage.drone = component;
}

void BuildContainers(Engine::Scene& scene, GameObject& root, const StorageData& data, StorageRoomManager& storage) {
    std::map<std::int32_t, PackagingWorker*> workers;
    // The search covers the whole world, so workers of other scenes are filtered out. If two
    // workers share an index, emplace keeps the first one found.
    for (PackagingWorker* worker : scene.world().FindObjectsOfType<PackagingWorker>(true))
        if (&worker->gameObject().scene() == &scene) workers.emplace(worker->packingWorkerIndex, worker);
    // Sized in full before any entry is placed, so a slot's position is the worker's index. Slots
    // without a container stay null.
    storage.workerSupplyContainers.assign(StorageRoomData::ContainerCount, nullptr);
    if (workers.empty())
        Engine::Log::Info("Packaging storage: no packing workers in the scene; containers left out");
    for (const ContainerData& entry : data.containers) {
        // The range test must come before the slot lookup, since a number outside the range would
        // index past the list. The last test rejects a second entry for the same worker, so the
        // first one wins.
        if (entry.worker < 0 || entry.worker >= StorageRoomData::ContainerCount ||
            storage.workerSupplyContainers[static_cast<std::size_t>(entry.worker)]) {
            Engine::Log::Warning("Packaging storage: container for worker " + std::to_string(entry.worker) +
                                 " skipped");
            continue;
        }
        auto found = workers.find(entry.worker);
        if (found == workers.end()) {
            // With no workers at all, the single message above already covers it, so a warning for
            // each entry is skipped.
            if (!workers.empty())
                Engine::Log::Warning("Packaging storage: no packing worker " + std::to_string(entry.worker));
            continue;
        }
        // Under the worker, so it starts when he first comes to work.
        GameObject& object = Child(found->second->gameObject(), "PackagingContainer", V(entry.position));
        auto& container = object.AddComponent<WorkerSupplyContainer>();
        container.myIndex = entry.worker;
        // The container knows its worker and its index, and the manager finds the container by
        // that same index.
        container.packagingWorker = *found->second;
        storage.workerSupplyContainers[static_cast<std::size_t>(entry.worker)] = container;
    }
    (void)root;
}

// Builds the panel closed: transparent and, at the end, switched off. It needs no
// StorageRoomManager, because its rows and buttons work through their own components.
void BuildPanel(Engine::Scene& scene, const StorageData& data) {
    Engine::World& world = scene.world();
    GameObject& canvasObject = scene.CreateGameObject("PackagingPanelCanvas");
    canvasObject.SetLayer(Engine::kUiLayer);
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    auto& manager = canvasObject.AddComponent<StorageRoomUiManager>();

    const PanelData& layout = data.panel;
    Engine::CanvasGroup& group = SceneWidgets::Panel(canvasObject.transform(), layout.panel);
    group.SetAlpha(0.0f);
    auto& fader = group.gameObject().AddComponent<CanvasGroupDoFader>();
    fader.canvasGroup = group;
    manager.canvasGroupDoFader = fader;
    SceneWidgets::Label(group.transform(), layout.title);

    Engine::Button& close = SceneWidgets::Button(group.transform(), layout.closeButton);
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    // Undoes what goes with an open panel: fades it out, brings the on-screen buttons back and
    // returns the camera to its previous zoom. The two instances are looked up at click time, and
    // either may be missing.
    close.onClick.AddPersistent([faderRef] {
        if (faderRef) faderRef->FadeOutGroup();
        if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->FadeInOnScreenButtons();
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->TweenToPreviousZoom();
    });
    // The close click only starts the fade; the object is switched off here once the fade is over.
    fader.OnFadeOutDone.AddPersistent([faderRef] {
        if (faderRef) faderRef->gameObject().SetActive(false);
    });
    manager.closeButton = close;

    const RowLayoutData& rows = layout.rows;
    for (std::size_t i = 0; i < data.offers.size(); ++i) {
        const OfferData& offer = data.offers[i];
        SceneWidget rowWidget = rows.row;
        rowWidget.name = "Offer" + std::to_string(i);
        // Rows run downwards: with a step of 80, the first keeps the layout's position, the second
        // lies 80 lower and the third 160 lower.
        rowWidget.position.y -= rows.rowStep * static_cast<float>(i);
        Engine::RectTransform& rect = SceneWidgets::Rect(group.transform(), rowWidget);
        auto& row = rect.gameObject().AddComponent<StorageRoomUiElementsContainer>();
        row.supply = offer.supply;
        row.costOfThisButton = offer.cost;
        row.diamondCost = offer.diamondCost;
        row.supplyCountText = SceneWidgets::Label(rect.transform(), rows.supplyCount);
        row.costText = SceneWidgets::Label(rect.transform(), rows.cost);
        row.perPiecePrizeText = SceneWidgets::Label(rect.transform(), rows.perPiece);
        row.buyButton = SceneWidgets::Button(rect.transform(), rows.buyButton);
        row.acceptWithADButton = SceneWidgets::Button(rect.transform(), rows.adButton);
        // Copied for each row because the cost is appended to the text; on a shared widget the
        // numbers would pile up. A text of "Gems " and a cost of 5 gives "Gems 5".
        SceneWidget gems = rows.gemsButton;
        gems.text += std::to_string(offer.diamondCost);
        row.acceptWithDiamondButton = SceneWidgets::Button(rect.transform(), gems);
        row.showRewardAd = &AdsManager::RequestRewardAd;
        // The handlers outlive this loop's locals, so they hold a reference to the row and test it
        // on each click.
        Engine::Ref<StorageRoomUiElementsContainer> rowRef(row);
        row.buyButton->onClick.AddPersistent([rowRef] {
            if (rowRef) rowRef->AcceptButtonClicked();
        });
        row.acceptWithADButton->onClick.AddPersistent([rowRef] {
            if (rowRef) rowRef->AcceptWithADButtonClicked();
        });
        row.acceptWithDiamondButton->onClick.AddPersistent([rowRef] {
            if (rowRef) rowRef->AcceptWirhDiamondButtonClicked();
        });
    }
    // Switches off the group alone; the canvas with the StorageRoomUiManager stays active.
    group.gameObject().SetActive(false);
    // Closing all panels (a tutorial taking the screen) closes this one too.
    if (auto* globals = world.FindObjectOfType<GlobalVariablesContainer>(true)) globals->otherCanvasPanels.push_back(group);
    else Engine::Log::Warning("Packaging storage: no scene registry; closing all panels leaves this one open");
}

}  // namespace

// Nothing is built without the section. An empty offer list only logs a warning: the area and the
// panel are still made, the panel just has no rows.
void PackagingStorageSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    KitchenPart kitchen;
    if (!file.ReadSection("kitchen", kitchen)) return;
    const StorageData& data = kitchen.packagingStorage;
    if (data.offers.empty()) Engine::Log::Warning("Packaging storage: no offers in the scene data");

    GameObject& root = scene.CreateGameObject("PackagingStorage");
    // Set on the root, so the positions of the room, pile, drone and markers in the data are
    // relative to it. The containers follow their workers instead.
    root.transform().SetLocalPosition(V(data.position));
    // Must exist before the build steps below, which write their objects into it.
    auto& storage = root.AddComponent<StorageRoomManager>();
    BuildRoom(root, data, storage);
    BuildDrone(root, data.drone, storage);
    BuildContainers(scene, root, data, storage);
    BuildPanel(scene, data);
}

}  // namespace Game
