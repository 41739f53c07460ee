#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <vector>

namespace Game {

class EconomyManager;
class SaveDatasManager;

// The customer upgrade operations, the customer mission checks and the sum
// of the served counters.
class CustomerDataManager : public Engine::Component {
public:
    static inline CustomerDataManager* customerDataManager = nullptr;
    static CustomerDataManager* Instance() { return customerDataManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<Engine::GameObject> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;
    MissionList customerEarningUpgradeMissions;
    MissionList customerEatingTimeUpgradeMissions;
    MissionList reachCustomersMissions;
    MissionList serveCustomersMissions;
    MissionList serveVIPCustomersMissions;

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
    // Plays the shared upgrade effect where `at` stands (position, rotation, scale).
    static void PlayEffectAt(const Engine::Ref<Engine::ParticleSystem>& effect, const Engine::Ref<Engine::GameObject>& at);
    // Each mission of a copy of the list advances by 1; a completing mission
    // leaves the list itself.
    static void UpdateMissionProgress(const MissionList& missions);
};

}  // namespace Game
