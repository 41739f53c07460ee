/*
 * Changes the balances inside the live save data, so the wallet has no copy of its own to keep in
 * step. An increase or reduction checks the wallet, computes a bounded result, stores it through
 * the setter, which raises the event, and then refreshes the label and requests a save. Writes
 * need Start to have run and a save manager; reads need only the save manager.
 */
#include "game/core/EconomyManager.h"

#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"

#include <cmath>
#include <limits>
#include <string>

namespace Game {
namespace {

// Gems and hats add in 64 bits; an overflow would wrap to a negative balance.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b tells the
    // direction: the maximum plus 5 stays at the maximum, and an underflow becomes 0.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return sum;
}

std::int64_t ClampedReduce(std::int64_t balance, std::int64_t amount) {
    std::int64_t result = 0;
    // Subtracting a positive amount can only overflow downwards, which ends at 0; a negative
    // amount can only overflow upwards, which ends at the maximum. Without overflow, 3 - 5 = -2
    // also becomes 0.
    if (__builtin_sub_overflow(balance, amount, &result)) return amount > 0 ? 0 : std::numeric_limits<std::int64_t>::max();
    return result < 0 ? 0 : result;
}

}  // namespace

void EconomyManager::Awake() {
    if (economyManager == nullptr) economyManager = this;
}

void EconomyManager::OnDestroy() {
    if (economyManager == this) economyManager = nullptr;
}

void EconomyManager::Start() {
    // A reference that is already set wins over the shared instance.
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    started_ = true;
    if (!saveDatasManager) Engine::Log::Error("EconomyManager found no save manager", name());
    UpdateHudCounters();
}

// The gate for writes. The operation name goes into the log, so the message shows which call came
// too early.
EconomyDatas* EconomyManager::Wallet(const char* operation) const {
    if (!started_ || !saveDatasManager) {
        Engine::Log::Error(std::string("EconomyManager.") + operation + " before the wallet was loaded", name());
        return nullptr;
    }
    return &saveDatasManager->allSaveDatas.economyDatas;
}

// Readable from registration on: the save manager loads the wallet when it
// wakes, so a balance read before the first frame is the loaded one.
const EconomyDatas* EconomyManager::LoadedWallet() const {
    // saveDatasManager may still be empty before Start, hence the fallback to the shared instance.
    // Unlike Wallet, this neither logs nor waits for started_.
    const SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.economyDatas : nullptr;
}

double EconomyManager::CashCount() const {
    const EconomyDatas* wallet = LoadedWallet();
    return wallet != nullptr ? wallet->cash : 0.0;
}

std::int64_t EconomyManager::GemsCount() const {
    const EconomyDatas* wallet = LoadedWallet();
    return wallet != nullptr ? wallet->gems : 0;
}

std::int64_t EconomyManager::ChefsHatCount() const {
    const EconomyDatas* wallet = LoadedWallet();
    return wallet != nullptr ? wallet->chefsHat : 0;
}

void EconomyManager::SetCashCount(double value) {
    if (!std::isfinite(value)) {
        Engine::Log::Error("EconomyManager refused a cash balance of " + std::to_string(value), name());
        return;
    }
    if (EconomyDatas* wallet = Wallet("CashCount")) {
        // Stored before the event, so a listener that reads CashCount gets the new balance.
        wallet->cash = value;
        OnCashCountChanged.Invoke();
    }
}

void EconomyManager::SetGemsCount(std::int64_t value) {
    if (EconomyDatas* wallet = Wallet("GemsCount")) {
        wallet->gems = value;
        OnGemsChanged.Invoke();
    }
}

void EconomyManager::SetChefsHatCount(std::int64_t value) {
    if (EconomyDatas* wallet = Wallet("ChefsHatCount")) {
        wallet->chefsHat = value;
        OnChefsHatChanged.Invoke();
    }
}

namespace {

void ShowOn(Engine::Ref<Engine::Text>& label, double value) {
    if (label) label->SetText(ValuesCalculator::GetFormattedEconomyValue(value, false));
}

}  // namespace

// Runs after the setter, so listeners have already been called when the label changes and the save
// is requested. A missing label skips the display but not the save.
void EconomyManager::Changed(Engine::Ref<Engine::Text>& label, double value) {
    ShowOn(label, value);
    if (saveDatasManager) saveDatasManager->TriggerSaveData();
}

bool EconomyManager::FiniteAmount(double amount, const char* operation) const {
    if (std::isfinite(amount)) return true;
    Engine::Log::Error(std::string("EconomyManager.") + operation + " refused an amount of " + std::to_string(amount),
                       name());
    return false;
}

// A balance never becomes infinite: once saved it would come back as null.
double EconomyManager::Saturated(double balance, const char* operation) const {
    constexpr double top = std::numeric_limits<double>::max();
    if (std::isfinite(balance)) return balance;
    Engine::Log::Warning(std::string("EconomyManager.") + operation + " reached the largest cash balance", name());
    // The sign is kept here; ReduceCash then turns the negative limit into 0.
    return balance > 0 ? top : -top;
}

void EconomyManager::IncreaseCash(double amount) {
    // Checked up front although SetCashCount checks again: the log names the real operation, and a
    // refused call requests no save.
    if (Wallet("IncreaseCash") == nullptr || !FiniteAmount(amount, "IncreaseCash")) return;
    // An empty function would throw when called, so it is tested first. With the boost on, a
    // balance of 50 and an amount of 100 give 250. Doubling a huge finite amount can reach
    // infinity, which Saturated then catches.
    if (twoXEarningActive && twoXEarningActive()) amount *= 2;
    SetCashCount(Saturated(CashCount() + amount, "IncreaseCash"));
    Changed(cashCountText, CashCount());
}

void EconomyManager::ReduceCash(double amount) {
    if (Wallet("ReduceCash") == nullptr || !FiniteAmount(amount, "ReduceCash")) return;
    // Taking 50 from 30 gives -20, stored as 0; callers that must refuse an unaffordable purchase
    // have to compare the balance first.
    const double result = Saturated(CashCount() - amount, "ReduceCash");
    SetCashCount(result < 0 ? 0.0 : result);
    Changed(cashCountText, CashCount());
}

void EconomyManager::IncreaseGems(std::int64_t amount) {
    if (Wallet("IncreaseGems") == nullptr) return;
    SetGemsCount(SaturatingAdd(GemsCount(), amount));
    // The conversion to double serves the label only; the stored count stays a 64-bit integer, so
    // display rounding of very large counts never reaches the save.
    Changed(gemsCountText, static_cast<double>(GemsCount()));
}

void EconomyManager::ReduceGems(std::int64_t amount) {
    if (Wallet("ReduceGems") == nullptr) return;
    SetGemsCount(ClampedReduce(GemsCount(), amount));
    Changed(gemsCountText, static_cast<double>(GemsCount()));
}

void EconomyManager::IncreaseChefsHat(std::int64_t amount) {
    if (Wallet("IncreaseChefsHat") == nullptr) return;
    SetChefsHatCount(SaturatingAdd(ChefsHatCount(), amount));
    Changed(chefsHatCountText, static_cast<double>(ChefsHatCount()));
}

void EconomyManager::ReduceChefsHat(std::int64_t amount) {
    if (Wallet("ReduceChefsHat") == nullptr) return;
    SetChefsHatCount(ClampedReduce(ChefsHatCount(), amount));
    Changed(chefsHatCountText, static_cast<double>(ChefsHatCount()));
}

// Redraws the labels from the loaded balances without events or a save, for use after the setters,
// which leave the labels alone.
void EconomyManager::UpdateHudCounters() {
    ShowOn(cashCountText, CashCount());
    ShowOn(gemsCountText, static_cast<double>(GemsCount()));
    ShowOn(chefsHatCountText, static_cast<double>(ChefsHatCount()));
}

}  // namespace Game
