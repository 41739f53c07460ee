/*
 * Checks the order kiosks in the real scene: processing times, screen pictures, prices, the
 * double-speed offer, taps, unlocking and the saved counts. Launch writes the onboarding state to
 * the prefs, loads the scene, then sets the number of unlocked kiosks and enables them, so each
 * test begins there. Most checks start an order with ActiveProgressBar and advance the world to
 * just before and just after an expected moment. The order count is a static value mirrored in the
 * prefs, so tests compare it with a reading taken beforehand.
 */
#include "game/customers/OrderAndPayMachineManager.h"

#include "engine/core/World.h"
#include "engine/fx/Haptics.h"
#include "engine/nav/NavAgent.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/IMissions.h"
#include "tests/support/CountingMission.h"
#include "game/core/camera/CameraMover.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/IMachineLoads.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/scene/RestaurantScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// Stands in for the kitchen with a fixed menu, so the kiosk screen has a known sequence to show.
// The drinks list stays empty and no machine reports a load.
class ThreeFoods : public Engine::Component, public IMachineLoads {
public:
    std::vector<FoodType> foods{FoodType::Fries, FoodType::Burger, FoodType::Pizza};
    std::vector<FoodType> drinks;
    const std::vector<FoodType>& AvailableFoodTypes() const override { return foods; }
    const std::vector<FoodType>& AvailableDrinkTypes() const override { return drinks; }
    // Every entry is filled explicitly with NoMachineLoad, since a fresh table need not hold that
    // marker.
    MachineLoadTable GetCurrentOrdersCountOnMachines(const std::vector<FoodType>&) const override {
        MachineLoadTable none;
        none.fill(NoMachineLoad);
        return none;
    }
    void UpdateAllMachinesOrderUI() override {}
};

class KiosksTest : public ::testing::Test {
protected:
    // The prefs are written before the scene loads, because the scene's objects read them as they
    // start. The unlock count is changed afterwards in the loaded save data, and
    // EnableUnlockedOrderMachines must follow to bring the kiosks in line with it. Both pointers
    // are fetched again on each call, so a test that replaces the world has to call this before
    // using them.
    void Launch(int onboardingDone, int unlocked) {
        if (onboardingDone != 0) TestSupport::MarkOnboardingDone(world->prefs());
        world->prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, onboardingDone);
        world->prefs().SetInt(FTUEManager::MissionFTUEDone, onboardingDone);
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        // The onboarding's first step zeroes the order count: counts are read after it.
        if (onboardingDone == 0) world->Advance(FTUEManager::StartWait + 0.05f);
        save = SaveDatasManager::Instance();
        manager = OrderAndPayMachineManager::Instance();
        save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = unlocked;
        manager->EnableUnlockedOrderMachines();
    }
    // The index counts from zero: with two kiosks unlocked, the newest one is Kiosk(1).
    OrderAndPayMachine& Kiosk(int k) { return *manager->allOrderAndPayMachines[static_cast<std::size_t>(k)]; }
    // After the onboarding the time is the base less step times level: 4.0, 0.05 and level 1 give
    // 3.95 s. A step of 0 therefore fixes the time at the base for any level.
    void SetProcessing(double base, double step, int level) {
        UpgradeDatas& speed = save->allSaveDatas.orderMachineDatas.processingSpeed;
        speed.baseValue = base;
        speed.toIncreaseValue = step;
        speed.level = level;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    OrderAndPayMachineManager* manager = nullptr;
};

TEST_F(KiosksTest, ProcessingTimesFollowTheOnboardingTheLevelAndTheBoost) {
    Launch(0, 1);
    // The base is 6 s with no step, yet the onboarding gives 2 s, and the boost flag leaves that
    // unchanged.
    SetProcessing(6.0, 0.0, 3);
    EXPECT_FLOAT_EQ(manager->ProcessingTime(), 2.0f) << "onboarding";
    manager->TwoXSpeedRvActive = true;
    EXPECT_FLOAT_EQ(manager->ProcessingTime(), 2.0f) << "onboarding ignores the boost";
    manager->TwoXSpeedRvActive = false;

    world->prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
    // As at the onboarding's last step: it no longer holds the screen.
    FTUEManager::Instance()->ftueIsBeingShown = false;
    SetProcessing(4.0, 0.05, 1);
    EXPECT_FLOAT_EQ(manager->ProcessingTime(), 3.95f);
    // 4.0 - 0.5 * 9 is -0.5, so the lower limit has to take over; a negative duration could not
    // drive a progress bar.
    SetProcessing(4.0, 0.5, 9);
    EXPECT_FLOAT_EQ(manager->ProcessingTime(), OrderAndPayMachineManager::MinimumProcessSeconds) << "past the table's end";

    // 6 s becomes 3 s in the boost; an order started before keeps its 6 s.
    save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 2;
    manager->EnableUnlockedOrderMachines();
    SetProcessing(6.0, 0.0, 0);
    const int before = OrderAndPayMachineManager::totalCustomerOrdered;
    // The first order starts before the boost and the second after it, so both run side by side
    // with different lengths. At 3.05 s the second has ended, at 5.85 s the first is still
    // running, and at 6.05 s both are counted.
    EXPECT_FLOAT_EQ(Kiosk(0).ActiveProgressBar(), 6.0f);
    manager->ActivateTwoXOrderMachineSpeed();
    EXPECT_FLOAT_EQ(Kiosk(1).ActiveProgressBar(), 3.0f);
    world->Advance(3.05f);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, before + 1);
    world->Advance(2.8f);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, before + 1);
    world->Advance(0.2f);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, before + 2);
    // The stored count has to keep pace with the static one, or orders would be lost at the next
    // start.
    EXPECT_EQ(world->prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), before + 2);
}

TEST_F(KiosksTest, TheScreenShowsEachFoodForOneAndAHalfSecondsFromTheFirst) {
    Launch(1, 1);
    Engine::GameObject& foods = world->CreateGameObject("Foods");
    manager->foodProductionManager = foods.AddComponent<ThreeFoods>();
    // A 5 s order outlasts one round of three pictures at 1.5 s each. The checks fall at 0, 1.5, 3
    // and 4.5 s, and the last one shows the list wrapping back to fries. The order then ends
    // before the loop's final wait is over.
    SetProcessing(5.0, 0.0, 0);
    Engine::Image& screen = *Kiosk(0).screenImage;
    Kiosk(0).ActiveProgressBar();
    const std::vector<std::string> expected = {"KioskFries", "KioskBurger", "KioskPizza", "KioskFries"};
    for (const std::string& sprite : expected) {
        EXPECT_EQ(screen.sprite(), sprite);
        world->Advance(1.5f);
    }
    world->Advance(0.05f);
    EXPECT_EQ(screen.sprite(), "KioskOrderHere") << "reset when the order ends";
    EXPECT_FALSE(Kiosk(0).IsScreenRunning());

    // Nothing on offer after the onboarding: the resting picture, and no division by zero.
    manager->foodProductionManager = nullptr;
    Kiosk(0).ActiveProgressBar();
    EXPECT_EQ(screen.sprite(), "KioskOrderHere");
}

TEST_F(KiosksTest, PricesAndTimerTexts) {
    Launch(1, 0);
    // Each pair is the number of kiosks already unlocked and the price asked for the next. With
    // none unlocked the price is 0, from the second paid kiosk on it doubles from 8000, and at six
    // it stays at the last price.
    const std::vector<std::pair<int, float>> prices = {{0, 0.0f}, {1, 2000.0f}, {2, 8000.0f}, {3, 16000.0f}, {4, 32000.0f}, {5, 64000.0f}, {6, 64000.0f}};
    for (const auto& [unlocked, price] : prices) {
        save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = unlocked;
        EXPECT_EQ(manager->GetMachineUpgradeCost(), price) << unlocked << " unlocked";
    }
    EXPECT_EQ(OrderAndPayMachineManager::FormatTime(300.0f), "05:00");
    // Part seconds are cut off, not rounded: 65.5 s is one minute and 5 s.
    EXPECT_EQ(OrderAndPayMachineManager::FormatTime(65.5f), "01:05");
    EXPECT_EQ(OrderAndPayMachineManager::FormatTime(0.0f), "00:00");

    save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 5;
    manager->UnlockOrderMachine();
    EXPECT_EQ(save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount, 6);
    EXPECT_TRUE(Kiosk(5).gameObject().activeSelf());
    EXPECT_TRUE(manager->CheckAllMachinesUnlocked());
    // With all six unlocked, another call must leave the count alone, since there is no seventh
    // kiosk to index.
    manager->UnlockOrderMachine();
    EXPECT_EQ(save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount, 6);
}

TEST_F(KiosksTest, TheBoostOfferShowsOnlyForAFullArrivedFirstQueueAndReturnsAfterTheBoost) {
    Launch(1, 1);
    Engine::GameObject& button = world->CreateGameObject("RvButtonParent");
    // The offer is a child of the button object. The manager switches the child on and off but
    // moves the parent, which is why the position is checked on the button.
    Engine::GameObject& rv = world->CreateGameObject("RvWorldButton", &button.transform());
    rv.SetActive(false);
    manager->RvWorldButton = rv;
    std::vector<CustomerMover*> movers;
    // Fills every place of the first queue with a bare mover marked as arrived. Clearing the mark
    // on the last one below separates a full queue from a full queue that has also arrived.
    for (auto& slot : Kiosk(0).queueArrowSlots) {
        Engine::GameObject& object = world->CreateGameObject("Waiting");
        CustomerMover& mover = object.AddComponent<CustomerMover>();
        mover.isReachedToMachineSlot = true;
        slot->customerInThisSlot = mover;
        movers.push_back(&mover);
    }
    movers.back()->isReachedToMachineSlot = false;
    manager->CheckQueueFull();
    EXPECT_FALSE(rv.activeSelf()) << "one customer still walking";
    movers.back()->isReachedToMachineSlot = true;
    manager->CheckQueueFull();
    ASSERT_TRUE(rv.activeSelf());
    const Engine::Vector3 expected = Kiosk(0).transform().position() + Engine::Vector3{0.0f, 4.0f, -0.5f};
    EXPECT_EQ(button.transform().position(), expected);

    manager->ActivateTwoXOrderMachineSpeed();
    EXPECT_FALSE(rv.activeSelf());
    EXPECT_TRUE(manager->TwoXSpeedRvActive);
    manager->CheckQueueFull();
    EXPECT_FALSE(rv.activeSelf()) << "never during the boost";
    // The boost lasts 300 s: it is still on at 299.5 s and off at 300.5 s. The queue is still full
    // then, so the offer returns without the test calling CheckQueueFull again.
    world->Advance(299.5f);
    EXPECT_TRUE(manager->TwoXSpeedRvActive);
    world->Advance(1.0f);
    EXPECT_FALSE(manager->TwoXSpeedRvActive);
    EXPECT_TRUE(rv.activeSelf());
}

TEST_F(KiosksTest, ATapThatMovedTheCameraStillVibratesButDoesNotPunch) {
    Launch(1, 1);
    auto& haptics = world->GetSystem<Engine::Haptics>();
    haptics.ClearRecord();
    auto* camera = CameraMover::Instance();
    ASSERT_NE(camera, nullptr);
    // Just above the threshold, the touch counts as a camera drag. The kiosk still vibrates but
    // neither punches nor opens its panel.
    camera->moveDelta = camera->moveDeltaTapDetectThreshold + 1.0f;
    Kiosk(0).OnTap();
    world->StepFrames(2);
    EXPECT_EQ(haptics.played().size(), 1u);
    EXPECT_EQ(Kiosk(0).transform().localScale(), Engine::Vector3::one()) << "no punch";
    const MissionInfoFocus* focus = MissionInfoFocus::Instance();
    // Asserted and not merely expected, because the next line dereferences the slider.
    ASSERT_TRUE(focus != nullptr && focus->orderMachinePanelSlider);
    const Engine::GameObject& kioskPanel = focus->orderMachinePanelSlider->gameObject();
    EXPECT_FALSE(kioskPanel.activeSelf()) << "a camera drag opens no panel";

    camera->moveDelta = 0.0f;
    Kiosk(0).OnTap();
    // The scale is read a few frames into the punch, while it differs from one. After a further
    // 0.3 s it must be exactly one again, so that repeated taps cannot leave the kiosk resized.
    world->StepFrames(3);
    EXPECT_EQ(haptics.played().size(), 2u);
    EXPECT_TRUE(kioskPanel.activeSelf()) << "the tap opens the kiosk's upgrade panel";
    EXPECT_NE(Kiosk(0).transform().localScale(), Engine::Vector3::one()) << "punching";
    world->Advance(0.3f);
    EXPECT_EQ(Kiosk(0).transform().localScale(), Engine::Vector3::one()) << "back to 1 when the punch ends";
}

TEST_F(KiosksTest, ASavedKioskCountOutOfRangeIsUsedClampedLoggedOnceAndKept) {
    // The capture starts before Launch, since Launch already enables the kiosks and so writes the
    // warning. The second call below must not add another.
    Engine::Testing::LogCapture log;
    Launch(1, 9);
    manager->EnableUnlockedOrderMachines();
    for (std::size_t k = 0; k < manager->allOrderAndPayMachines.size(); ++k) EXPECT_TRUE(Kiosk(static_cast<int>(k)).gameObject().activeSelf());
    EXPECT_EQ(manager->allOrderAndPayMachines.size(), 6u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Saved kiosk count 9"), 1u);
    // The clamp applies to the use of the count, not to the save: six kiosks are shown while the
    // stored 9 stays.
    EXPECT_EQ(save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount, 9);
}

TEST_F(KiosksTest, ANegativeStoredOrderCountReadsAsZeroWithOneLine) {
    // Stored before Launch, which does not touch this key, so the scene meets -1 when it reads the
    // count.
    world->prefs().SetInt(OrderAndPayMachineManager::OrderMachineUsedKey, -1);
    Engine::Testing::LogCapture log;
    Launch(1, 1);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, 0);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "OrderMachineUsed -1 read as 0"), 1u);
    // Counting goes on from the corrected 0, so the pref becomes 1; adding to the raw -1 would
    // have stored 0.
    manager->IncreaseAndSaveCustomerOrderedCount();
    EXPECT_EQ(world->prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), 1);
}

// An order that ends while a tutorial step is on screen is always paid; it is
// counted during the onboarding and not after it.
TEST_F(KiosksTest, AnOrderEndedUnderATutorialStepIsPaidAndCountedOnlyDuringTheOnboarding) {
    struct Case {
        int onboardingDone;
        bool stepShown;
        bool counted;
    };
    // The three cases cover a step during the onboarding, a step after it, and no step after it.
    // Only the middle one leaves the order uncounted, though it is paid like the others.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(testing::Message() << "onboarding done " << c.onboardingDone << ", step shown " << c.stepShown);
        // Each case gets a new world, so prefs and save data do not carry over. The old save and
        // manager pointers are invalid from here until Launch sets them again.
        world = std::make_unique<Engine::Testing::TestWorld>();
        Launch(c.onboardingDone, 1);
        // Set after Launch, because loading the scene and the onboarding's first step may change
        // the flag themselves.
        FTUEManager::Instance()->ftueIsBeingShown = c.stepShown;
        const int before = OrderAndPayMachineManager::totalCustomerOrdered;
        const double cash = EconomyManager::Instance()->CashCount();
        Kiosk(0).ActiveProgressBar();
        // Ten seconds leave ample time for the single order to finish.
        world->Advance(10.0f);
        EXPECT_GT(EconomyManager::Instance()->CashCount(), cash) << "paid";
        EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered - before, c.counted ? 1 : 0);
        EXPECT_EQ(world->prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), before + (c.counted ? 1 : 0));
    }
}

// Unlocking the second kiosk: the outside queue flows into it, the missions
// hear of it, the confetti plays on the ground there, the camera goes there
// except during the onboarding, and the unlock clip follows after 0.05 s.
TEST_F(KiosksTest, UnlockingAKioskMovesTheQueueUpTellsTheMissionsAndCelebrates) {
    for (const int onboardingDone : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "onboarding done " << onboardingDone);
        world = std::make_unique<Engine::Testing::TestWorld>();
        Launch(onboardingDone, 1);
        CustomerQueueManager& queues = *CustomerQueueManager::Instance();
        // Bare customers: the first kiosk's places taken, one waiting outside.
        auto standing = [&](QueueArrowSlot& slot) -> CustomerMover& {
            CustomerMover* mover = nullptr;
            world->Build([&] {
                Engine::GameObject& object = world->CreateGameObject("Standing");
                object.transform().SetPosition(slot.transform().position());
                object.AddComponent<Engine::NavAgent>();
                mover = &object.AddComponent<CustomerMover>();
                mover->customerQueueManager = queues;
            });
            // Slot and mover must point at each other: the queue finds the customer through the
            // slot, and the customer knows its place through the mover.
            mover->currentQueuArrowSlot = slot;
            slot.customerInThisSlot = *mover;
            return *mover;
        };
        for (const auto& place : Kiosk(0).queueArrowSlots) standing(*place);
        CustomerMover& outside = standing(*queues.outsideQueueArrowSlots.front());
        auto& mission = world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
        // The mission is registered and the sound record cleared before the unlock, so what is
        // measured below comes from the unlock alone.
        manager->machinesUnlockMissions.emplace_back(static_cast<IMissions*>(&mission));
        AudioManager::Instance()->audioSourceSFX->ClearRecord();
        Engine::Transform& target = *CameraFocusOnPoints::Instance()->cameraTarget;
        CameraMover::Instance()->canClamp = false;  // the focus move itself, not the level's bounds
        const Engine::Vector3 viewBefore = target.position();

        manager->UnlockOrderMachine();
        EXPECT_EQ(save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount, 2);
        EXPECT_TRUE(Kiosk(1).gameObject().activeSelf());
        const auto& second = Kiosk(1).queueArrowSlots;
        // Looks for the outside customer's current slot among the new kiosk's places without
        // fixing which one it gets.
        EXPECT_TRUE(std::any_of(second.begin(), second.end(), [&](const auto& s) { return s.Get() == outside.currentQueuArrowSlot.Get(); }))
            << "the outside customer moved into the new kiosk's queue";
        EXPECT_EQ(mission.progress, 1);
        const Engine::Vector3 at = Kiosk(1).transform().position();
        int confetti = 0;
        for (const auto& object : ObjectPooling::Instance->poolDictionary.at("ConfettiEffectSeats").objects) {
            // Pooled objects that are empty or inactive are idle stock. Only an active one counts,
            // and it must stand at the kiosk's x and z with a height of 0.
            if (!object || !object->activeSelf()) continue;
            const Engine::Vector3 p = object->transform().position();
            if (p.x == at.x && p.y == 0.0f && p.z == at.z) ++confetti;
        }
        EXPECT_EQ(confetti, 1);

        // The clip is due at 0.05 s, so nothing has played at 0.03 s and exactly one clip has by
        // 0.33 s. The failure text reads the first play, which is fine because it is evaluated
        // only when the list is not empty.
        world->Advance(0.03f);
        EXPECT_TRUE(AudioManager::Instance()->audioSourceSFX->plays().empty())
            << "not before 0.05 s: " << AudioManager::Instance()->audioSourceSFX->plays().front().clip;
        world->Advance(0.3f);
        const auto& plays = AudioManager::Instance()->audioSourceSFX->plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, "ui_unlock");
        const Engine::Vector3 focus = Kiosk(1).cameraFocusPoint->transform().position();
        // The later wait also gives the camera time to arrive. During the onboarding the target
        // must not have moved at all.
        if (onboardingDone) {
            EXPECT_EQ(target.position(), focus);
        } else {
            EXPECT_EQ(target.position(), viewBefore) << "the onboarding keeps the camera";
        }
    }
}

}  // namespace
}  // namespace Game
