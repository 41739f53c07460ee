/*
 * Runs one order at a kiosk from start to payment. ActiveProgressBar() starts the picture cycle
 * and a ring fill of the manager's processing time; when that time is up,
 * RewardCashAfterFoodOrder() counts the order, pays the earning and puts the resting picture back.
 * Taps follow a separate path that bounces the kiosk and opens its panel.
 */
#include "game/customers/OrderAndPayMachine.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

OrderAndPayMachineManager* OrderAndPayMachine::Manager() const { return OrderAndPayMachineManager::Instance(); }

float OrderAndPayMachine::ActiveProgressBar() {
    OrderAndPayMachineManager* manager = Manager();
    const float d = manager != nullptr ? manager->ProcessingTime() : OrderAndPayMachineManager::OnboardingProcessSeconds;
    StopRoutine(screenRoutine_);
    screenRoutine_ = StartRoutine(ChangeScreenImageOnebyOne());
    machineProcessTime = d;
    if (orderFoodLoadingBarCanvas) orderFoodLoadingBarCanvas->SetActive(true);
    // Both ways of finishing are stopped before a new one starts; a leftover one would pay for the
    // earlier order during this one.
    fillTween_.Kill();
    fillTimer_.Cancel();
    if (circularFill) {
        circularFill->SetFillAmount(0.0f);
        CustomerHooks::KillTweens(world(), *circularFill);
        fillTween_ = Engine::Tweens::DOFillAmount(*circularFill, 1.0f, d);
        fillTween_.OnComplete([this] { RewardCashAfterFoodOrder(); });
    } else {
        // Without a ring image a timer of the same length takes over, so the order still completes
        // and pays.
        fillTimer_ = Invoke(d, [this] { RewardCashAfterFoodOrder(); });
    }
    return d;
}

void OrderAndPayMachine::RewardCashAfterFoodOrder() {
    OrderAndPayMachineManager* manager = Manager();
    const bool onboardingDone = world().prefs().GetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey) != 0;
    // The order goes uncounted only when a tutorial step is shown after onboarding is done; steps
    // during onboarding do count. The cash below is paid either way.
    if (manager != nullptr && !(FTUEManager::StepShown() && onboardingDone)) manager->IncreaseAndSaveCustomerOrderedCount();
    if (orderFoodLoadingBarCanvas) orderFoodLoadingBarCanvas->SetActive(false);

    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save != nullptr) {
        const float amount = ValuesCalculator::CalculateEarningWithPercentage(save->allSaveDatas.orderMachineDatas.earningDatas, false, false);
        if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(amount);
        CustomerHooks::ShowFloatingText("RewardCountText", transform().position() + Engine::Vector3{0.0f, RewardTextHeight, 0.0f},
                                   "+$" + ValuesCalculator::GetFormattedEconomyValue(amount, true));
    }
    ResetScreen();
}

void OrderAndPayMachine::ResetScreen() {
    if (screenRoutine_.IsRunning()) StopRoutine(screenRoutine_);
    screenRoutine_ = {};
    OrderAndPayMachineManager* manager = Manager();
    if (screenImage && manager != nullptr) screenImage->SetSprite(manager->orderHereSprite);
}

// The foods are read once at the start, so a food unlocked meanwhile appears only when the routine
// is next started.
Engine::Routine OrderAndPayMachine::ChangeScreenImageOnebyOne() {
    OrderAndPayMachineManager* manager = Manager();
    if (manager == nullptr || !screenImage) co_return;
    Engine::RecycledVector<std::int32_t> indexes = manager->AvailableFoodMachineIndexes();
    // During the tutorial nothing may be on offer yet, so the first food's picture stands in.
    if (indexes.empty() && FTUEManager::InFTUE()) indexes.push_back(0);
    std::size_t i = 0;
    while (true) {
        // Nothing on offer, or no picture for it: the resting picture, and done.
        if (indexes.empty() || indexes[i] < 0 || static_cast<std::size_t>(indexes[i]) >= manager->foodOtionsSprite.size()) {
            screenImage->SetSprite(manager->orderHereSprite);
            co_return;
        }
        screenImage->SetSprite(manager->GetOrderScreenByIndex(indexes[i]));
        co_await Engine::Seconds(ScreenPictureSeconds);
        // Wraps around: three foods show as 0, 1, 2, 0 until the routine is stopped.
        i = (i + 1) % indexes.size();
    }
}

void OrderAndPayMachine::OnTap() {
    if (!CustomerHooks::PointerOverUI() && !FTUEManager::StepShown()) MachineTapped();
    CustomerHooks::PlayLightVibration();
}

void OrderAndPayMachine::MachineTapped() {
    if (!CustomerHooks::CameraCountsTap()) return;
    // A second tap during the bounce would otherwise start from a distorted scale, so the running
    // tween is killed and the scale put back to one first.
    CustomerHooks::KillTweens(world(), transform());
    transform().SetLocalScale(Engine::Vector3::one());
    Engine::Tweens::DOPunchScale(transform(), Engine::Vector3{TapPunch, TapPunch, TapPunch}, TapPunchSeconds, 2, 3.0f)
        .OnComplete([this] { transform().SetLocalScale(Engine::Vector3::one()); });
    CustomerHooks::OpenOrderMachinePanel();
}

}  // namespace Game
