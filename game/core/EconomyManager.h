#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/save/EconomyDatas.h"

#include <cstdint>
#include <functional>

namespace Game {

class SaveDatasManager;

// The wallet: the only writer of cash, gems and chef's hats. Every change
// raises that currency's event, refreshes its HUD counter and requests a save.
class EconomyManager : public Engine::Component {
public:
    static inline EconomyManager* economyManager = nullptr;
    static EconomyManager* Instance() { return economyManager; }

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::Text> gemsCountText;
    Engine::Ref<Engine::Text> chefsHatCountText;
    // Whether the double-earning boost runs; wired to the game manager's flag.
    std::function<bool()> twoXEarningActive;

    Engine::Event<> OnCashCountChanged;
    Engine::Event<> OnChefsHatChanged;
    Engine::Event<> OnGemsChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Assigning stores the value and raises the currency's event; it neither
    // refreshes the HUD nor requests a save. Reading works from the save
    // manager's load on (before this manager's start-up too); 0 without one.
    // A cash balance that is not finite is refused (logged, no change).
    double CashCount() const;
    void SetCashCount(double value);
    std::int64_t GemsCount() const;
    void SetGemsCount(std::int64_t value);
    std::int64_t ChefsHatCount() const;
    void SetChefsHatCount(std::int64_t value);

    // Doubled while the double-earning boost runs. An amount that is not
    // finite is refused (logged, no change); the balance saturates at the
    // largest finite double (logged) instead of becoming infinite.
    void IncreaseCash(double amount);
    // Clamped at zero before it is stored, so listeners see one final value.
    void ReduceCash(double amount);
    void IncreaseGems(std::int64_t amount);
    void ReduceGems(std::int64_t amount);
    void IncreaseChefsHat(std::int64_t amount);
    void ReduceChefsHat(std::int64_t amount);

    void AddCashFromUIButton(std::int32_t amount) { IncreaseCash(amount); }
    void AddGemsFromUIButton(std::int32_t amount) { IncreaseGems(amount); }
    void AddChefsHatFromUIButton(std::int32_t amount) { IncreaseChefsHat(amount); }

    void UpdateHudCounters();

private:
    // The wallet branch of the live save state; null (and logged) before the
    // start-up or without a save manager.
    EconomyDatas* Wallet(const char* operation) const;
    const EconomyDatas* LoadedWallet() const;
    bool FiniteAmount(double amount, const char* operation) const;
    double Saturated(double balance, const char* operation) const;
    void Changed(Engine::Ref<Engine::Text>& label, double value);

    bool started_ = false;
};

}  // namespace Game
