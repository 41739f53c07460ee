/*
 * Follows a bought load of packaging material from purchase to touchdown and checks when it is
 * shown, stored as in flight and credited to the stock. The tests move time in steps that end just
 * before or just after a stage of the trip, so they depend on the drone's timings. A trip takes
 * about 6.3 s from the purchase, and until then the load exists only as the drone's supplies and
 * the in-flight preference.
 */
#include "tests/game/packaging/StorageWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using Testing::StorageWorld;

TEST(PackagingDroneTest, ALoadOfSixtyShowsFortyUnderTheDroneAndIsCreditedWhenItTouchesDown) {
    StorageWorld s;
    s.Launch();
    PackagingDrone& drone = s.Drone();
    // The position is noted before the purchase because the container sinks while loaded and must
    // return here after the drop.
    const Engine::Vector3 containerStart = drone.container->localPosition();
    s.storage->PurchaseSupply(60);
    EXPECT_FALSE(s.storage->areaInteractableButton->interactable());
    EXPECT_FALSE(s.storage->unlimitedSupplyCanvas->activeSelf());
    EXPECT_EQ(s.prefs().GetInt(StorageRoomManager::StorageDataInFlightKey), 60);

    s.world->Advance(2.2f);
    EXPECT_EQ(drone.packagingMaterials.size(), 40u);
    // The container sinks by one PieceDrop for each piece shown, so 40 steps for this load and not
    // 60.
    EXPECT_NEAR(drone.container->localPosition().y, containerStart.y - 40 * PackagingDrone::PieceDrop, 1e-4f);
    for (const auto& piece : drone.packagingMaterials) EXPECT_EQ(piece->transform().parent(), drone.container.Get());

    // 2 s out, 0.5 s wait, 3 s flight, 0.8 s down: nothing before 6.3 s.
    s.world->Advance(6.25f - 2.2f);
    // At 6.25 s the stock is still the first-run 20.
    EXPECT_EQ(s.Stock(), 20);
    EXPECT_EQ(s.Pile(), 20u);
    s.world->Advance(0.1f);
    // At 6.35 s the whole load is credited, 20 + 60 = 80, although the pile shows no more than 40.
    EXPECT_EQ(s.Stock(), 80);
    EXPECT_EQ(s.Pile(), 40u);
    EXPECT_EQ(s.storage->countText->text(), "80");
    EXPECT_TRUE(drone.dustEffect->isPlaying());
    EXPECT_TRUE(drone.packagingMaterials.empty());
    EXPECT_EQ(drone.supplies, 0);
    EXPECT_EQ(drone.container->localPosition(), containerStart);
    EXPECT_TRUE(s.storage->areaInteractableButton->interactable());
    EXPECT_TRUE(s.storage->unlimitedSupplyCanvas->activeSelf());
    // The key must go once the load is credited, or the next start would credit it again.
    EXPECT_FALSE(s.prefs().HasKey(StorageRoomManager::StorageDataInFlightKey));
    EXPECT_EQ(s.StoredText(), Engine::Json::ToJson(s.storage->storageRoomData));
    EXPECT_NEAR(drone.transform().position().y, drone.supplyDropPos->position().y, 1e-4f);
}

TEST(PackagingDroneTest, ALoadBoughtDuringAFlightRidesAlong) {
    StorageWorld s;
    s.Launch();
    s.storage->PurchaseSupply(30);
    s.world->Advance(3.0f);
    s.storage->PurchaseSupply(20);
    EXPECT_EQ(s.Drone().supplies, 50);
    EXPECT_EQ(s.Drone().packagingMaterials.size(), 40u);
    EXPECT_EQ(s.prefs().GetInt(StorageRoomManager::StorageDataInFlightKey), 50);
    // This makes 6.35 s since the first purchase. The second one doesn't restart the trip, and
    // both loads land together: 20 + 30 + 20 = 70.
    s.world->Advance(3.35f);
    EXPECT_EQ(s.Stock(), 70);
    // No second trip.
    s.world->Advance(10.0f);
    EXPECT_EQ(s.Stock(), 70);
}

TEST(PackagingDroneTest, ALoadStillInTheAirWhenTheGameClosesIsCreditedAtTheNextStart) {
    std::string stored, inFlight;
    {
        StorageWorld s;
        s.Launch();
        s.storage->PurchaseSupply(30);
        s.world->Advance(3.0f);
        EXPECT_EQ(s.Stock(), 20);
        stored = s.prefs().GetString(StorageRoomManager::StorageDataKey);
        inFlight = std::to_string(s.prefs().GetInt(StorageRoomManager::StorageDataInFlightKey));
    }
    StorageWorld next;
    // The first game may have written no record, since nothing was used from its stock. In that
    // case the second world is left without one too and starts from the default 20.
    if (!stored.empty()) next.Store(stored);
    next.prefs().SetInt(StorageRoomManager::StorageDataInFlightKey, std::stoi(inFlight));
    next.Launch();
    // The 30 in flight are credited during the launch itself, 20 + 30 = 50, with no new trip.
    EXPECT_EQ(next.Stock(), 50);
    EXPECT_EQ(next.Pile(), 40u);
    EXPECT_FALSE(next.prefs().HasKey(StorageRoomManager::StorageDataInFlightKey));
    EXPECT_EQ(next.StoredText(), Engine::Json::ToJson(next.storage->storageRoomData));
    EXPECT_EQ(next.Drone().supplies, 0);
}

TEST(PackagingDroneTest, APackerWaitingForMaterialStartsAgainWhenTheLoadIsDropped) {
    StorageWorld s;
    s.Store("{\"currentSupplyinMainStack\":0,\"currentSupplyInWorkerStack\":[1,1,1,1,1,1,1,1,1]}");
    s.Launch();
    // The packer uses up the piece in his container, and the empty stock can't replace it.
    s.Pack(6);
    EXPECT_FALSE(s.CanPack(6));
    s.storage->PurchaseSupply(30);
    s.world->Advance(6.35f);
    // The drop brings 30, and the waiting container takes one at once, which leaves 29.
    EXPECT_EQ(s.Stock(), 29);
    // The refill takes about 3 s from the drop, so the packer isn't ready before this step ends.
    s.world->Advance(3.05f);
    EXPECT_TRUE(s.CanPack(6));
}

}  // namespace
}  // namespace Game
