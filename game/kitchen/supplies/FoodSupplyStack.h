#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITapHandler.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/kit/UiGlowController.h"
#include "game/core/pools/PoolType.h"
#include "game/core/save/FoodSupplies.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// The raw-supply pile beside one food machine: its count is the machine's
// saved stock, the visible items follow the count with animations, and a
// world button and label sit above it. Trucks fill it, the machine's supply
// worker empties it one item at a time; for 300 s it can run unlimited.
class FoodSupplyStack : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr float UNLIMITED_SUPPLY_MAX_TIME = 300.0f;
    static constexpr std::int32_t MAX_VISUAL_CAPACITY = 40;
    // What an empty stack starts with until the supplies tutorial is done.
    static constexpr std::int32_t FreeStartCount = 3;
    static constexpr float DeliveryJumpPower = 2.0f;
    static constexpr float DeliveryJumpSeconds = 0.2f;
    static constexpr float DeliveryStepSeconds = 0.1f;
    static constexpr float OfferBackSeconds = 5.0f;
    static constexpr std::int32_t TopUpBelow = 5;
    static constexpr std::int32_t TopUpCount = 5;
    static constexpr float TopUpFilledDelay = 1.5f;  // real time
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.8f;
    static constexpr const char* InfiniteText = "\u221E";

    // Shared by all stacks: raised with the stack's index by every check.
    static inline Engine::Event<std::int32_t> OnStackEmpty;
    static inline Engine::Event<std::int32_t> OnGetSupply;
    // This stack: items were placed on the pile.
    Engine::Event<> OnStackFilled;

    // --- scene values ---
    std::vector<Engine::Ref<Engine::Transform>> stackTransformsList;
    std::int32_t foodStackIndex = 0;
    PoolType poolType = PoolType::BurgerSupply;
    Engine::Ref<Engine::GameObject> supplyCountCanvas;
    Engine::Ref<Engine::Button> supplyButton;
    Engine::Ref<Engine::Image> supplyLeftIcon;
    Engine::Ref<Engine::Text> supplyLeftCountText;
    Engine::Ref<Engine::Text> infiniteSuppliesText;
    Engine::Ref<Engine::Transform> rawSupplyInsidetruck;
    Engine::Ref<Engine::GameObject> unlimitedRvCanvas;
    Engine::Ref<Engine::Button> unlimitedRvButton;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::GameObject> timerParent;
    Engine::Ref<Engine::GameObject> exclamationMark;

    // --- state ---
    std::vector<Engine::Ref<Engine::GameObject>> containSupplyList;
    Engine::Ref<UiGlowController> uiGlowController;
    bool isStackFilling = false;
    bool unlimitedSupply = false;

    void Start() override;
    void OnTap() override;

    // The saved count; a negative stored value reads 0.
    std::int32_t Count() const;
    void IncreaseSupplyCount(std::int32_t newCount);
    // Raises OnStackEmpty or OnGetSupply on every call, queries included.
    bool CheckForSupplyLeft();
    void UpdateSupplyLeftCount();
    void UpdateSupplyLeftIcon();
    static std::string AddZeroPrefix(const std::string& text);
    // "mm:ss" of the unlimited-mode countdown.
    static std::string CountdownText(float remaining);
    void GotSupply(std::int32_t supplyCount);
    // The worker's take: count - 1; returns where the item lay.
    Engine::Vector3 GrabSupplyByWorkers();
    void FillAutomaticSupply();
    void ActivateUnlimtedSupply();
    bool IsStackFilling() const { return isStackFilling; }
    void MakeSupplyWorldCanvasInteractable();
    void EnableUnlimitedRvCanvas(bool state);
    void OpenSupplyPanel();
    void CheckForOpenSupplyPanel();
    void OpenRvPopUpUi();
    void StackFilledByTruckSupply() { OnStackFilled.Invoke(); }
    // The alarm is on (count at or below 0 outside unlimited mode).
    bool Alarming() const { return alarming_; }

private:
    FoodSupplies* Record() const;
    Engine::Transform* Slot(std::int32_t index) const;
    Engine::GameObject* TakeItem();
    void ReturnItem(Engine::GameObject& item);
    void StopPulse();
    void ShowAlarmMarks(bool alarm);
    void SpawnSupplyIfStackEmpty();
    Engine::Routine IntitalSpawnRawFoodSupply(std::int32_t count);
    Engine::Routine SupplyStackOneByOne(std::int32_t count);
    Engine::Routine ActivateUnlimitedSupplyForCentrainTime();

    Engine::RoutineHandle countdown_;
    bool alarming_ = false;
    bool warnedNoRecord_ = false;
    bool warnedNegative_ = false;
};

}  // namespace Game
