#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

#include <cstdint>

namespace Game {

class EconomyManager;
class SaveDatasManager;

// The customer upgrade operations, the customer mission checks and the sum
// of the served counters.
class CustomerDataManager : public Engine::Component {
public:
    static inline CustomerDataManager* customerDataManager = nullptr;
    static CustomerDataManager* Instance() { return customerDataManager; }

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<Engine::GameObject> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpgradeCustomerEatingTime();
    double GetEatingTimeUpgradeCostValue() const;
    void CheckForEarningUpgradeMissions();
    void CheckForEatingTimeUpgradeMissions();
    void CheckForReachCustomersMissions();
    void CheckForServeCustomerMissions();
    void CheckServeVipCustomersMissions();
    std::int32_t GetTotalCountOfCustomersServed() const;
    void PlayUpgradeEffect();

private:
    // wired when game-boot lands: the IMissions lists, each advanced by 1 on a copy.
    void UpdateMissionProgress(const char* missions);
};

}  // namespace Game
