#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace Game {

class Customer;

// The offer scheduler, one per scene: once started it shows a main offer,
// the investor and a cycle of side buttons on scaled time, keeps the
// registry of running boosts and opens and closes every offer popup.
class RvManager : public Engine::Component {
public:
    static inline RvManager* rvManager = nullptr;
    static RvManager* Instance() { return rvManager; }

    static constexpr float FirstMainDelay = 480.0f;
    static constexpr float FirstInvestorDelay = 300.0f;
    static constexpr float TutorialRetrySeconds = 5.0f;
    static constexpr float SideShownSeconds = 15.0f;
    static constexpr float SideHiddenSeconds = 60.0f;

    // Side offer buttons in scene order: 1 to 3 are the boosts the registry
    // blocks; 0 and above 3 are never registered.
    std::vector<Engine::Ref<Engine::GameObject>> sideRvs;

    bool rvStarted = false;
    std::vector<std::int32_t> activeSideRVsIndexes;

    Engine::Ref<Engine::GameObject> addSeatRVPopUp;
    Engine::Ref<Engine::GameObject> mysteriousInvestorRvPopup;
    Engine::Ref<Engine::GameObject> addParkingSlotRvPopUp;
    Engine::Ref<Engine::GameObject> unlimitedPackagingSupplyPopup;
    Engine::Ref<Engine::GameObject> vipCustomerRvPopup;
    Engine::Ref<Engine::GameObject> autoProductionRvPopup;
    Engine::Ref<Engine::GameObject> unlimitedSuppliesPopUp;
    Engine::Ref<Engine::GameObject> TwoxPackagingWorkerSpeedRvPopup;
    Engine::Ref<Engine::GameObject> TwoxOrderMachineSpeedRvPopup;

    float mainRvPopDelay = 300.0f;
    float currentMainRvDelay = 0.0f;
    float mysteriousPopDelay = 240.0f;
    float currentMysteriousDelay = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    void StartRVs();

    // "2xProduction", "2xEarning", "NoMachineBreaking" (side buttons 1 to 3);
    // other names do nothing.
    void AddActiveIndex(std::string_view name);
    void RemoveActiveIndex(std::string_view name);

    // 0 the investor, 1 auto-production, any other unlimited supplies.
    void OpenPopRv(std::int32_t number);

    void OpenMysteriousInvestorPopup();
    void OpenAutoProductionRvPopup(std::int32_t index);
    void OpenUnlimitedSupplyRvPopup(std::int32_t index);
    void CloseUnlimitedSupplyRvPopup(std::int32_t index);
    void OpenVipCustomerRvPopup(Customer& customer);
    void OpenAddSeatRVPopUp();
    void OpenAddParkingSlotRvPopup();
    void OpenTwoxPackagingWorkerSpeedRvPopup(bool show);
    void OpenTwoXOrderMachineSpeedRvPopup(bool show);
    void CloseAllRVButtons();

    // The side buttons a turn may draw from: not registered, offerable, index 3 only
    // after the mechanic tutorial.
    // Refilled at each call (the list is kept, so a draw allocates nothing).
    const std::vector<std::int32_t>& EligibleSideIndices() const;

private:
    mutable std::vector<std::int32_t> eligible_;
    Engine::Routine MainOfferRoutine();
    Engine::Routine InvestorRoutine();
    Engine::Routine SideButtonRoutine();
    void HideSideButtons();
    static bool ShowingPopup(const Engine::Ref<Engine::GameObject>& popup);
    static void SetPopup(const Engine::Ref<Engine::GameObject>& popup, bool show);
    void CloseAllPanels();
};

}  // namespace Game
