/*
 * Runs the timed boosts, lays out the interface around banner and narrator, and saves when the
 * application pauses or quits. Each boost is a row of member pointers in one table, so starting,
 * ticking and hiding share the same code: an Activate method starts the row, Update counts it
 * down, and HideBoost closes it and releases its offer. Awake picks the one live instance, and the
 * later engine callbacks check for it before acting.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/FoodMachineRecords.h"
#include "game/core/IMachineRepair.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/StringConstants.h"
#include "game/core/ValuesCalculator.h"
#include "game/ftue/FTUEManager.h"
#include "framework/modules/consent/ConsentService.h"
#include "framework/modules/services_facade/Core.h"
#include "game/upgrades/rv/RvManager.h"

namespace Game {

// The Activate methods address these rows by position, so their order matters. The name in a row
// is passed both when its offer is marked active and when it is released.
const std::array<GameManager::Boost, 3> GameManager::Boosts = {{
    {&GameManager::twoXEarningActive, &GameManager::twoXEarningElapsedTime, &GameManager::twoXEarning,
     &GameManager::twoXEarningTimerText, TwoXEarningSeconds, "2xEarning"},
    {&GameManager::twoXProductionSpeedActive, &GameManager::twoXProductionSpeedElapsedTime,
     &GameManager::twoXProduction, &GameManager::twoXProductionTimerText, TwoXProductionSeconds, "2xProduction"},
    {&GameManager::noMachineBreaking, &GameManager::noMachineBreakElapsedTime, &GameManager::noMachineBreakingObj,
     &GameManager::noMachineBreakingTimerText, NoMachineBreakingSeconds, "NoMachineBreaking"},
}};

void GameManager::Awake() {
    world().time().SetTargetFrameRate(TargetFrameRate);
    // A duplicate leaves before it registers or is kept across scene loads, so the first instance
    // and its running boosts stay in charge.
    if (gameManager != nullptr && gameManager != this) {
        world().Destroy(gameObject());
        return;
    }
    gameManager = this;
    world().DontDestroyOnLoad(gameObject());
}

void GameManager::OnDestroy() {
    if (gameManager == this) gameManager = nullptr;
}

void GameManager::Start() {
    if (gameManager != this) return;
    Engine::Prefs& prefs = world().prefs();
    // The flag lives in the preferences, so the event is sent once per installation's stored data
    // and again if those keys are erased.
    if (prefs.GetInt(StringConstants::GAME_START_EVENT_CALLED, 0) == 0) {
        GameAnalyticsController::NewDesignEvent(world(), "game_start");
        prefs.SetInt(StringConstants::GAME_START_EVENT_CALLED, 1);
    }
    if (trash) trash->SetActive(true);
    if (!FTUEManager::InFTUE()) GetRestaurantName();
}

void GameManager::Update() {
    if (gameManager != this) return;
    const float dt = world().time().deltaTime();
    for (const Boost& boost : Boosts) TickBoost(boost, dt);
}

void GameManager::TickBoost(const Boost& boost, float dt) {
    Engine::Ref<Engine::GameObject>& panel = this->*boost.panel;
    if (this->*boost.active) {
        float& elapsed = this->*boost.elapsed;
        elapsed += dt;
        // With a length of 300, an elapsed time of 299.9 and a frame of 0.2 seconds give 300.1,
        // which ends the boost. The surplus is dropped.
        if (elapsed >= boost.length) {
            this->*boost.active = false;
            elapsed = 0.0f;
            HideBoost(boost);
            return;
        }
        if (panel && !panel->activeSelf()) panel->SetActive(true);
        if (Engine::Text* timer = (this->*boost.timer).Get()) {
            const std::string text = FormatTime(boost.length - elapsed);
            // The text changes about once a second, so comparing first avoids setting the label on
            // every frame.
            if (timer->text() != text) timer->SetText(text);
        }
    } else if (panel && panel->activeSelf()) {
        // A panel left on by an inactive boost: hide it and free the offer.
        HideBoost(boost);
    }
}

void GameManager::HideBoost(const Boost& boost) {
    if (Engine::GameObject* panel = (this->*boost.panel).Get()) panel->SetActive(false);
    // The icon belongs to double earning alone; comparing the panel pointer identifies that row.
    if (boost.panel == &GameManager::twoXEarning && twoXEarningIcon) twoXEarningIcon->SetActive(false);
    if (RvManager* rv = RvManager::Instance()) rv->RemoveActiveIndex(boost.offerName);
}

void GameManager::StartBoost(const Boost& boost) {
    // A boost started again restarts from its full length; boosts do not stack.
    this->*boost.elapsed = 0.0f;
    this->*boost.active = true;
    // The panel shows the full length at once; the frame's countdown follows.
    if (Engine::GameObject* panel = (this->*boost.panel).Get()) panel->SetActive(true);
    if (Engine::Text* timer = (this->*boost.timer).Get()) timer->SetText(FormatTime(boost.length));
    if (RvManager* rv = RvManager::Instance()) rv->AddActiveIndex(boost.offerName);
}

void GameManager::Activate2xEarning() {
    StartBoost(Boosts[0]);
    if (twoXEarningIcon) twoXEarningIcon->SetActive(true);
}

void GameManager::Activate2xProductionSpeed() { StartBoost(Boosts[1]); }

void GameManager::ActivateNoMachineBreaking() {
    StartBoost(Boosts[2]);
    if (SaveDatasManager* save = SaveDatasManager::Instance()) {
        IMachineRepair* repair = world().FindObjectOfType<IMachineRepair>(true);
        bool refilled = false;
        for (FoodMachineDatasSO* machine : FoodMachineRecords(save->allSaveDatas.foodMachineDatas)) {
            // A repair under way ends through the repair system's own path. The machine is then
            // skipped, so it is not refilled a second time below.
            if (repair != nullptr && repair->IsRepairing(*machine)) {
                repair->FinishedRepair(*machine);
                continue;
            }
            UpgradeDatas& reliability = machine->reliabilityUpgradeDatas;
            // Locked machines and those with reliability left keep their values.
            if (!machine->machineUnlocked || reliability.currentValue > 0) continue;
            // The refill a finished repair gives, without its repaired event
            // or mission count: the machine was broken, not being repaired.
            const double extra = ValuesCalculator::CalculateMachineReliability(reliability.level).reliability;
            // The whole part of the base value is added and the sum held between 5 and 10000000:
            // an extra of 1.5 with a base of 2.7 gives 1.5 + 2 = 3.5, raised to 5.
            reliability.currentValue = std::clamp(extra + std::trunc(reliability.baseValue), 5.0, 10000000.0);
            refilled = true;
        }
        // One save request covers all the refilled machines.
        if (refilled) save->TriggerSaveData();
    }
}

std::string GameManager::FormatTime(float seconds) {
    // Negative, infinite and NaN input shows as 00:00.
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const long long minutes = static_cast<long long>(seconds / 60.0f);
    // Both parts are cut, not rounded: 125.9 seconds give 2 minutes and 5 seconds, shown as 02:05.
    const long long rest = static_cast<long long>(std::fmod(seconds, 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, rest);
    return buffer;
}

void GameManager::TweenSafeAreas(float offset) {
    for (const auto& area : allSafeAreas)
        if (area) Engine::Tweens::DOAnchorMin(*area, {0.0f, offset}, SafeAreaTweenSeconds);
}

void GameManager::AdjustUIForBannerAD() {
    const AdsManager* ads = AdsManager::Instance();
    safeAreaAnchorMinY = ads != nullptr && ads->displayingBannerAD ? SafeAreaOffset : 0.0f;
    TweenSafeAreas(safeAreaAnchorMinY);
}

void GameManager::AdjustUIForNarrator(bool narratorOpen) {
    safeAreaAnchorMinYAfterOpeningNarratorPanel = narratorOpen ? SafeAreaOffset : 0.0f;
    TweenSafeAreas(safeAreaAnchorMinYAfterOpeningNarratorPanel);
    // The narrator's closing offset of 0 takes no account of a banner, so the banner rule is
    // applied again.
    if (!narratorOpen) AdjustUIForBannerAD();
}

void GameManager::ForceStopAllHoldClickButtons() {
    for (const auto& button : holdClickableButtons)
        if (button) button->ForceStopButtonHoldClick();
}

void GameManager::ShowNameBoard(std::int32_t index) {
    // Index 0 selects the first board and any other value, even a negative one, the second.
    // SetRestaurantName still stores and passes on the index unchanged.
    const std::size_t shown = index != 0 ? 1 : 0;
    for (std::size_t i = 0; i < nameBoards.size(); ++i)
        if (nameBoards[i]) nameBoards[i]->SetActive(i == shown);
    if (nameBoard) nameBoard->SetActive(true);
}

void GameManager::SetRestaurantName(std::int32_t index) {
    ShowNameBoard(index);
    world().prefs().SetInt(StringConstants::RESTAURANT_NAME, index);
    // The hook is emptied before it runs, so a new hook set from inside the call is kept.
    if (auto hook = std::exchange(OnNameSelected, nullptr)) hook(index);
}

void GameManager::GetRestaurantName() { ShowNameBoard(world().prefs().GetInt(StringConstants::RESTAURANT_NAME, 0)); }

// Does not wait for the screen: the task is started and let go, and its exceptions are caught
// inside it.
void GameManager::ManageConsents() { OpenConsentManagement().Forget(); }

Engine::Task<void> GameManager::OpenConsentManagement() {
    auto consent = ::Core::GetService<Lumora::Privacy::ConsentService>();
    if (!consent) co_return;
    try {
        // The result is the consent service's business, a failure not the player's.
        co_await consent->OpenConsentManagementAsync();
    } catch (...) {
    }
}

void GameManager::SetTimeScaleToOne() { world().time().SetTimeScale(1.0f); }

void GameManager::SaveNow() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr) {
        Engine::Log::Error("GameManager: no save manager, nothing saved", name());
        return;
    }
    // The closing time is recorded first so that the save that follows can include it.
    save->SaveAppCloseTime();
    save->SaveData();
}

// The flag is ignored, so a call with false saves as well.
void GameManager::OnApplicationPause(bool) {
    if (gameManager == this) SaveNow();
}

void GameManager::OnApplicationQuit() {
    if (gameManager == this) SaveNow();
}

}  // namespace Game
