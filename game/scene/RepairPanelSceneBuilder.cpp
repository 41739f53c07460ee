/*
 * Assembles the sliding panel through which the player pays for or speeds up a machine repair, and
 * gives it to the repair manager. Build reads the section, makes sure a manager exists, creates
 * the panel and its container component, and then stores each picture, label and button in that
 * component. RepairPanelButton ties every repair button to one of the component's methods, so the
 * decisions are made there and not in this code. The panel is hidden and handed over only when it
 * is complete.
 */
#include "game/scene/RepairPanelSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// The row is the button's parent, so hiding the row hides the button together with everything else
// in that row.
struct RepairButtonData {
    SceneWidget row;
    SceneWidget button;
    ENGINE_FIELDS(RepairButtonData, row, button)
};

// Holds the widgets and the gem prices. The button pairs fall into two groups: the Start ones for
// beginning a repair, and the Finish ones for ending it at once.
struct RepairPanelSection {
    SceneWidget panel;
    float openHeight = 0.0f;
    float closedHeight = RepairMachineUIElementsContainer::ClosedHeight;
    SceneWidget icon;
    // Sprite ids by food type.
    std::vector<std::string> foodIcons;
    SceneWidget brokenText;
    SceneWidget timer;
    SceneWidget cost;
    SceneWidget progressBack;
    SceneWidget progressFill;
    RepairButtonData cashStart;
    RepairButtonData gemsStart;
    RepairButtonData videoStart;
    RepairButtonData gemsFinish;
    RepairButtonData videoFinish;
    RepairButtonData freeFinish;
    SceneWidget closeButton;
    std::int32_t gemsCostForRepair = 10;
    std::int32_t gemsCostForSkipRepair = 3;
    ENGINE_FIELDS(RepairPanelSection, panel, openHeight, closedHeight, icon, foodIcons, brokenText, timer, cost,
                  progressBack, progressFill, cashStart, gemsStart, videoStart, gemsFinish, videoFinish, freeFinish,
                  closeButton, gemsCostForRepair, gemsCostForSkipRepair)
};

using Method = void (RepairMachineUIElementsContainer::*)();

// Makes the row, puts the button inside it and binds the click to the given member function. The
// returned button's parent is therefore its row, which Build relies on to hide the free finish.
Engine::Button& RepairPanelButton(Engine::Transform& frame, const RepairButtonData& data,
                                  RepairMachineUIElementsContainer& panel, Method method) {
    Engine::RectTransform& row = SceneWidgets::Rect(frame, data.row);
    Engine::Button& button = SceneWidgets::Button(row.transform(), data.button);
    Engine::Ref<RepairMachineUIElementsContainer> panelRef(panel);
    button.onClick.AddPersistent([panelRef, method] {
        // The panel is looked up at click time; if it is gone by then, the click does nothing.
        if (RepairMachineUIElementsContainer* p = panelRef.Get()) (p->*method)();
    });
    return button;
}

}  // namespace

// Needs a MachineRepairManager in the world already. It is looked up before any object is made, so
// without it the scene stays unchanged.
void RepairPanelSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    RepairPanelSection data;
    if (!file.ReadSection("repairPanel", data)) return;
    Engine::World& world = scene.world();
    MachineRepairManager* manager = world.FindObjectOfType<MachineRepairManager>(true);
    if (!manager) {
        Engine::Log::Error("Scene data: the repair panel has no repair manager to serve; not built");
        return;
    }
    SlideInAndOutUIPanel& slide = SceneWidgets::SlidingPanel(scene, "RepairPanelCanvas", data.panel, data.closedHeight);
    // The result is dereferenced straight away, so SlidingPanel has to put a CanvasGroup on the
    // same object as the slide component.
    Engine::CanvasGroup& group = *slide.GetComponent<Engine::CanvasGroup>();
    // The component shares its object with the canvas group; hiding that object at the end of
    // Build hides the whole panel.
    auto& panel = group.gameObject().AddComponent<RepairMachineUIElementsContainer>();
    panel.slideInAndOutUIPanel = slide;
    panel.gemsCostForRepair = data.gemsCostForRepair;
    panel.gemsCostForSkipRepair = data.gemsCostForSkipRepair;
    panel.machinesRepairIcons = data.foodIcons;
    // A wrong number of icons only warns and the list is kept as it is, so code that picks an icon
    // by food type must not count on ten entries.
    if (data.foodIcons.size() != 10)
        Engine::Log::Warning("Repair panel: " + std::to_string(data.foodIcons.size()) + " machine icons, not 10");
    // Stores the ad request as a callable, so the panel can ask for a reward ad through this
    // member.
    panel.showRewardAd = &AdsManager::RequestRewardAd;

    Engine::Transform& frame = group.transform();
    panel.machineIcon = SceneWidgets::Picture(frame, data.icon);
    panel.machineBrokenText = SceneWidgets::Label(frame, data.brokenText);
    Engine::Image& back = SceneWidgets::Picture(frame, data.progressBack);
    // The fill and the timer text are children of the bar's background, so moving the background
    // moves all three together.
    Engine::Image& fill = SceneWidgets::Picture(back.transform(), data.progressFill);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    panel.progressFillBar = fill;
    panel.timerText = SceneWidgets::Label(back.transform(), data.timer);
    panel.costText = SceneWidgets::Label(frame, data.cost);
    using P = RepairMachineUIElementsContainer;
    // Each button gets its own handler method; the three that start a repair come first, then the
    // two that finish it. The order of creation is also the order of the rows under the frame.
    panel.repairWithCashButton = RepairPanelButton(frame, data.cashStart, panel, &P::RepairButtonClicked);
    panel.repairWithGemsButton = RepairPanelButton(frame, data.gemsStart, panel, &P::RepairWithGemButtonClicked);
    panel.repairWithAdsButton = RepairPanelButton(frame, data.videoStart, panel, &P::RepairWithADButtonClicked);
    panel.repairNowWithGemsButton = RepairPanelButton(frame, data.gemsFinish, panel, &P::RepairNowWithGemButtonClicked);
    panel.rvButton = RepairPanelButton(frame, data.videoFinish, panel, &P::RepairNowWithADButtonClicked);
    // Shown by the mechanic tutorial in place of the finish-now buttons.
    Engine::Button& free = RepairPanelButton(frame, data.freeFinish, panel, &P::RepairFreeClicked);
    // Hides the row and not just the button. The panel component gets no reference to this button,
    // so code that shows it has to find it another way.
    free.transform().parent()->gameObject().SetActive(false);

    Engine::Ref<RepairMachineUIElementsContainer> panelRef(panel);
    Engine::Button& close = SceneWidgets::Button(frame, data.closeButton);
    // The two steps are independent: the camera goes back to its earlier zoom even if the panel no
    // longer exists, and the panel closes even without a camera.
    close.onClick.AddPersistent([panelRef] {
        if (panelRef) panelRef->ClosePanel();
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->TweenToPreviousZoom();
    });
    panel.closeButton = close;
    group.gameObject().SetActive(false);
    // Comes last, so the manager receives a panel with all its parts set.
    manager->repairMachineUIElementsContainer = panel;
}

}  // namespace Game
