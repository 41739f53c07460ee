/*
 * Turns an operation name and a number into navigation: Run finds the name in a constant table and
 * calls the matching method, which closes open panels, opens one, picks a tab and often blinks a
 * row. The blink starts at once or, through BlinkLater, after a short wait. Two pieces of state
 * tie this together: blinkCalledFromAMission, raised by the strip before a mission's navigation,
 * makes the next blink endless and is used up by it, and waitingBlinks_ tells Run that a delayed
 * blink still needs that flag. Paths that end without a blink must clear the flag through
 * EndWithoutBlink.
 */
#include "game/missions/MissionInfoFocus.h"

#include "engine/core/World.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/MarketingUIManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include <array>

namespace Game {

namespace {

using FocusOperation = void (*)(MissionInfoFocus&, std::int32_t);

// One row of the dispatch table. The run pointer is a plain function pointer, which lets the whole
// table be built at compile time.
struct FocusOperationEntry {
    std::string_view name;
    FocusOperation run;
};

// Fits a method without parameters to the table's common signature by dropping the argument. The
// method is a template parameter, so each one gets its own plain function and nothing has to be
// captured.
template <void (MissionInfoFocus::*Op)()>
void RunFocusOperation(MissionInfoFocus& focus, std::int32_t) {
    (focus.*Op)();
}

// The counterpart for methods that take the number, which is passed on unchanged.
template <void (MissionInfoFocus::*Op)(std::int32_t)>
void RunFocusOperationWith(MissionInfoFocus& focus, std::int32_t argument) {
    (focus.*Op)(argument);
}

using FocusOf = MissionInfoFocus;
// The strings are the keys callers use, so renaming a method does not rename its operation. A new
// navigation needs a row here, or Run and Knows treat its name as unknown. Choose the wrapper by
// the method's signature: the one ending in With for methods that take an index.
constexpr FocusOperationEntry FocusOperations[] = {
    {"CloseMissionPanel", &RunFocusOperation<&FocusOf::CloseMissionPanel>},
    {"OpenParkingPanel", &RunFocusOperation<&FocusOf::OpenParkingPanel>},
    {"OpenOrderMachinePanel", &RunFocusOperation<&FocusOf::OpenOrderMachinePanel>},
    {"OpenDiningPanel", &RunFocusOperation<&FocusOf::OpenDiningPanel>},
    {"OpenProductionUpgradePanel", &RunFocusOperation<&FocusOf::OpenProductionUpgradePanel>},
    {"OpenDeliveryPanel", &RunFocusOperation<&FocusOf::OpenDeliveryPanel>},
    {"OpenStaffsUpgradePanel", &RunFocusOperation<&FocusOf::OpenStaffsUpgradePanel>},
    {"OpenCleanerUpgradePanel", &RunFocusOperation<&FocusOf::OpenCleanerUpgradePanel>},
    {"OpenDiningPackagingWorkersPanel", &RunFocusOperation<&FocusOf::OpenDiningPackagingWorkersPanel>},
    {"OpenDronePackagingWorkersPanel", &RunFocusOperation<&FocusOf::OpenDronePackagingWorkersPanel>},
    {"OpenDriveThruPackagingWorkersPanel", &RunFocusOperation<&FocusOf::OpenDriveThruPackagingWorkersPanel>},
    {"OpenMechanicUpgradePanel", &RunFocusOperation<&FocusOf::OpenMechanicUpgradePanel>},
    {"OpenDroneUpgradePanel", &RunFocusOperation<&FocusOf::OpenDroneUpgradePanel>},
    {"OpenDriveThruPanel", &RunFocusOperation<&FocusOf::OpenDriveThruPanel>},
    {"OpenFloorCustomization", &RunFocusOperationWith<&FocusOf::OpenFloorCustomization>},
    {"OpenWallCustomization", &RunFocusOperationWith<&FocusOf::OpenWallCustomization>},
    {"OpenResearchPanel", &RunFocusOperationWith<&FocusOf::OpenResearchPanel>},
    {"OpenSupplyManagementPanel", &RunFocusOperationWith<&FocusOf::OpenSupplyManagementPanel>},
    {"OpenManagersPanel", &RunFocusOperationWith<&FocusOf::OpenManagersPanel>},
    {"OpenDroneDeliveryOrderPanel", &RunFocusOperation<&FocusOf::OpenDroneDeliveryOrderPanel>},
    {"OpenMarketingPanel", &RunFocusOperation<&FocusOf::OpenMarketingPanel>},
    {"AddSeat", &RunFocusOperation<&FocusOf::AddSeat>},
    {"CustomerEatingTime", &RunFocusOperation<&FocusOf::CustomerEatingTime>},
    {"CustomerEarning", &RunFocusOperation<&FocusOf::CustomerEarning>},
    {"UnlockParkingSpot", &RunFocusOperation<&FocusOf::UnlockParkingSpot>},
    {"UnlockOrderMachine", &RunFocusOperation<&FocusOf::UnlockOrderMachine>},
    {"ProductionSpeed", &RunFocusOperationWith<&FocusOf::ProductionSpeed>},
    {"ProductionEarnings", &RunFocusOperationWith<&FocusOf::ProductionEarnings>},
    {"ProductionReliability", &RunFocusOperationWith<&FocusOf::ProductionReliability>},
    {"StaffsSpeed", &RunFocusOperationWith<&FocusOf::StaffsSpeed>},
    {"StaffsDowntime", &RunFocusOperationWith<&FocusOf::StaffsDowntime>},
    {"StaffsCapacity", &RunFocusOperationWith<&FocusOf::StaffsCapacity>},
    {"HireDiningWorkers", &RunFocusOperation<&FocusOf::HireDiningWorkers>},
    {"HireDriveThruWorkers", &RunFocusOperation<&FocusOf::HireDriveThruWorkers>},
    {"HireDroneWorkers", &RunFocusOperation<&FocusOf::HireDroneWorkers>},
    {"HireCleanerWorkers", &RunFocusOperation<&FocusOf::HireCleanerWorkers>},
    {"HireDrone", &RunFocusOperation<&FocusOf::HireDrone>},
    {"DroneSpeedUpgrade", &RunFocusOperation<&FocusOf::DroneSpeedUpgrade>},
    {"DroneEarningUpgrade", &RunFocusOperation<&FocusOf::DroneEarningUpgrade>},
    {"DriveThruArrivalRate", &RunFocusOperation<&FocusOf::DriveThruArrivalRate>},
    {"DriveThruEarning", &RunFocusOperation<&FocusOf::DriveThruEarning>},
    {"HighLightCustomerFlow", &RunFocusOperation<&FocusOf::HighLightCustomerFlow>},
    {"HighLightOnlineAD", &RunFocusOperation<&FocusOf::HighLightOnlineAD>},
    {"HighLightManager", &RunFocusOperationWith<&FocusOf::HighLightManager>},
};

// Compares names exactly, including case, and returns the first match. The result points into the
// constant table and stays valid for the whole run.
const FocusOperationEntry* FindFocusOperation(std::string_view name) {
    for (const FocusOperationEntry& entry : FocusOperations)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Staff tabs: 1 cleaners, 2 dining packing, 3 drone packing, 4 drive-thru packing, 5 mechanic.
constexpr std::int32_t FocusCleanersTab = 1;
constexpr std::int32_t FocusDiningPackingTab = 2;
constexpr std::int32_t FocusDronePackingTab = 3;
constexpr std::int32_t FocusDriveThruPackingTab = 4;
constexpr std::int32_t FocusMechanicTab = 5;
// Delivery tabs.
constexpr std::int32_t FocusDroneTab = 0;
constexpr std::int32_t FocusDriveThruTab = 1;

}  // namespace

// The first instance to wake becomes the shared one, and a later duplicate leaves it in place.
void MissionInfoFocus::Awake() {
    if (missionInfoFocus == nullptr) missionInfoFocus = this;
}

// Only the registered instance clears the pointer, so destroying a duplicate does not cut off the
// one in use.
void MissionInfoFocus::OnDestroy() {
    if (missionInfoFocus == this) missionInfoFocus = nullptr;
}

// Answers without running anything or touching the blink flag, unlike Run, which clears the flag
// for an unknown name.
bool MissionInfoFocus::Knows(std::string_view operation) { return FindFocusOperation(operation) != nullptr; }

bool MissionInfoFocus::Run(std::string_view operation, std::int32_t argument) {
    const FocusOperationEntry* entry = FindFocusOperation(operation);
    // The caller may already have raised the mission flag, so even a refused name has to clear it.
    if (entry == nullptr) {
        EndWithoutBlink();
        return false;
    }
    // Three outcomes are possible here. An immediate blink has already used up the flag, so
    // clearing it again changes nothing. A delayed blink has raised waitingBlinks_, so the flag is
    // kept for it. A plain panel opener did neither, and the flag is cleared below.
    entry->run(*this, argument);
    // A navigation that neither blinked nor waits to: the flag must not reach a later blink.
    if (waitingBlinks_ == 0) EndWithoutBlink();
    // True means the name was known, not that a panel opened: a locked machine, for instance,
    // still ends here.
    return true;
}

void MissionInfoFocus::EndWithoutBlink() { blinkCalledFromAMission = false; }

// --- common steps ---

void MissionInfoFocus::ClosePanels() {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels(false);
}

void MissionInfoFocus::SlideIn(const Engine::Ref<SlideInAndOutUIPanel>& panel) {
    SlideInAndOutUIPanel* slide = panel.Get();
    // Leaving here also skips the button fade, so an unassigned panel does not take the on-screen
    // buttons away with nothing shown in their place.
    if (slide == nullptr) return;
    // The object is switched on before the slide starts, so the slide acts on an active panel.
    slide->gameObject().SetActive(true);
    slide->SlideInPanel(panelOpenHeight);
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
}

// Unlike SlideIn, this leaves the on-screen buttons alone, so an opener that wants them gone must
// fade them itself.
void MissionInfoFocus::FadeIn(const Engine::Ref<CanvasGroupDoFader>& panel) {
    CanvasGroupDoFader* fader = panel.Get();
    if (fader == nullptr) return;
    fader->gameObject().SetActive(true);
    fader->FadeInGroup();
}

void MissionInfoFocus::Tab(const Engine::Ref<UITabSwitcher>& switcher, std::int32_t index) {
    if (UITabSwitcher* tabs = switcher.Get()) tabs->SwitchTab(index);
}

bool MissionInfoFocus::MachineUnlocked(std::int32_t foodIndex) const {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    // Without a production manager every machine counts as locked, and the openers that ask then
    // do nothing.
    return machines != nullptr && machines->CheckMachineUnlockedByIndex(foodIndex);
}

// --- panel openers ---

void MissionInfoFocus::CloseMissionPanel() {
    ClosePanels();
    // Checked after ClosePanels, so a mission panel which that step has already switched off is
    // not faded again.
    if (CanvasGroupDoFader* fader = missionPanelFader.Get(); fader != nullptr && fader->gameObject().activeSelf())
        fader->FadeOutGroup();
}

// This opener and the order machine one do not close other panels themselves. Their highlighters,
// UnlockParkingSpot and UnlockOrderMachine, do it before calling them.
void MissionInfoFocus::OpenParkingPanel() { SlideIn(parkingPanelSlider); }

void MissionInfoFocus::OpenOrderMachinePanel() { SlideIn(orderMachinePanelSlider); }

void MissionInfoFocus::OpenDiningPanel() {
    ClosePanels();
    SlideIn(diningPanleSlider);
    // This opener and the production one each select a fixed customization area, whereas
    // OpenCustomization takes the area from its caller.
    if (CustomizationManager* customization = CustomizationManager::Instance()) customization->SelectArea(2);
}

void MissionInfoFocus::OpenProductionUpgradePanel() {
    ClosePanels();
    SlideIn(productionUpgradesPanel);
    if (CustomizationManager* customization = CustomizationManager::Instance()) customization->SelectArea(0);
}

void MissionInfoFocus::OpenDeliveryPanel() {
    ClosePanels();
    SlideIn(deliveryUpgradesPanel);
}

void MissionInfoFocus::OpenStaffsUpgradePanel() {
    ClosePanels();
    SlideIn(staffUpgradePanel);
}

// Closing comes first, then opening, then the tab. OpenStaffsUpgradePanel closes panels again
// before it slides its own in, so the repeat is harmless, but a close placed after it would act on
// the panel just opened.
void MissionInfoFocus::StaffTab(std::int32_t tab) {
    ClosePanels();
    OpenStaffsUpgradePanel();
    Tab(staffsUpgradeTabSwitcher, tab);
}

// Follows the same order as StaffTab: the tab is chosen only once the panel has been opened.
void MissionInfoFocus::DeliveryTab(std::int32_t tab) {
    ClosePanels();
    OpenDeliveryPanel();
    Tab(deliveryTabSwitcher, tab);
}

void MissionInfoFocus::OpenCleanerUpgradePanel() { StaffTab(FocusCleanersTab); }
void MissionInfoFocus::OpenDiningPackagingWorkersPanel() { StaffTab(FocusDiningPackingTab); }
void MissionInfoFocus::OpenDronePackagingWorkersPanel() { StaffTab(FocusDronePackingTab); }
void MissionInfoFocus::OpenDriveThruPackagingWorkersPanel() { StaffTab(FocusDriveThruPackingTab); }
void MissionInfoFocus::OpenMechanicUpgradePanel() { StaffTab(FocusMechanicTab); }
void MissionInfoFocus::OpenDroneUpgradePanel() { DeliveryTab(FocusDroneTab); }
void MissionInfoFocus::OpenDriveThruPanel() { DeliveryTab(FocusDriveThruTab); }

void MissionInfoFocus::OpenCustomization(std::int32_t areaIndex, std::int32_t tab) {
    ClosePanels();
    if (CustomizationManager* customization = CustomizationManager::Instance()) customization->SelectArea(areaIndex);
    // SlideIn below would switch this object on too, but only after the fade and the tab change.
    // Doing it here makes it active for both.
    if (customizePanelSlider) customizePanelSlider->gameObject().SetActive(true);
    FadeIn(customizePanelFader);
    Tab(customizeTabSwitcher, tab);
    SlideIn(customizePanelSlider);
}

// Floor and wall share one panel and differ only in the tab, 0 for floors and 1 for walls. The
// argument is the area, not the tab.
void MissionInfoFocus::OpenFloorCustomization(std::int32_t areaIndex) { OpenCustomization(areaIndex, 0); }

void MissionInfoFocus::OpenWallCustomization(std::int32_t areaIndex) { OpenCustomization(areaIndex, 1); }

void MissionInfoFocus::OpenResearchPanel(std::int32_t researchPanelIndex) {
    // Checked before anything closes, so asking for a locked machine leaves the screen as it is.
    // The same number then serves as the research tab.
    if (!MachineUnlocked(researchPanelIndex)) return;
    ClosePanels();
    SlideIn(researchUpgradesPanel);
    FadeIn(researchPanelFader);
    Tab(researchTabSwitcher, researchPanelIndex);
}

void MissionInfoFocus::OpenSupplyManagementPanel(std::int32_t index) {
    // A locked machine opens nothing. This opener does not call ClosePanels, so any closing is
    // left to the supplies manager.
    if (!MachineUnlocked(index)) return;
    if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance()) supplies->OpenSupplyManagementUI(index);
}

void MissionInfoFocus::OpenManagersPanel(std::int32_t contentIndex) {
    ClosePanels();
    FadeIn(managersPanelFader);
    // The content page is chosen after the fade has begun. If the managers panel is unassigned,
    // the fade still runs and the page is left unchanged.
    if (ManagersUIPanel* managers = managersUIPanel.Get()) managers->TableOfContentButtonPressed(contentIndex);
}

void MissionInfoFocus::OpenDroneDeliveryOrderPanel() {
    ClosePanels();
    FadeIn(orderPanelFader);
    Tab(orderTabSwitcher, 0);
    // This panel fades in rather than slides, so the button fade that SlideIn would have done is
    // made here.
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
}

void MissionInfoFocus::OpenMarketingPanel() {
    ClosePanels();
    if (MarketingUIManager* marketing = MarketingUIManager::Instance()) marketing->OpenOrCloseMissionPanel(true);
}

// --- row highlighters ---

void MissionInfoFocus::Blink(const Engine::Ref<Engine::Image>& image) {
    // Either way the mission flag ends up false: HighlightBGImage uses it up, and a missing image
    // clears it, so it cannot turn a later, unrelated blink endless.
    if (Engine::Image* row = image.Get())
        HighlightBGImage(*row);
    else
        EndWithoutBlink();
}

void MissionInfoFocus::BlinkEntry(const std::vector<Engine::Ref<Engine::Image>>& images, std::int32_t index) {
    // The sign is tested before the cast, since -1 as an unsigned size would become a huge number.
    // With four images, index 3 blinks the last one, while 4 and -1 only clear the flag.
    if (index < 0 || static_cast<std::size_t>(index) >= images.size()) {
        EndWithoutBlink();
        return;
    }
    Blink(images[static_cast<std::size_t>(index)]);
}

// The pattern for the row highlighters: open the panel first, blink last. After each leg the blink
// checks that its row is active in the hierarchy and ends if it is not, so the row's panel has to
// be showing by then.
void MissionInfoFocus::AddSeat() {
    ClosePanels();
    OpenDiningPanel();
    Blink(seatUnlock);
}

void MissionInfoFocus::CustomerEatingTime() {
    ClosePanels();
    OpenDiningPanel();
    Blink(customerEatingTime);
}

void MissionInfoFocus::CustomerEarning() {
    ClosePanels();
    OpenDiningPanel();
    Blink(customerEarning);
}

void MissionInfoFocus::UnlockParkingSpot() {
    ClosePanels();
    OpenParkingPanel();
    // The row is brought into view before it blinks. A missing image skips the scroll, and Blink
    // below then clears the flag.
    if (Engine::Image* row = parkingSpotUnlock.Get())
        if (Engine::RectTransform* rect = row->rectTransform()) ScrollToElement(*rect, false);
    Blink(parkingSpotUnlock);
}

void MissionInfoFocus::UnlockOrderMachine() {
    ClosePanels();
    OpenOrderMachinePanel();
    Blink(orderMachineUnlock);
}

// Shared by the three production highlighters. The food index picks both the tab and the row, so
// each list must be in tab order: index 2 opens tab 2 and blinks rows[2].
void MissionInfoFocus::Production(const std::vector<Engine::Ref<Engine::Image>>& rows, std::int32_t foodIndex) {
    // A locked machine leaves the open panels alone, but the flag still has to be cleared because
    // no blink follows.
    if (!MachineUnlocked(foodIndex)) {
        EndWithoutBlink();
        return;
    }
    ClosePanels();
    OpenProductionUpgradePanel();
    Tab(productionUpgradeTabSwitcher, foodIndex);
    BlinkEntry(rows, foodIndex);
}

// The three wrappers differ only in which upgrade list supplies the row.
void MissionInfoFocus::ProductionSpeed(std::int32_t foodIndex) { Production(foodProductionSpeedUpgrades, foodIndex); }
void MissionInfoFocus::ProductionEarnings(std::int32_t foodIndex) { Production(foodProductionEarningUpgrades, foodIndex); }
void MissionInfoFocus::ProductionReliability(std::int32_t foodIndex) {
    Production(foodProductionReliabilityUpgrades, foodIndex);
}

// The staff tab number is also the position in the list. The mechanic is tab 5, so a list needs at
// least six entries to blink a mechanic row; with a shorter one the tab still opens and BlinkEntry
// clears the flag.
void MissionInfoFocus::Staffs(const std::vector<Engine::Ref<Engine::Image>>& rows, std::int32_t staffTabIndex) {
    ClosePanels();
    OpenStaffsUpgradePanel();
    Tab(staffsUpgradeTabSwitcher, staffTabIndex);
    BlinkEntry(rows, staffTabIndex);
}

void MissionInfoFocus::StaffsSpeed(std::int32_t staffTabIndex) { Staffs(staffSpeedUpgrades, staffTabIndex); }
void MissionInfoFocus::StaffsDowntime(std::int32_t staffTabIndex) { Staffs(staffsDowntimeUpgrades, staffTabIndex); }
void MissionInfoFocus::StaffsCapacity(std::int32_t staffTabIndex) { Staffs(staffsCapacityUpgrades, staffTabIndex); }

// The hire highlighters reach their tab through StaffTab, and each blinks its own single image
// instead of an entry in a list.
void MissionInfoFocus::HireDiningWorkers() {
    ClosePanels();
    OpenDiningPackagingWorkersPanel();
    Blink(diningWorkers);
}

void MissionInfoFocus::HireDriveThruWorkers() {
    ClosePanels();
    OpenDriveThruPackagingWorkersPanel();
    Blink(driveThruWorkers);
}

void MissionInfoFocus::HireDroneWorkers() {
    ClosePanels();
    OpenDronePackagingWorkersPanel();
    Blink(droneWorkers);
}

void MissionInfoFocus::HireCleanerWorkers() {
    ClosePanels();
    OpenCleanerUpgradePanel();
    Blink(cleanerWorkers);
}

void MissionInfoFocus::HireDrone() {
    ClosePanels();
    OpenDeliveryPanel();
    // The tab is set after OpenDeliveryPanel, giving the same result as OpenDroneUpgradePanel. The
    // two drone upgrade highlighters below take the same steps.
    Tab(deliveryTabSwitcher, FocusDroneTab);
    Blink(droneHireRow);
}

void MissionInfoFocus::DroneSpeedUpgrade() {
    ClosePanels();
    OpenDeliveryPanel();
    Tab(deliveryTabSwitcher, FocusDroneTab);
    Blink(droneSeedUpgrade);
}

void MissionInfoFocus::DroneEarningUpgrade() {
    ClosePanels();
    OpenDeliveryPanel();
    Tab(deliveryTabSwitcher, FocusDroneTab);
    Blink(droneEarningUpgrade);
}

void MissionInfoFocus::DriveThruArrivalRate() {
    // No separate close is needed, because DeliveryTab closes the other panels before opening its
    // own.
    OpenDriveThruPanel();
    Blink(driveThruArrivalRate);
}

void MissionInfoFocus::DriveThruEarning() {
    OpenDriveThruPanel();
    Blink(driveThruEarning);
}

void MissionInfoFocus::BlinkLater(Engine::Ref<Engine::Image> image) {
    // Counted before the routine starts, so Run sees a waiting blink as soon as the operation
    // returns and keeps the mission flag for it.
    ++waitingBlinks_;
    StartRoutine(BlinkAfterWait(std::move(image)));
}

// The image is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the wait.
Engine::Routine MissionInfoFocus::BlinkAfterWait(Engine::Ref<Engine::Image> image) {
    co_await Engine::Seconds(HighlightWait);
    // This wait is over, so it no longer holds the flag. Blink follows directly and either uses
    // the flag up or clears it.
    --waitingBlinks_;
    Blink(image);
}

void MissionInfoFocus::HighLightCustomerFlow() {
    // The panel is opened now and the row blinks only after HighlightWait, which gives the panel
    // half a second to appear.
    OpenMarketingPanel();
    BlinkLater(customerFlowPanel);
}

void MissionInfoFocus::HighLightOnlineAD() {
    const MarketingManager* marketing = MarketingManager::Instance();
    // Without the marketing booth the panel is not opened at all, and the flag is cleared because
    // no blink will follow.
    if (marketing == nullptr || !marketing->marketingBooth) {
        EndWithoutBlink();
        return;
    }
    OpenMarketingPanel();
    BlinkLater(onlineAdBG);
}

void MissionInfoFocus::HighLightManager(std::int32_t managerIndex) {
    // Opens no panel itself. An index outside the list still goes through the wait with an empty
    // reference, and Blink then clears the flag. With three images, index 2 blinks and index 3
    // does not.
    const bool known = managerIndex >= 0 && static_cast<std::size_t>(managerIndex) < managersHighlightImages.size();
    BlinkLater(known ? managersHighlightImages[static_cast<std::size_t>(managerIndex)] : Engine::Ref<Engine::Image>{});
}

// --- blinking ---

void MissionInfoFocus::FadeToWhite(Engine::Image& image) {
    // The running tween must go first, or an endless blink would keep driving the colour against
    // the fade. Callers clear the highlighting flag themselves.
    Engine::Tweens::Kill(image);
    Engine::Tweens::DOColor(image, Engine::Color::white(), BlinkLeg);
}

void MissionInfoFocus::HighlightBGImage(Engine::Image& image) {
    // From here until the blink ends, MissionHudUi::ButtonClicked ignores taps on the strip.
    highlighting = true;
    // The blink before stops where it is.
    if (Engine::Image* previous = currentTweeningImage.Get()) Engine::Tweens::Kill(*previous);
    // The callbacks run later, when the image or this component may be gone. They hold Refs and
    // look both up again instead of keeping raw references.
    Engine::Ref<Engine::Image> imageRef(image);
    Engine::Ref<MissionInfoFocus> self(*this);
    // Yoyo legs alternate between the highlight colour and the starting one. An ordinary blink
    // runs 20 legs of 0.15 seconds, 3 seconds in all, and the even count ends it on the starting
    // colour. A count of -1 loops without end, so it does not reach OnComplete and must be ended
    // by the step check or by StopTweeningImage.
    Engine::Tweens::DOColor(image, highlightColor, BlinkLeg)
        .SetLoops(blinkCalledFromAMission ? -1 : BlinkLegs, Engine::LoopType::Yoyo)
        .OnStepComplete([self, imageRef] {
            // Runs after each leg and does nothing while the row is still showing.
            MissionInfoFocus* focus = self.Get();
            Engine::Image* row = imageRef.Get();
            if (focus == nullptr || row == nullptr || row->gameObject().activeInHierarchy()) return;
            // Its panel closed: the blink ends.
            focus->highlighting = false;
            focus->FadeToWhite(*row);
        })
        .OnComplete([self, imageRef] {
            // Reached only by a blink with a limited number of legs. It releases the strip's taps
            // even if the image has since gone.
            MissionInfoFocus* focus = self.Get();
            if (focus == nullptr) return;
            focus->highlighting = false;
            if (Engine::Image* row = imageRef.Get()) Engine::Tweens::DOColor(*row, Engine::Color::white(), BlinkLeg);
        });
    // Remembered so that the next highlight or StopTweeningImage can find this tween and kill it.
    currentTweeningImage = image;
    // Cleared only after SetLoops has read it, so one mission tap gives one endless blink.
    blinkCalledFromAMission = false;
}

void MissionInfoFocus::StopTweeningImage() {
    // Cleared even when no image is left, so the strip cannot stay blocked.
    highlighting = false;
    if (Engine::Image* image = currentTweeningImage.Get()) FadeToWhite(*image);
}

void MissionInfoFocus::ScrollToElement(Engine::RectTransform& element, bool staffPanel) {
    Engine::ScrollRect* scroll = nullptr;
    // Climbs from the element's parent and stops at the nearest scroll view, so with nested views
    // the innermost one moves. Without one the call does nothing.
    for (Engine::Transform* at = element.transform().parent(); at != nullptr && scroll == nullptr; at = at->parent())
        scroll = at->gameObject().GetComponent<Engine::ScrollRect>();
    if (scroll == nullptr) return;
    Engine::RectTransform* content = scroll->content.Get();
    // A scroll view with no content assigned falls back to its first child.
    if (content == nullptr && scroll->transform().childCount() > 0)
        content = scroll->transform().GetChild(0).gameObject().GetComponent<Engine::RectTransform>();
    if (content == nullptr) return;
    Engine::Transform* reference = &element.transform();
    // For staff rows the position is taken from the element's grandparent. If the hierarchy is too
    // shallow, the element itself is used.
    if (staffPanel && reference->parent() != nullptr && reference->parent()->parent() != nullptr)
        reference = reference->parent()->parent();
    Engine::Tweens::DOAnchorPosY(*content, 0.0f, SnapTime);
    // A panel opened a moment ago may not have been laid out yet, so the layout is forced now,
    // before the positions below are read.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const Engine::Transform& view = scroll->transform();
    // Both heights are measured in the scroll view's own space. Only their difference is used, so
    // the current scroll offset cancels out for an element inside the content.
    const float contentY = view.InverseTransformPoint(content->transform().position()).y;
    const float referenceY = view.InverseTransformPoint(reference->position()).y;
    // With the content at 100 and the row at -500, the target is 100 + 500 - 250 = 350. The 0.3
    // second delay lets the 0.01 second snap to zero finish before this tween moves the same
    // content.
    Engine::Tweens::DOAnchorPosY(*content, contentY - referenceY - ScrollMargin, ScrollTime).SetDelay(ScrollDelay);
}

}  // namespace Game
