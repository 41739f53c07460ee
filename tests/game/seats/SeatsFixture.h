#pragma once
// The real restaurant scene with a finished onboarding and the first seats
// unlocked, and helpers that seat a customer and hand it items through its
// seat's detector the way the carousel does: an item rides into the volume.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFoodGrabCollider.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/Seat.h"
#include "game/customers/SeatsManager.h"
#include "game/kitchen/Food.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {

class SeatsFixture : public ::testing::Test {
protected:
    explicit SeatsFixture(int seatsToUnlock = 1, std::int32_t cleaners = 0) {
        // A returning player whose seats and staff are the story's own.
        auto state = TestSupport::FirstMachineSave();
        state.cleanerWorkerDatas.numberOfCleanersHired = cleaners;
        world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        // The stories here are the seats' own: no families drive in.
        if (CustomerCarSpawner* cars = CustomerCarSpawner::Instance()) world->Destroy(cars->gameObject());
        seats = SeatsManager::Instance();
        for (int i = 0; i < seatsToUnlock; ++i) seats->UnlockNextSeat();
        world->StepFrame();
        earning = ValuesCalculator::CalculateEarningWithPercentage(save().allSaveDatas.customerEarningDatas.earningDatas, false, false);
    }

    SaveDatasManager& save() const { return *SaveDatasManager::Instance(); }
    double Cash() const { return EconomyManager::Instance()->CashCount(); }

    // Steps frames until `done` holds or `seconds` have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world->StepFrame();
        }
        return done();
    }

    Customer& NewCustomer(bool vip = false) {
        Customer& customer = *CustomerSpawner::Instance()->SpawnSingleCustomer();
        if (vip) customer.MakeCustomerVip();
        world->StepFrame();
        customer.customerMover->FreeCurrentSlot();
        return customer;
    }

    // A customer with this order, walked to the first free seat and stepped
    // until its seated wait has started.
    Customer& Seated(std::vector<FoodOrder> lines, bool vip = false) {
        Customer& customer = NewCustomer(vip);
        if (!vip) {
            customer.orderType = OrderType::OnlyFood;
            customer.thisCustomersFoodOrder = std::make_shared<Order>(Order{"test", std::move(lines)});
            OrdersManger::Instance()->diningOrders.push_back(customer.thisCustomersFoodOrder);
        }
        EXPECT_TRUE(customer.customerMover->GetSeatAndMoveToSeat());
        EXPECT_TRUE(StepUntil([&] { return customer.canDoTimerCheck; }, 60.0f)) << "the customer never sat down";
        return customer;
    }

    static std::string TagOf(FoodType type) { return Seat::GetFoodTagWithFoodType(type).value_or("None"); }

    // A carousel item, parked away from every detector.
    Engine::GameObject& Item(FoodType type, double cost = 10.0) {
        Engine::GameObject& item = world->CreateGameObject("Item" + std::to_string(++made));
        item.SetTag(TagOf(type));
        Food& food = item.AddComponent<Food>();
        food.foodType = type;
        food.costToMakeThisFood = cost;
        item.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.3f, 0.3f, 0.3f});
        item.transform().SetPosition({0.0f, -50.0f, 0.0f});
        return item;
    }

    // Rides the item into the seat's volume (out and back in again when it is there).
    void Offer(Engine::GameObject& item, Seat& seat) {
        item.transform().SetPosition({0.0f, -50.0f, 0.0f});
        world->StepFrame();
        item.transform().SetPosition(seat.customerFoodGrabCollider->transform().position());
        world->StepFrame();
    }

    bool Taken(const Engine::GameObject& item, const Customer& customer) const {
        return !item.GetComponent<Engine::BoxCollider>()->enabled() && item.transform().IsChildOf(customer.transform());
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SeatsManager* seats = nullptr;
    float earning = 0.0f;
    int made = 0;
};

}  // namespace Game::Testing
