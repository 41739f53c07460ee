#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/random/Random.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/Order.h"
#include "game/customers/IMachineLoads.h"
#include "game/customers/IOrderChannelPanel.h"
#include "game/customers/OrderType.h"
#include "game/kitchen/IFoodOrders.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

class SaveDatasManager;

// Builds every order and keeps the open orders of the three channels. An order
// is shared: the dine-in list and the customer hold the same object, so a
// delivered item lowers the pending demand at once. Orders leave a list by
// identity (the object), never by value: two orders may hold equal lines.
class OrdersManger : public Engine::Component, public IFoodOrders {
public:
    using OrderList = std::vector<std::shared_ptr<Order>>;

    static inline OrdersManger* ordersManger = nullptr;
    static OrdersManger* Instance() { return ordersManger; }

    static constexpr int DeckSize = 10;
    static constexpr float DemandRefreshSeconds = 1.5f;
    static constexpr int MaxRegularItems = 9;
    static constexpr int MaxLinesPerOrder = 3;

    OrderList diningOrders;
    OrderList driveThruOrders;
    OrderList droneOrders;
    std::vector<OrderType> generatedOrders;
    bool isDrinkAvailable = false;
    float elapsedTime = 0.0f;

    Engine::Ref<IMachineLoads> foodProductionManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<IOrderChannelPanel> droneDeliveryOrderUIManager;
    Engine::Ref<IOrderChannelPanel> driveThruOrderUIManger;
    Engine::Ref<Engine::GameObject> orderExcMark;
    Engine::Ref<Engine::GameObject> droneExcMark;
    Engine::Ref<Engine::GameObject> driveThruExcMark;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A dine-in order, appended to the dining list; its kind goes to `orderType`
    // (the customer's field). `forceOrder` is the tutorial customer's flag.
    std::shared_ptr<Order> PLaceCustomerOrder(OrderType& orderType, bool forceOrder);
    // A drive-thru or drone order; not registered in its channel's list.
    std::shared_ptr<Order> PlaceOrder(bool addOrderToList, bool droneVIP, bool droneOrders, std::int32_t droneOrderIndex);

    std::int32_t GetDiningOrdersCount(std::int32_t foodTypeIndex) const;
    std::int32_t GetDriveThruOrdersCount(std::int32_t foodTypeIndex) const;
    std::int32_t GetDroneOrdersCount(std::int32_t foodTypeIndex) const;
    // The machines' view of the same counts.
    std::int32_t GetDroneOrdersCount(FoodType foodType) const override { return GetDroneOrdersCount(static_cast<std::int32_t>(foodType)); }
    std::int32_t GetDriveThruOrdersCount(FoodType foodType) const override {
        return GetDriveThruOrdersCount(static_cast<std::int32_t>(foodType));
    }
    std::int32_t GetDiningOrdersCount(FoodType foodType) const override { return GetDiningOrdersCount(static_cast<std::int32_t>(foodType)); }
    void SetDrinkAvailable(bool available) override;
    // Dine-in first, then drive-thru, then drone; empty when none matches.
    std::shared_ptr<Order> GetAnOrderWithID(const std::string& id) const;
    // Removes exactly this object from the list; false when it is not there.
    static bool RemoveOrder(OrderList& list, const Order* order);

    void ShowOrderHUDExclamationMark();

    // Writes "s:r1:r2" over `id`; r1 and r2 are redrawn while an open order
    // has the same identity.
    void uniqueID(std::string& id);
    std::int32_t GetMaxOrderWithCustomerServedCount() const;
    std::int32_t GetDroneOrderMaxCount(std::int32_t avaiableFoodCount, std::int32_t index) const;
    std::int32_t GetDroneOrderMaxCountForVip(std::int32_t avaiableFoodCount);
    // Throws std::invalid_argument for an empty list.
    FoodType GetRandomFoodType(const std::vector<FoodType>& availableFoodTypes);
    void ClearAndGenerateOrdersProbability(std::int32_t totalOrders);
    void ShuffleList(std::vector<OrderType>& list);

private:
    // Orders made before, kept for their storage: one that only this list
    // still holds is done with, and a new order is made in it, its identity's
    // text and its lines written over their memory.
    static constexpr std::size_t KeptOrders = 64;
    std::vector<std::shared_ptr<Order>> keptOrders_;
    std::shared_ptr<Order> NewOrder();
    // The world's generator, where order building draws everything.
    Engine::Random& OrderRandom();
    // A seed for the deck's own generators, drawn from the world's.
    int DeckSeed();
    const std::vector<FoodType>& AvailableFoodTypes() const;
    const std::vector<FoodType>& AvailableDrinkTypes() const;
    void UpdateAllMachinesOrderUI();
    bool HasOpenOrderWithID(const std::string& id) const;

    std::optional<Engine::Random> idRandom_;
    // Lists reused by every order, so building one allocates no list.
    std::vector<FoodType> candidates_;
    std::vector<FoodType> asked_;
    std::vector<FoodType> sorted_;
    // The order-type log line, written over for each order.
    std::string typeLine_;
};

}  // namespace Game
