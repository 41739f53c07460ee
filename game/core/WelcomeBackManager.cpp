/*
 * Works out what the machines earned while the game was closed and pays it out once. The close
 * time kept in Awake feeds a delayed check from Start, which opens the panel if the absence was
 * long enough. Opening it fixes rewardCashAmount and clears claimed_; each of the three claims
 * then pays a multiple of that amount and ends in Paid, which sets claimed_ again and closes the
 * panel.
 */
#include "game/core/WelcomeBackManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Convert.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineWaits.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/kitchen/FoodProductionMachine.h"

namespace Game {

void WelcomeBackManager::Awake() {
    if (welcomeBackManager == nullptr) welcomeBackManager = this;
    // Read now: a pause or resume before the check rewrites it.
    closeTime_ = world().prefs().GetString(SaveDatasManager::AppCloseTimeKey);
}

void WelcomeBackManager::Start() {
    // An instance that found another one registered never starts the check, so one scene cannot
    // offer the reward twice this way.
    if (welcomeBackManager == this) StartRoutine(CheckAtStart());
}

void WelcomeBackManager::OnDestroy() {
    if (welcomeBackManager == this) welcomeBackManager = nullptr;
}

Engine::Routine WelcomeBackManager::CheckAtStart() {
    co_await Engine::Seconds(StartDelay);
    // A missing preference reads as 0, so players who have not finished the tutorial get no offer
    // in this session.
    if (world().prefs().GetInt(FTUEManager::AllFTUEDone, 0) != 1) co_return;
    while (FTUEManager::StepShown()) co_await Engine::Seconds(TutorialPollSeconds);
    CheckIfNeedToShowWelcomeBackScreen();
}

// Uses the clock at the moment of the call, so the check and UpdateUIs each take their own reading
// from the same closeTime_.
double WelcomeBackManager::TimeDifference() const {
    if (closeTime_.empty()) return 0.0;
    Engine::DateTime closed;
    if (!Engine::TextFormat::TryParseDateTime(closeTime_, closed)) {
        Engine::Log::Warning("Close time \"" + closeTime_ + "\" does not read; no offline time", name());
        return 0.0;
    }
    const double seconds = (world().clock().Now() - closed).TotalSeconds();
    // The negated test also catches NaN. A clock set back gives 0, and three hours away (10800 s)
    // is cut to 7200.
    if (!(seconds > 0.0)) return 0.0;
    return seconds > MaxOfflineSeconds ? MaxOfflineSeconds : seconds;
}

void WelcomeBackManager::CheckIfNeedToShowWelcomeBackScreen() {
    const double away = TimeDifference();
    Engine::Log::Info("Offline for " + std::to_string(away) + " s", name());
    if (away >= MinOfflineSeconds) OpenOrCloseWelcomeBackPanel(true);
}

// Each opening recomputes the reward and makes it claimable again through UpdateUIs; closing
// leaves both as they are.
void WelcomeBackManager::OpenOrCloseWelcomeBackPanel(bool open) {
    CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    if (fader != nullptr) fader->gameObject().SetActive(true);
    if (!open) {
        if (fader != nullptr) fader->FadeOutGroup();
        return;
    }
    if (fader != nullptr) fader->FadeInGroup();
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->handAnimTarget) ftue->handAnimTarget->gameObject().SetActive(false);
    // Must come before the log line, which prints the rewardCashAmount set here.
    UpdateUIs();
    Engine::Log::Info("Welcome back: " + std::to_string(rewardCashAmount) + " cash offered", name());
}

bool WelcomeBackManager::PanelOpen() const {
    const CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    // claimed_ starts true and Paid sets it, so this is false before the first opening and as soon
    // as a claim is paid, even if the group is still active.
    return !claimed_ && fader != nullptr && fader->gameObject().activeInHierarchy();
}

void WelcomeBackManager::UpdateUIs() {
    const float away = static_cast<float>(TimeDifference());
    if (Engine::Text* text = timerText.Get()) text->SetText("You were offline for : " + FormatTime(away));
    // The time is already capped, so the bar stays within 0 and 1: 3600 s fills half.
    if (Engine::Image* bar = fillBar.Get()) bar->SetFillAmount(away / static_cast<float>(MaxOfflineSeconds));
    // The calculated reward may reach 1e18 but the field holds 32 bits, so it saturates. The
    // claims pay from this stored figure, which keeps them in step with the texts below.
    rewardCashAmount = Engine::TextFormat::SaturatingToInt32(CalculateRewardAmount(away, OfflineRewardDivisor));
    claimed_ = false;
    const double reward = rewardCashAmount;
    if (Engine::Text* text = youEarnedText.Get())
        text->SetText("You earned <size=110%>" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    if (Engine::Text* text = claim3xText.Get()) text->SetText(ValuesCalculator::GetFormattedEconomyValue(3.0 * reward, true));
    if (Engine::Text* text = claim5xText.Get()) text->SetText(ValuesCalculator::GetFormattedEconomyValue(5.0 * reward, true));
    const EconomyManager* wallet = EconomyManager::Instance();
    // Set once per opening; Claim3XButtonClicked checks the gems again when pressed.
    if (Engine::Button* button = gemsButton.Get()) button->SetInteractable(wallet != nullptr && wallet->GemsCount() >= gemsCost);
}

// With base time 10, decrease 1 and level 4, a cycle takes 6 s; 600 s gives 100 cycles, and at 50
// per cycle that is 5000, or 50 after a divisor of 100. Part cycles count too.
double WelcomeBackManager::CalculateRewardAmount(float seconds, float divisor) {
    double sum = 0.0;
    for (const Engine::Ref<FoodProductionMachine>& ref : productionMachines) {
        FoodProductionMachine* machine = ref.Get();
        if (machine == nullptr || !machine->gameObject().activeInHierarchy()) continue;
        const FoodMachineDatasSO* data = machine->GetThisMachineData();
        if (data == nullptr) continue;
        const UpgradeDatas& speed = data->speedUpgradeDatas;
        const float productionTime = static_cast<float>(speed.baseValue) -
                                     static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
        // The negated comparison rejects NaN along with zero and negative times. skippedMachines_
        // limits the warning to once per machine, since this can run repeatedly.
        if (!(productionTime > 0.0f) || !std::isfinite(productionTime)) {
            // A machine that takes no time would earn without bound.
            if (skippedMachines_.insert(machine).second)
                Engine::Log::Warning("Machine " + machine->name() + " has no production time (" +
                                         std::to_string(productionTime) + "); left out of offline earnings",
                                     name());
            continue;
        }
        const float cycles = seconds / productionTime;
        sum += machine->GetRewardAmount() * static_cast<double>(cycles);
    }
    const double reward = sum / static_cast<double>(divisor);
    // No earning machines, or a NaN result, still pays the minimum; infinity falls to the maximum
    // below.
    if (!(reward >= MinReward)) return MinReward;
    return reward > MaxReward ? MaxReward : reward;
}

// Only logs the figure; the offered reward stays unchanged.
void WelcomeBackManager::GetRewardAmount(float seconds, float divisor) {
    Engine::Log::Info(std::to_string(CalculateRewardAmount(seconds, divisor)), name());
}

std::string WelcomeBackManager::FormatTime(float seconds) {
    const std::int64_t total = seconds > 0.0f ? Engine::TextFormat::SaturatingToInt64(seconds) : 0;
    const std::string h = std::to_string(total / 3600);
    const std::string m = std::to_string(total % 3600 / 60);
    const std::string s = std::to_string(total % 60);
    const bool hours = total / 3600 > 0;
    const bool minutes = total % 3600 / 60 > 0;
    const bool secs = total % 60 > 0;
    // Hours with seconds need all three parts, so 3605 gives "1 h 0 m 5 s"; zero gives "0 h 0 m 0
    // s". The later tests rely on this: 3660 gives "1 h 1 m" and 7200 gives "2 h".
    if ((hours && secs) || (!hours && !minutes && !secs)) return h + " h " + m + " m " + s + " s";
    if (hours && minutes) return h + " h " + m + " m";
    if (minutes && secs) return m + " m " + s + " s";
    if (hours) return h + " h";
    if (minutes) return m + " m";
    return s + " s";
}

void WelcomeBackManager::PlayUIParticleEffect(double cash) {
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    const Engine::Transform* at = effectPos.Get();
    if (effects == nullptr || at == nullptr) return;
    effects->PlayCashEffect(at->position());
    effects->ShowRewardCountText(cash, 0, 0, at->position());
}

// Does not credit anything: callers add the cash to the wallet first and pass the amount for the
// log and the effect.
void WelcomeBackManager::Paid(double cash) {
    claimed_ = true;
    Engine::Log::Info("Welcome back: " + std::to_string(Engine::TextFormat::SaturatingToInt64(cash)) + " cash claimed", name());
    OpenOrCloseWelcomeBackPanel(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::cashSound);
    PlayUIParticleEffect(cash);
}

void WelcomeBackManager::Claim1xButtonClicked() {
    EconomyManager* wallet = EconomyManager::Instance();
    // Without a wallet the claim stays open, so the button can be pressed again.
    if (claimed_ || wallet == nullptr) return;
    const double cash = rewardCashAmount;
    wallet->IncreaseCash(cash);
    Paid(cash);
}

// Pays three times the reward, despite the name, and only once the video is reported as watched.
void WelcomeBackManager::Claim2XButtonClicked() {
    if (claimed_) return;
    // The answer may arrive after this component is gone, so it holds a Ref and tests it instead
    // of using a raw this.
    Engine::Ref<WelcomeBackManager> self(this);
    auto answer = [self](bool watched) {
        WelcomeBackManager* manager = self.Get();
        // Checked again because a plain or gem claim may have been paid while the video ran.
        if (manager == nullptr || manager->claimed_) return;
        // An unwatched video leaves claimed_ false, so the other claims still work.
        if (!watched) {
            if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
                const CanvasGroupDoFader* panel = manager->canvasGroupDoFader.Get();
                popup->ShowRVNotAvailablePopUp(panel != nullptr ? panel->transform().position() : Engine::Vector3{});
            }
            return;
        }
        EconomyManager* wallet = EconomyManager::Instance();
        if (wallet == nullptr) return;
        // Multiplying as double keeps large rewards from overflowing: three times 1000000000 does
        // not fit in 32 bits.
        const double cash = 3.0 * manager->rewardCashAmount;
        wallet->IncreaseCash(cash);
        GameAnalyticsController::NewDesignEvent(manager->world(), "rv:offline_earning_3x");
        manager->Paid(cash);
    };
    AdsManager::RequestRewardAd(answer);
}

// Pays five times the reward for gemsCost gems. All conditions are tested before the gems are
// taken, so a refused press costs nothing.
void WelcomeBackManager::Claim3XButtonClicked() {
    EconomyManager* wallet = EconomyManager::Instance();
    if (claimed_ || wallet == nullptr || wallet->GemsCount() < gemsCost) return;
    wallet->ReduceGems(gemsCost);
    const double cash = 5.0 * rewardCashAmount;
    wallet->IncreaseCash(cash);
    GameAnalyticsController::NewDesignEvent(world(), "gems:offline_earning_5x");
    Paid(cash);
}

}  // namespace Game
