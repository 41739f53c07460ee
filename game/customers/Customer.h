#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITapHandler.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/Order.h"
#include "game/customers/CopiedEmptySubscription.h"
#include "game/customers/OrderType.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Game {

class CustomerEatFoodAnimationsManager;
class CustomerMover;
class CustomerOrderUIManager;
class Family;
class Food;
class Seat;

// What a walk-in customer wants and has received: its order (shared with the
// dining list), the drinks it carries, the times it is rated on and its VIP
// state. Its companion CustomerMover walks it. A VIP has no order: every use
// of the order accepts an empty one.
class Customer : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr float DrinkDelayRealSeconds = 1.0f;
    static constexpr float DrinkJumpPower = 0.5f;
    static constexpr float DrinkJumpSeconds = 0.15f;
    static constexpr float DrinkTurnSeconds = 0.5f;
    static constexpr float CrossFadeSeconds = 0.15f;
    static inline const Engine::Vector3 DrinkHandPosition{-0.05f, 0.06f, -0.14f};
    static inline const Engine::Vector3 DrinkHandEuler{0.0f, -20.0f, -85.0f};
    // Pool kinds of the drinks.
    static constexpr int SodaPool = 8;
    static constexpr int CoffeePool = 9;
    static constexpr int MilkshakePool = 10;

    static constexpr float SeatedPauseSeconds = 1.0f;
    static constexpr float FoodJumpPower = 0.4f;
    static constexpr float FoodJumpSeconds = 0.5f;
    static constexpr float FoodTurnSeconds = 0.4f;
    static constexpr float FoodOnSpotDistance = 0.065f;
    // The VIP offer's acceptance time: a seated VIP's patience per item.
    static constexpr float VipAcceptSeconds = VipCustomerRvPopup::vipAcceptTime;

    Engine::Ref<Seat> seat;
    Engine::Ref<CustomerEatFoodAnimationsManager> customerEatFoodAnimationsManager;
    Engine::Ref<CustomerOrderUIManager> customerOrderUIManager;
    std::shared_ptr<Order> thisCustomersFoodOrder;
    Engine::RecycledVector<Engine::Ref<Food>> foodInStack;
    bool eating = false;
    Engine::Ref<CustomerMover> customerMover;
    double foodCost = 0.0;
    bool vipCustomer = false;
    std::int32_t vipFoodAteCount = 0;
    std::int32_t vipFoodRequiredCount = 3;
    std::int32_t foodItemsCount = 0;
    bool fullyServed = false;
    std::function<void()> AfterEatingFoodFTUE;
    std::function<void()> AfterOrderingFoodFTUE;
    std::function<void()> AfterTappingVipFTUE;
    Engine::Ref<Engine::GameObject> orderUI;
    Engine::Ref<Engine::GameObject> emojiUI;
    float elapsedSittingTime = 0.0f;
    float totalTimeforSeverAllFood = 0.0f;
    float timeTakenToSeverAllFood = 0.0f;
    bool canDoTimerCheck = false;
    bool isFTUECustomer = false;
    bool isBusRvCustomers = true;
    Engine::Ref<Engine::GameObject> vipEffect;
    static inline Engine::Event<Customer&> AfterSeated;
    static inline Engine::Event<Customer&> AfterOrderAccepted;
    static inline Engine::Event<Customer&> OnCustomerLeave;
    Engine::Ref<Family> myFamily;
    // The hand point of the customer's table, where a food-and-drink customer holds its drink.
    Engine::Ref<Engine::GameObject> hand;
    OrderType orderType = OrderType::OnlyFood;
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> stackPoints;
    float waitingTimeForDrinkMachineSlot = 180.0f;
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> myDrinks;
    bool IsOrderAccepted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTap() override { CheckCanClickOnVip(); }

    void PlaceOrder();
    void AfterSittingOnSeat();
    void StartConsumingFood();
    void DoneEatingFood();
    void GrabFoodFromConveyorBeltToStack(Engine::GameObject* food);
    void CustomerFullyServed();
    void VipClicked();
    void GrabFoodFromDrinkMachine(Engine::GameObject* drink);
    void DrinkCustomerFullyServed();
    void MakeCustomerVip();
    void VipCustomerAccepted();
    void ReleaseDrinkObjectToPool();
    void CalculateTotalTimeForServeAllDrinks();
    void CheckCanClickOnVip();
    void PerformLateUpdate();

    // Whether a line of the order is this drink.
    bool WantsDrink(const Engine::GameObject& drink) const;
    // The items of the order still owed (negative counts skipped).
    std::int32_t ItemsStillOrdered() const;
    // Takes the order out of the dining list (by identity).
    void WithdrawOrder();
    // The customer has started to leave its seat: nothing more is taken.
    bool leavingSeat() const { return leavingSeat_; }

private:
    // The drink's Food: its type and its cost to make.
    FoodType DrinkType(const Engine::GameObject& drink) const;
    double DrinkCost(const Engine::GameObject& drink) const;
    void RemoveFromSpawner();
    void HandleWaitTime();
    void GrabFoodFromStackAndEat();
    void MoveFoodToSpot(Engine::GameObject& food, Engine::Transform& spot, Engine::Callback landed);
    Engine::Routine StartDrinking();
    Engine::Routine EatFoodAfterFewSeconds(Engine::Ref<Food> food, FoodType type);
    Engine::Routine MakeCustomerLeaveAsNotReceivedFood();

    CopiedEmptySubscription lateUpdate_;
    bool leavingSeat_ = false;
    bool servedAtSeat_ = false;
};

}  // namespace Game
