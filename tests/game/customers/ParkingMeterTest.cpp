/*
 * Plays two scrolls on one parking meter and counts how far its reels have turned, read from the
 * texture offsets of their materials. World time moves in short steps at first, to catch each
 * reel's start in turn, and then in one long step that lets the reels finish. The number the first
 * reel stops on differs from run to run, so the checks read it back from previousFirstRowNumber.
 * Offsets add up over scrolls, which is why the last check builds on the total of the first.
 */
#include "game/customers/ParkingMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/Material.h"
#include "tests/game/customers/CarParkWorld.h"

namespace Game {
namespace {

using Testing::CarParkWorld;

// Reel steps taken so far, read off the reel's texture offset.
int ReelSteps(ParkingMeter& meter, std::size_t reel) {
    // Material 0 is the body, so a reel's material sits one place after its index.
    const float y = meter.parkingMeterRenderer->GetMaterial(reel + 1).mainTextureOffset().y;
    // Each step lowers y by shift: y = -1.7 with a shift of 0.1 gives 17. Rounding absorbs the
    // float error that adds up.
    return static_cast<int>(std::lround(-y / meter.shift));
}

TEST(ParkingMeterTest, ReelsRollOnTheirOwnCopiesAndTheFirstTurnsOnPastItsLastNumber) {
    CarParkWorld corner;
    corner.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 3; });
    ParkingMeter& meter = *corner.park->allParkingMeters.at(0);
    ParkingMeter& other = *corner.park->allParkingMeters.at(1);
    // The step counts below are written for these settings, so changed tuning stops the test here.
    ASSERT_EQ(meter.shift, 0.1f);
    ASSERT_EQ(meter.speedOfShift, 20.0f);
    ASSERT_EQ(meter.iterations, 10);
    EXPECT_NE(meter.parkingMeterRenderer->sharedMaterials()[1], other.parkingMeterRenderer->sharedMaterials()[1])
        << "each meter has its own reels";
    EXPECT_EQ(meter.parkingMeterRenderer->sharedMaterials()[0], other.parkingMeterRenderer->sharedMaterials()[0])
        << "the body stays shared";

    std::vector<std::int32_t> completed;
    meter.OnScrollComplete.Add([&](std::int32_t number) { completed.push_back(number); });
    meter.Scroll();
    corner.world->Advance(0.95f);
    EXPECT_EQ(ReelSteps(meter, 0), 0) << "the handle is pulled first";
    corner.world->Advance(0.1f);
    EXPECT_LT(Engine::Quaternion::Angle(meter.handle->localRotation(), Engine::Quaternion::Euler(120.0f, 0.0f, 0.0f)), 0.5f);
    EXPECT_GE(ReelSteps(meter, 0), 1) << "the first reel starts with the pull done";
    EXPECT_EQ(ReelSteps(meter, 1), 0);
    corner.world->Advance(0.5f);
    EXPECT_GE(ReelSteps(meter, 1), 1) << "the second half a second later";
    EXPECT_EQ(ReelSteps(meter, 2), 0);
    corner.world->Advance(0.5f);
    EXPECT_GE(ReelSteps(meter, 2), 1) << "the third a second later";
    corner.world->Advance(6.0f);
    const std::int32_t first = meter.previousFirstRowNumber;
    ASSERT_GE(first, 5);
    ASSERT_LE(first, 8);
    // Ten full-turn steps come first, then the number itself: a 7 means 17 steps.
    EXPECT_EQ(ReelSteps(meter, 0), 10 + first);
    for (std::size_t reel : {1u, 2u}) {
        EXPECT_GE(ReelSteps(meter, reel), 10);
        EXPECT_LE(ReelSteps(meter, reel), 19);
    }
    EXPECT_EQ(completed, (std::vector<std::int32_t>{first, first, first})) << "each reel reports once";
    EXPECT_EQ(ReelSteps(other, 0), 0);

    meter.Scroll();
    corner.world->Advance(8.0f);
    const std::int32_t second = meter.previousFirstRowNumber;
    // The reel starts the second scroll from the first number, so it needs 10 - first extra steps
    // to get back to its start. With 7 and then 5, that is 17 + (10 + 5 + 3) = 35 steps, which
    // again ends on 5.
    EXPECT_EQ(ReelSteps(meter, 0), (10 + first) + (10 + second + (10 - first)));
}

}  // namespace
}  // namespace Game
