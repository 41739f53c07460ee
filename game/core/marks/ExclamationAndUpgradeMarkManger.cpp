/*
 * Recomputes the marks from the rows' own answers when cash, gems or hats change, and once shortly
 * after start. HandleMarks is the gate: it either hides everything or walks the panels, folding
 * row answers into a running flag whose final value goes to the panel's first mark. The shop icon
 * runs apart from this on a countdown in LateUpdate and ignores both the onboarding gate and
 * canShowMark.
 */
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "game/ftue/FTUEManager.h"

#include <limits>

namespace Game {

namespace {

// The first handler of a list or of the first tab: its first mark is the
// panel's HUD button mark.
void SetFirstMarkOf(const ExclamationOrUpgradeMarkHandler* first, bool shown) {
    if (first == nullptr || first->marks.empty()) return;
    if (Engine::GameObject* mark = first->marks.front().Get()) mark->SetActive(shown);
}

// Folds one handler into a running flag, then sets its marks by it.
void FoldMarkHandler(ExclamationOrUpgradeMarkHandler& handler, bool& running, bool* overall) {
    // An inactive row is not asked, yet its marks are still set below by the flag so far.
    if (handler.gameObject().activeInHierarchy() && handler.CheckToShowMark()) {
        running = true;
        if (overall != nullptr) *overall = true;
    }
    // The flag is not lowered here, so a mark shared by several rows keeps an earlier yes: answers
    // no, yes, no write false, true, true.
    handler.SetMarks(running);
}

}  // namespace

void ExclamationAndUpgradeMarkManger::Awake() {
    // The first instance keeps the slot; OnDestroy empties it only for the instance that holds it.
    if (exclamationAndUpgradeMarkManger == nullptr) exclamationAndUpgradeMarkManger = this;
}

void ExclamationAndUpgradeMarkManger::OnDestroy() {
    if (exclamationAndUpgradeMarkManger == this) exclamationAndUpgradeMarkManger = nullptr;
}

void ExclamationAndUpgradeMarkManger::Start() { StartRoutine(StartUp()); }

Engine::Routine ExclamationAndUpgradeMarkManger::StartUp() {
    economyManager = EconomyManager::Instance();
    saveDatasManager = SaveDatasManager::Instance();
    // Without a wallet nothing is subscribed, but the delayed first pass below still runs.
    if (EconomyManager* wallet = economyManager.Get()) {
        cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { HandleMarks(); });
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { HandleMarks(); });
        hatsChanged_ = wallet->OnChefsHatChanged.Subscribe([this] { HandleMarks(); });
    }
    co_await Engine::Seconds(StartUpDelay);
    HandleMarks();
}

void ExclamationAndUpgradeMarkManger::HandleMarks() {
    // This branch also latches canShowMark to false, so later calls go on hiding, even once the
    // onboarding is done, until EnableOrDisableMarksFTUE(true) is called.
    if (world().prefs().GetInt(FTUEManager::AllFTUEDone, 0) != 1 || !canShowMark) {
        EnableOrDisableMarksFTUE(false);
        return;
    }
    HandleTabbedMarks(productionMarkTabs);
    HandleTabbedMarks(staffMarkTabs);
    HandleTabbedMarks(packingAreaTabs);
    HandleListMarks(diningMarks);
    HandleListMarks(managerMarks);
    HandleListMarks(selfOrderMachineMarks);
    HandleTabbedMarks(foodResearchMarkTabs);
}

void ExclamationAndUpgradeMarkManger::HandleTabbedMarks(const TabList& tabs) {
    bool overall = false;
    const ExclamationOrUpgradeMarkHandler* first = nullptr;
    bool firstTab = true;
    for (const auto& tabRef : tabs) {
        const ExclamationOrUpgradeMarkForTabContainer* tab = tabRef.Get();
        if (tab == nullptr) continue;
        // Starts afresh for each tab, so a yes in one tab does not light the rows of the next;
        // overall gathers across tabs.
        bool tabFlag = false;
        for (const auto& handlerRef : tab->exclamationOrUpgradeMarkHandlers) {
            ExclamationOrUpgradeMarkHandler* handler = handlerRef.Get();
            if (handler == nullptr) continue;
            FoldMarkHandler(*handler, tabFlag, &overall);
        }
        // Only the first live tab can supply the HUD mark. If it has no handlers, first stays null
        // and the call below does nothing.
        if (firstTab && !tab->exclamationOrUpgradeMarkHandlers.empty())
            first = tab->exclamationOrUpgradeMarkHandlers.front().Get();
        firstTab = false;
    }
    // Has to follow the loops: with answers no, yes the first handler was set to false, and its
    // front mark is turned on only here.
    SetFirstMarkOf(first, overall);
}

void ExclamationAndUpgradeMarkManger::HandleListMarks(const HandlerList& handlers) {
    bool running = false;
    for (const auto& handlerRef : handlers)
        if (ExclamationOrUpgradeMarkHandler* handler = handlerRef.Get()) FoldMarkHandler(*handler, running, nullptr);
    if (!handlers.empty()) SetFirstMarkOf(handlers.front().Get(), running);
}

void ExclamationAndUpgradeMarkManger::EnableOrDisableMarksFTUE(bool enable) {
    // Set before HandleMarks, which reads it and would otherwise hide the marks again.
    canShowMark = enable;
    if (enable) {
        HandleMarks();
        return;
    }
    HideTabbedMarks(productionMarkTabs);
    HideTabbedMarks(staffMarkTabs);
    HideTabbedMarks(packingAreaTabs);
    HideTabbedMarks(foodResearchMarkTabs);
    HideListMarks(diningMarks);
    HideListMarks(selfOrderMachineMarks);
    HideListMarks(managerMarks);
}

void ExclamationAndUpgradeMarkManger::HideTabbedMarks(const TabList& tabs) {
    for (const auto& tab : tabs)
        if (tab) HideListMarks(tab->exclamationOrUpgradeMarkHandlers);
}

void ExclamationAndUpgradeMarkManger::HideListMarks(const HandlerList& handlers) {
    for (const auto& handler : handlers)
        if (handler) handler->SetMarks(false);
}

void ExclamationAndUpgradeMarkManger::LateUpdate() { HandleStoreExclamationIcon(); }

void ExclamationAndUpgradeMarkManger::HandleStoreExclamationIcon() {
    // Counts down despite its name. The reset comes before the null checks, so a missing save or
    // icon is tried again after 1.5 seconds, not every frame.
    storeCheckElapsedTime -= world().time().deltaTime();
    if (storeCheckElapsedTime > 0.0f) return;
    storeCheckElapsedTime = StoreCheckEvery;
    // The cached reference is empty until StartUp has run, so the live instance stands in.
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    Engine::GameObject* icon = storeExclamationIcon.Get();
    if (save == nullptr || icon == nullptr) return;
    const FreeIAPPacksDatas& tiles = save->allSaveDatas.freeIAPPacksDatas;
    const Engine::DateTime now = world().clock().Now();
    // One ready tile is enough: a claim 1199 seconds old does not count, one 1200 seconds old
    // does.
    const bool claimable = SecondsSinceClaim(tiles.freeCashClaimedTime, now) >= FreeTileWaitSeconds ||
                           SecondsSinceClaim(tiles.freeGemsClaimedTime, now) >= FreeTileWaitSeconds;
    if (claimable) {
        icon->SetActive(true);
    } else if (icon->activeSelf()) {
        icon->SetActive(false);
    }
}

double ExclamationAndUpgradeMarkManger::SecondsSinceClaim(const std::string& claimedTime, const Engine::DateTime& now) {
    Engine::DateTime claimed;
    // Infinity passes any finite wait, so a tile without a readable claim time is claimable. A
    // claim time later than now gives a negative result and is not.
    if (claimedTime.empty() || !Engine::TextFormat::TryParseDateTime(claimedTime, claimed))
        return std::numeric_limits<double>::infinity();
    // Instants, not wall-clock texts: a change of the local offset moves nothing.
    return (now - claimed).TotalSeconds();
}

}  // namespace Game
