/*
 * Checks the car park's fee, slot prices, unlocking, upgrades and restoration from a save. Each
 * test launches a CarParkWorld with an edited save, drives the ParkingManager directly, and
 * compares visible objects, camera target, confetti and stored levels. Upgrades and restoration
 * are held to the same visible result for the same level, so a change to one has to be matched in
 * the other. Time matters in several places, because slots open in sequence and camera targets are
 * read after the world has advanced.
 */
#include "game/customers/ParkingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/customers/ParkingMeter.h"
#include "game/customers/ParkingWorldUi.h"
#include "tests/game/customers/CarParkWorld.h"

namespace Game {
namespace {

using Testing::CarParkWorld;

// A missing component yields the zero vector instead of a crash, so a comparison against it fails
// unless the camera target is at the origin as well.
Engine::Vector3 PositionOf(const Engine::Component* component) {
    return component != nullptr ? component->transform().position() : Engine::Vector3{};
}

Engine::Vector3 PositionOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->transform().position() : Engine::Vector3{};
}

// With no upgrade values the fee is the base of 5. The second world gives the seven records the
// values 1 to 7, which add up to 28, so the fee is 33. Having 3 or 10 slots open adds nothing.
TEST(ParkingManagerTest, TheFeeIsFivePlusTheSevenValuesAndIgnoresTheSlots) {
    {
        // The block ends this world before the next one is created, so the two never exist
        // together.
        CarParkWorld zero;
        zero.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 3; });
        EXPECT_EQ(zero.park->GetRewardAmount(), 5.0f);
    }

    CarParkWorld all;
    all.Launch([](AllSaveDatas& save) {
        ParkingAreaDatas& p = save.parkingAreaDatas;
        p.slotUnlockedCount = 10;
        double value = 1.0;
        for (UpgradeDatas* record : {&p.parkingMeter, &p.carParkingBarrier, &p.securityCamera, &p.bushes, &p.lampPost,
                                     &p.charginPoint, &p.securityPost})
            record->currentValue = value++;
    });
    EXPECT_EQ(all.park->GetRewardAmount(), 33.0f);
}

TEST(ParkingManagerTest, SlotPricesGrowByHalfFromTheFourthAndShowOnTheNextSlotsLabel) {
    struct Case {
        std::int32_t unlocked;
        std::int64_t price;
    };
    // The first three slots cost nothing, the fourth costs the stored 1000, and each later one
    // half as much again: 1000 * 1.5 = 1500, then 1500 * 1.5 = 2250.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 1000}, Case{4, 1500}, Case{5, 2250}}) {
        CarParkWorld corner;
        corner.Launch([&](AllSaveDatas& save) {
            save.parkingAreaDatas.slotUnlockedCount = c.unlocked;
            save.parkingAreaDatas.currentCost = 1000.0;
        });
        EXPECT_EQ(corner.park->GetSlotUpgradeCost(), c.price) << c.unlocked << " open";
        // Labels start with the fourth slot, so label k belongs to k + 3 open slots. Below three
        // the index would be negative.
        if (c.unlocked < 3) continue;
        ParkingWorldUi& label = *corner.park->parkingWorldUis.at(static_cast<std::size_t>(c.unlocked - 3));
        EXPECT_TRUE(label.gameObject().activeSelf()) << c.unlocked;
        EXPECT_EQ(label.costText->text(), ValuesCalculator::GetFormattedEconomyValue(static_cast<double>(c.price), false));
        for (std::size_t k = 0; k < corner.park->parkingWorldUis.size(); ++k) {
            if (static_cast<std::int32_t>(k) == c.unlocked - 3) continue;
            EXPECT_FALSE(corner.park->parkingWorldUis[k]->gameObject().activeSelf()) << "only the next slot shows a price";
        }
    }
}

// A single call starts the whole sequence: slots appear at 0, 0.5 and 1.0 seconds. The checks at
// 0.45, 0.55 and 1.05 seconds sit just around those moments, and two further seconds show that no
// fourth slot follows and the hook is not run again.
TEST(ParkingManagerTest, TheFirstUnlockOpensThreeSlotsHalfASecondApartAndRunsTheHookOnce) {
    CarParkWorld corner;
    corner.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 0; });
    ASSERT_EQ(corner.ShownSlots(), 0u);
    int hooks = 0;
    corner.park->ftueOnFirstParkingUnlockAction = [&] { ++hooks; };
    corner.park->UnlockNextSlot();
    EXPECT_EQ(corner.ShownSlots(), 1u) << "the first at once";
    EXPECT_TRUE(corner.ConfettiAt({12.0f, 0.0f, 38.0f}));
    corner.world->Advance(0.45f);
    EXPECT_EQ(corner.ShownSlots(), 1u);
    corner.world->Advance(0.1f);
    EXPECT_EQ(corner.ShownSlots(), 2u);
    corner.world->Advance(0.5f);
    EXPECT_EQ(corner.ShownSlots(), 3u);
    corner.world->Advance(2.0f);
    EXPECT_EQ(corner.ShownSlots(), 3u);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(corner.datas().slotUnlockedCount, 3);
    EXPECT_EQ(corner.park->spotUnlockedCount, 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(corner.park->allParkingSlots[static_cast<std::size_t>(i)]->parkingSlotIndex, i);
    // The camera ends on the third slot, the last one opened.
    EXPECT_EQ(corner.CameraTarget(), PositionOf(corner.park->allParkingSlots[2]->cameraFocusPoint.Get()));
    EXPECT_TRUE(corner.park->parkingWorldUis[0]->gameObject().activeSelf()) << "the fourth slot's price";

    // From then on one at a time, its label giving way to the next one's.
    corner.park->UnlockNextSlot();
    EXPECT_EQ(corner.ShownSlots(), 4u);
    corner.world->Advance(1.0f);
    EXPECT_EQ(corner.ShownSlots(), 4u);
    EXPECT_FALSE(corner.park->parkingWorldUis[0]->gameObject().activeSelf());
    EXPECT_TRUE(corner.park->parkingWorldUis[1]->gameObject().activeSelf());
    EXPECT_EQ(corner.park->allParkingSlots[3]->parkingSlotIndex, 3);

    // Once all are open it does nothing.
    for (int i = 0; i < 10; ++i) corner.park->UnlockNextSlot();
    EXPECT_TRUE(corner.park->CheckAllSlotsUnlocked());
    EXPECT_EQ(corner.datas().slotUnlockedCount, 10);
}

TEST(ParkingManagerTest, UpgradesShowTheirDecorationsByTheTable) {
    CarParkWorld corner;
    corner.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 3; });
    ParkingManager& park = *corner.park;
    struct Step {
        std::int32_t level;  // after the upgrade
        std::vector<bool> shown;
    };
    // Barrier and security post: a new variant at every odd level.
    for (auto* kind : {&park.carParkingBarrier, &park.securityPosts}) {
        const bool barrier = kind == &park.carParkingBarrier;
        // The shown variant is (level - 1) / 2 in whole numbers, and the previous one is hidden:
        // levels 1 and 2 show index 0, levels 3 and 4 show index 1, and level 5 shows index 2.
        for (const Step& step : {Step{1, {true, false, false, false, false}}, Step{2, {true, false, false, false, false}},
                                 Step{3, {false, true, false, false, false}}, Step{4, {false, true, false, false, false}},
                                 Step{5, {false, false, true, false, false}}}) {
            barrier ? park.UpgradeParkingBarrier() : park.UpgradeSecurityPost();
            corner.world->Advance(0.3f);
            EXPECT_EQ(CarParkWorld::Shown(*kind), step.shown) << (barrier ? "barrier" : "post") << " level " << step.level;
            EXPECT_EQ(corner.CameraTarget(), PositionOf(barrier ? park.parkingBarrierCFP.Get() : park.securityPostCFP.Get()));
        }
    }
    EXPECT_EQ(corner.datas().carParkingBarrier.level, 5);
    const Engine::Vector3 post = PositionOf(park.securityPosts.front());
    // The confetti takes x and z from the post but uses a fixed height of 0.5.
    EXPECT_TRUE(corner.ConfettiAt({post.x, 0.5f, post.z}));

    // Lamp posts: two stand at a time.
    for (int i = 0; i < 3; ++i) park.UpgradeLampPost();
    // Level 3 shows indices 1 and 2, the newest post and the one before it; index 0 has been
    // hidden again.
    std::vector<bool> lamps(10, false);
    lamps[1] = lamps[2] = true;
    EXPECT_EQ(CarParkWorld::Shown(park.lampPosts), lamps);

    // Bushes: the first five look at the first focus point, later ones at the second.
    for (std::int32_t before = 0; before < 7; ++before) {
        park.UpgradeBushes();
        corner.world->Advance(0.3f);
        EXPECT_EQ(corner.CameraTarget(), PositionOf(park.bushesFocusPoints[before < 5 ? 0 : 1].Get())) << before;
        EXPECT_TRUE(park.bushes[static_cast<std::size_t>(before)]->activeSelf());
    }
    // Charging points: one more per level, each with its own focus point.
    for (std::int32_t before = 0; before < 3; ++before) {
        park.UpgradeChargingPoint();
        corner.world->Advance(0.3f);
        EXPECT_EQ(corner.CameraTarget(), PositionOf(park.chargingPointFocusPoints[static_cast<std::size_t>(before)].Get()));
    }
    // Unlike the barrier variants, earlier charging points stay visible, so three upgrades leave
    // indices 0 to 2 on.
    EXPECT_EQ(CarParkWorld::Shown(park.chargingPoint), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    park.UpgradeSecurityCamera();
    park.UpgradeParkingMeters();
    EXPECT_TRUE(park.securityCameras[0]->activeSelf());
    EXPECT_EQ(corner.datas().securityCamera.level, 1);
    EXPECT_EQ(corner.datas().parkingMeter.level, 1);
    corner.world->Advance(0.3f);
    // The parking meter upgrade came last, and it points the camera at the first slot's focus
    // point.
    EXPECT_EQ(corner.CameraTarget(), PositionOf(park.allParkingSlots[0]->cameraFocusPoint.Get()));
    const Engine::Vector3 meter = PositionOf(park.allParkingMeters[0].Get());
    EXPECT_TRUE(corner.ConfettiAt({meter.x, 0.5f, meter.z}));
}

// Only levels are stored, so the launch has to work out the visible set from them. Barrier level 3
// gives index 1, post level 2 gives index 0, and bush level 3 gives the first three bushes. With
// five slots open the next price is on label 5 - 3 = 2.
TEST(ParkingManagerTest, AStartRestoresWhatTheUpgradesShowed) {
    CarParkWorld corner;
    corner.Launch([](AllSaveDatas& save) {
        ParkingAreaDatas& p = save.parkingAreaDatas;
        p.slotUnlockedCount = 5;
        p.carParkingBarrier.level = 3;
        p.securityCamera.level = 1;
        p.bushes.level = 3;
        p.lampPost.level = 3;
        p.charginPoint.level = 2;
        p.securityPost.level = 2;
    });
    const ParkingManager& park = *corner.park;
    EXPECT_EQ(corner.ShownSlots(), 5u);
    EXPECT_EQ(park.spotUnlockedCount, 5);
    EXPECT_EQ(CarParkWorld::Shown(park.carParkingBarrier), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(CarParkWorld::Shown(park.securityPosts), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(park.securityCameras[0]->activeSelf());
    std::vector<bool> bushes(10, false), lamps(10, false), chargers(10, false);
    bushes[0] = bushes[1] = bushes[2] = true;
    lamps[1] = lamps[2] = true;
    chargers[0] = chargers[1] = true;
    EXPECT_EQ(CarParkWorld::Shown(park.bushes), bushes);
    EXPECT_EQ(CarParkWorld::Shown(park.lampPosts), lamps) << "as three upgrades left them";
    EXPECT_EQ(CarParkWorld::Shown(park.chargingPoint), chargers);
    EXPECT_TRUE(park.parkingWorldUis[2]->gameObject().activeSelf()) << "the sixth slot's price";
}

// Stored numbers beyond the scene's objects are limited for display but not in the save. A count
// of 14 shows 10 slots, lamp level 30 shows the last two posts, and barrier level 30 shows the
// last variant.
TEST(ParkingManagerTest, ADamagedSaveShowsWhatExistsAndKeepsItsValues) {
    // Created before the launch so that warnings logged while the save is restored are captured as
    // well.
    Engine::Testing::LogCapture log;
    CarParkWorld corner;
    corner.Launch([](AllSaveDatas& save) {
        save.parkingAreaDatas.slotUnlockedCount = 14;
        save.parkingAreaDatas.lampPost.level = 30;
        save.parkingAreaDatas.carParkingBarrier.level = 30;
    });
    ParkingManager& park = *corner.park;
    EXPECT_EQ(corner.ShownSlots(), 10u);
    EXPECT_EQ(park.spotUnlockedCount, 10);
    EXPECT_TRUE(park.CheckAllSlotsUnlocked());
    std::vector<bool> lamps(10, false);
    lamps[8] = lamps[9] = true;
    EXPECT_EQ(CarParkWorld::Shown(park.lampPosts), lamps);
    EXPECT_EQ(CarParkWorld::Shown(park.carParkingBarrier), (std::vector<bool>{false, false, false, false, true}));
    // These calls go past the end on purpose. The lamp level is out of range at launch and again
    // after the upgrade, and the price is requested twice, yet each warning may appear just once.
    park.UnlockNextSlot();
    park.UpgradeLampPost();
    park.GetSlotUpgradeCost();
    park.GetSlotUpgradeCost();
    EXPECT_EQ(corner.datas().slotUnlockedCount, 14) << "the stored count is kept";
    EXPECT_EQ(corner.datas().lampPost.level, 31) << "upgrades raise the level unclamped";
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Saved parking slot count 14"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no lamp post"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no barrier variant"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "No price label"), 1u);
}

TEST(ParkingManagerTest, TheRestorationWaitsWhileTheOnboardingRuns) {
    CarParkWorld corner;
    // The false argument leaves the onboarding running, which the next line confirms. Until it is
    // over the three saved slots stay hidden and the manager's own count remains 0.
    corner.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 3; }, false);
    ASSERT_TRUE(FTUEManager::InFTUE());
    EXPECT_EQ(corner.ShownSlots(), 0u);
    EXPECT_EQ(corner.park->spotUnlockedCount, 0);
}

}  // namespace
}  // namespace Game
