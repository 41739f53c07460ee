/*
 * Declares the navigator that leads from a mission to the panel and row where it is carried out.
 * Run is the entry by name, and the public openers and highlighters can also be called directly.
 * The openers only show a panel, while the highlighters build on them and end in a blink. A direct
 * call skips the clearing that Run does afterwards, so after a plain opener a raised
 * blinkCalledFromAMission stays set until something else clears it. The panel, tab and image
 * references are optional: an unassigned one skips its step.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game {

class CanvasGroupDoFader;
class ManagersUIPanel;
class SlideInAndOutUIPanel;
class UITabSwitcher;

// The way from a mission to the place where it is done: closes the mission
// panel, opens the area's upgrade panel on the right tab, scrolls to the row
// and blinks its background. While a row blinks the strip ignores taps.
class MissionInfoFocus : public Engine::Component {
public:
    // Set in Awake and cleared in OnDestroy, so Instance() gives null outside that span and
    // callers have to check it.
    static inline MissionInfoFocus* missionInfoFocus = nullptr;
    static MissionInfoFocus* Instance() { return missionInfoFocus; }

    // Seconds for one change of colour. The fade back to white uses the same time.
    static constexpr float BlinkLeg = 0.15f;
    // Keep this even: the legs alternate, and an odd count would finish on the highlight colour.
    static constexpr int BlinkLegs = 20;
    // Seconds between opening a panel and a delayed blink in it.
    static constexpr float HighlightWait = 0.5f;
    static constexpr float SnapTime = 0.01f;
    // Must stay longer than SnapTime, since both tweens move the same content and the snap has to
    // finish first.
    static constexpr float ScrollDelay = 0.3f;
    static constexpr float ScrollTime = 0.3f;
    // Taken off the scroll target, so the content stops this many units short of aligning its
    // origin with the row.
    static constexpr float ScrollMargin = 250.0f;

    Engine::Ref<CanvasGroupDoFader> missionPanelFader;
    Engine::Ref<CanvasGroupDoFader> managersPanelFader;
    Engine::Ref<CanvasGroupDoFader> orderPanelFader;
    // The research and customisation panels where they fade rather than slide.
    Engine::Ref<CanvasGroupDoFader> researchPanelFader;
    Engine::Ref<CanvasGroupDoFader> customizePanelFader;
    Engine::Ref<SlideInAndOutUIPanel> diningPanleSlider;
    Engine::Ref<SlideInAndOutUIPanel> productionUpgradesPanel;
    Engine::Ref<SlideInAndOutUIPanel> staffUpgradePanel;
    Engine::Ref<SlideInAndOutUIPanel> deliveryUpgradesPanel;
    Engine::Ref<SlideInAndOutUIPanel> researchUpgradesPanel;
    Engine::Ref<SlideInAndOutUIPanel> parkingPanelSlider;
    Engine::Ref<SlideInAndOutUIPanel> orderMachinePanelSlider;
    Engine::Ref<SlideInAndOutUIPanel> customizePanelSlider;
    Engine::Ref<UITabSwitcher> productionUpgradeTabSwitcher;
    Engine::Ref<UITabSwitcher> staffsUpgradeTabSwitcher;
    Engine::Ref<UITabSwitcher> deliveryTabSwitcher;
    Engine::Ref<UITabSwitcher> researchTabSwitcher;
    Engine::Ref<UITabSwitcher> orderTabSwitcher;
    Engine::Ref<UITabSwitcher> customizeTabSwitcher;
    Engine::Ref<Engine::Image> seatUnlock;
    Engine::Ref<Engine::Image> customerEarning;
    Engine::Ref<Engine::Image> customerEatingTime;
    Engine::Ref<Engine::Image> parkingSpotUnlock;
    Engine::Ref<Engine::Image> orderMachineUnlock;
    // The three production lists are indexed by food, the same number that selects the production
    // tab.
    std::vector<Engine::Ref<Engine::Image>> foodProductionSpeedUpgrades;
    std::vector<Engine::Ref<Engine::Image>> foodProductionEarningUpgrades;
    std::vector<Engine::Ref<Engine::Image>> foodProductionReliabilityUpgrades;
    // The three staff lists are indexed by staff tab. The named tabs start at 1, so the cleaners'
    // row belongs at position 1, not 0.
    std::vector<Engine::Ref<Engine::Image>> staffSpeedUpgrades;
    std::vector<Engine::Ref<Engine::Image>> staffsDowntimeUpgrades;
    std::vector<Engine::Ref<Engine::Image>> staffsCapacityUpgrades;
    Engine::Ref<Engine::Image> driveThruArrivalRate;
    Engine::Ref<Engine::Image> driveThruEarning;
    Engine::Ref<Engine::Image> droneSeedUpgrade;
    Engine::Ref<Engine::Image> droneEarningUpgrade;
    Engine::Ref<Engine::Image> diningWorkers;
    Engine::Ref<Engine::Image> driveThruWorkers;
    Engine::Ref<Engine::Image> droneWorkers;
    Engine::Ref<Engine::Image> cleanerWorkers;
    // The delivery panel's drone hire row.
    Engine::Ref<Engine::Image> droneHireRow;
    Engine::Ref<Engine::Image> customerFlowPanel;
    Engine::Ref<Engine::Image> onlineAdBG;
    // Indexed by the number given to HighLightManager; a number outside the list gives no blink.
    std::vector<Engine::Ref<Engine::Image>> managersHighlightImages;
    Engine::Ref<ManagersUIPanel> managersUIPanel;
    Engine::Color highlightColor{1.0f, 0.85f, 0.3f, 1.0f};
    // Where a panel slides in to.
    float panelOpenHeight = 0.0f;

    // The image blinked last. It is kept after the blink ends, so a value here does not mean that
    // a blink is running; ask highlighting for that.
    Engine::Ref<Engine::Image> currentTweeningImage;
    // True from the start of a blink until it completes, its row is found hidden, or
    // StopTweeningImage is called. The strip's entries read it to ignore taps.
    bool highlighting = false;
    // A request for the next blink to loop without end. The strip raises it before a mission's
    // ShowInfo, and the first blink to start uses it up.
    bool blinkCalledFromAMission = false;

    void Awake() override;
    void OnDestroy() override;

    // The navigation of that name with its argument (a mission's info
    // binding); false for an unknown name. A navigation that ends without a
    // blink clears `blinkCalledFromAMission`.
    bool Run(std::string_view operation, std::int32_t argument);
    // Tests a name without navigating, which lets a caller check an operation in advance.
    static bool Knows(std::string_view operation);

    // --- panel openers ---
    void CloseMissionPanel();
    void OpenParkingPanel();
    void OpenOrderMachinePanel();
    void OpenDiningPanel();
    void OpenProductionUpgradePanel();
    void OpenDeliveryPanel();
    void OpenStaffsUpgradePanel();
    void OpenCleanerUpgradePanel();
    void OpenDiningPackagingWorkersPanel();
    void OpenDronePackagingWorkersPanel();
    void OpenDriveThruPackagingWorkersPanel();
    void OpenMechanicUpgradePanel();
    void OpenDroneUpgradePanel();
    void OpenDriveThruPanel();
    void OpenFloorCustomization(std::int32_t areaIndex);
    void OpenWallCustomization(std::int32_t areaIndex);
    // Takes a machine's index, which is also its tab. A locked machine leaves the screen
    // unchanged.
    void OpenResearchPanel(std::int32_t researchPanelIndex);
    void OpenSupplyManagementPanel(std::int32_t index);
    void OpenManagersPanel(std::int32_t contentIndex);
    void OpenDroneDeliveryOrderPanel();
    void OpenMarketingPanel();

    // --- row highlighters ---
    void AddSeat();
    void CustomerEatingTime();
    void CustomerEarning();
    void UnlockParkingSpot();
    void UnlockOrderMachine();
    void ProductionSpeed(std::int32_t foodIndex);
    void ProductionEarnings(std::int32_t foodIndex);
    void ProductionReliability(std::int32_t foodIndex);
    void StaffsSpeed(std::int32_t staffTabIndex);
    void StaffsDowntime(std::int32_t staffTabIndex);
    void StaffsCapacity(std::int32_t staffTabIndex);
    void HireDiningWorkers();
    void HireDriveThruWorkers();
    void HireDroneWorkers();
    void HireCleanerWorkers();
    void HireDrone();
    void DroneSpeedUpgrade();
    void DroneEarningUpgrade();
    void DriveThruArrivalRate();
    void DriveThruEarning();
    void HighLightCustomerFlow();
    void HighLightOnlineAD();
    // Only schedules the blink and does not open the managers panel; OpenManagersPanel is the
    // operation for that.
    void HighLightManager(std::int32_t managerIndex);

    // Starts at once and replaces the blink before it, so at most one tracked row blinks at a
    // time.
    void HighlightBGImage(Engine::Image& image);
    // The way to end an endless blink while its row is still on screen.
    void StopTweeningImage();
    // The staffPanel flag measures from the element's grandparent instead of the element itself.
    void ScrollToElement(Engine::RectTransform& element, bool staffPanel);

private:
    void ClosePanels();
    void SlideIn(const Engine::Ref<SlideInAndOutUIPanel>& panel);
    static void FadeIn(const Engine::Ref<CanvasGroupDoFader>& panel);
    void OpenCustomization(std::int32_t areaIndex, std::int32_t tab);
    static void Tab(const Engine::Ref<UITabSwitcher>& switcher, std::int32_t index);
    // Blinks that image; a navigation without one ends the mission's endless flag.
    void Blink(const Engine::Ref<Engine::Image>& image);
    // An index outside the list counts as a navigation without a blink and clears the mission
    // flag.
    void BlinkEntry(const std::vector<Engine::Ref<Engine::Image>>& images, std::int32_t index);
    void EndWithoutBlink();
    bool MachineUnlocked(std::int32_t foodIndex) const;
    void StaffTab(std::int32_t tab);
    void DeliveryTab(std::int32_t tab);
    void Production(const std::vector<Engine::Ref<Engine::Image>>& rows, std::int32_t foodIndex);
    void Staffs(const std::vector<Engine::Ref<Engine::Image>>& rows, std::int32_t staffTabIndex);
    void BlinkLater(Engine::Ref<Engine::Image> image);
    // Lowers waitingBlinks_ after the wait, matching the increment in BlinkLater.
    Engine::Routine BlinkAfterWait(Engine::Ref<Engine::Image> image);
    void FadeToWhite(Engine::Image& image);

    // Delayed blinks that have not started yet. While it is above zero, Run leaves
    // blinkCalledFromAMission raised.
    std::int32_t waitingBlinks_ = 0;
};

}  // namespace Game
