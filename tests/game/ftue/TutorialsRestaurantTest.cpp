/*
 * Starts the real restaurant for a player whose onboarding is already done and checks that the
 * missions tutorial comes up about 2 s later, with no second onboarding or reward, and that the
 * drive-thru sign shows how many orders are left.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

TEST(TutorialsRestaurant, APlayerPastTheOnboardingMeetsTheMissionsTutorialAtTheNextStart) {
    // A static counter, so orders counted by earlier tests in the same process would carry over
    // and lower the number on the sign.
    OrderAndPayMachineManager::totalCustomerOrdered = 0;
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    TestSupport::MarkOnboardingDone(world->prefs());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrame();
    TestSupport::PassTutorialStart(*world);
    FTUEManager* ftue = FTUEManager::Instance();
    ASSERT_NE(ftue, nullptr);
    EXPECT_FALSE(ftue->inFTUE);
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::OnBoardFTUEDone), 1);
    const double cash = SaveDatasManager::Instance()->allSaveDatas.economyDatas.cash;
    // 1.9 s ends just short of the tutorial's start, and the 0.2 s further down carry the time
    // past it, 2.1 s in all.
    world->Advance(1.9f);
    EXPECT_EQ(ftue->ftues.size(), static_cast<std::size_t>(FTUEManager::PositionCount));
    // Each tutorial's own index must equal its place in the list.
    for (int i = 0; i < FTUEManager::PositionCount; ++i) EXPECT_EQ(ftue->At(i)->GetFTUEIndex(), i);
    EXPECT_FALSE(ftue->missionFTUEIsBeingShown);
    world->Advance(0.2f);
    EXPECT_TRUE(ftue->missionFTUEIsBeingShown);
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::MissionFTUEDone), 0) << "written by that tutorial's end only";
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::AllFTUEDone), 0);
    // Cash may stay or fall, but a reward would raise it above the noted amount.
    EXPECT_LE(SaveDatasManager::Instance()->allSaveDatas.economyDatas.cash, cash) << "no second reward";

    // The drive-thru sign counts down to its trigger point's orders.
    PackageAreaBuyButton* driveThru = nullptr;
    for (PackageAreaBuyButton* sign : world->FindObjectsOfType<PackageAreaBuyButton>(true))
        if (sign->thisAreaIndex == 0) driveThru = sign;
    ASSERT_NE(driveThru, nullptr);
    ASSERT_TRUE(driveThru->machineUnlockCountText);
    EXPECT_EQ(driveThru->machineUnlockCountText->text(), "Unlocks at <color=#73D936>40</color> more");
}

}  // namespace
}  // namespace Game
