// The runner's autoplay on the real restaurant: what it presses, and what not.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "tests/game/kitchen/KitchenWorld.h"

namespace Game {
namespace {

struct AutoplayWorld {
    AutoplayWorld() : autoplay(true) {
        App::RestaurantAutoplay::AddActions(autoplay);
        k.Load();
        orders = &k.world->CreateGameObject("Orders").AddComponent<Testing::OrdersDouble>();
        orders->ServeAs(k.Machine(FoodType::Burger));
        k.Start();
    }
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            autoplay.BeforeFrame(*k.world);
            k.world->StepFrame();
        }
    }

    Testing::KitchenWorld k;
    App::AutoPlayer autoplay;
    Testing::OrdersDouble* orders = nullptr;
};

TEST(Autoplay, PressesAProduceButtonOnlyWhileItsMachineShowsDemand) {
    AutoplayWorld a;
    FoodProductionMachine& burger = a.k.Machine(FoodType::Burger);
    a.Play(5.0f);
    EXPECT_FALSE(burger.producingFood) << "an idle machine without demand is left alone";
    EXPECT_FALSE(burger.ordersCanvas->activeSelf());

    a.orders->dining = 2;
    a.Play(3.0f);  // the badge refreshes within 1.5 s, the autoplay acts within 1 s
    EXPECT_TRUE(burger.ordersCanvas->activeSelf());
    EXPECT_TRUE(burger.producingFood || !burger.producedFoods.empty()) << "the autoplay pressed it";
}

TEST(Autoplay, AnEmptyPackagingPileIsRefilledWithTheFirstOfferItCanAfford) {
    AutoplayWorld a;
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    a.Play(2.0f);
    a.k.wallet->IncreaseCash(100000.0);
    const double cash = a.k.wallet->CashCount();
    storage->storageRoomData.currentSupplyinMainStack = 0;
    storage->UpdateSupplyGroundUi();
    ASSERT_TRUE(storage->exclamationMark->activeInHierarchy());
    a.Play(3.0f);
    EXPECT_LT(a.k.wallet->CashCount(), cash) << "an offer was bought";
    EXPECT_FALSE(StorageRoomUiManager::Instance->canvasGroupDoFader->gameObject().activeInHierarchy() &&
                 StorageRoomUiManager::Instance->closeButton->gameObject().activeInHierarchy())
        << "the panel is closed again";
}

}  // namespace
}  // namespace Game
