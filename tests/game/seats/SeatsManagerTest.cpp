/*
 * Checks how seats are priced, armed with food tags, picked for a customer, unlocked and restored
 * from a save. Tests of the manager write the stored seat count and price straight into the save
 * data, or set fields on a seat, and then read the manager's answer, so the save state and the
 * seat list are what they share. The last test uses a bare world and an inline scene text instead,
 * because it needs seats that are incomplete on purpose.
 */
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/testing/LogCapture.h"
#include "game/customers/TrashStack.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SeatsSceneBuilder.h"
#include "tests/game/seats/SeatsFixture.h"

namespace Game::Testing {
namespace {

class SeatsManagerTest : public SeatsFixture {
protected:
    // Zero replaces the fixture's default of one unlocked seat, so a test starts with none open
    // and unlocks what it needs.
    SeatsManagerTest() : SeatsFixture(0) {}

    // Changes the stored values only. The seats on show do not follow until EnableUnlcokedSeats is
    // called.
    void SetSaved(std::int32_t count, double cost) {
        save().allSaveDatas.seatsSaveData.seatUnlockedCount = count;
        save().allSaveDatas.seatsSaveData.currentCost = cost;
    }

    // Seat 0 is reused by repeated calls, so its tags are cleared first and the result holds only
    // what this order added. A VIP is armed with a null order, since its tags do not come from
    // order lines.
    std::vector<std::string> TagsFor(std::vector<FoodOrder> lines, bool vip = false) {
        Seat& seat = *seats->allSeats[0];
        seat.customerFoodGrabCollider->foodTagsToDetect.clear();
        const Order order{"test", std::move(lines)};
        seat.PlaceOdrderInSeat(vip ? nullptr : &order, vip);
        return seat.customerFoodGrabCollider->foodTagsToDetect;
    }

    // Counts by the seat's own active flag, whatever the state of its parents.
    int ShownSeats() const {
        int shown = 0;
        for (const auto& seat : seats->allSeats) shown += seat->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(SeatsManagerTest, TheNextSeatCostsNothingThenDoublesThenGrowsByAFifth) {
    // Indexed by the seats already unlocked, with a stored price of 100: none unlocked is free,
    // one keeps 100, two to five give 200, and six gives 120.
    const std::int64_t expected[] = {0, 100, 200, 200, 200, 200, 120};
    for (std::int32_t n = 0; n <= 6; ++n) {
        SetSaved(n, 100.0);
        EXPECT_EQ(seats->GetSeatUpgradeCost(), expected[n]) << n << " unlocked";
    }
    // The single-precision fifth: 1.2000000029802322 times the cost, truncated.
    SetSaved(7, 1e9);
    // The product is 1200000002.98, so truncation gives ...002. Rounding would give ...003, and a
    // double-precision fifth would give 1200000000.
    EXPECT_EQ(seats->GetSeatUpgradeCost(), 1200000002);
}

TEST_F(SeatsManagerTest, TheDetectorIsArmedWithOneTagPerOrderedItem) {
    EXPECT_EQ(TagsFor({{FoodType::Burger, 2}, {FoodType::Fries, 1}}), (std::vector<std::string>{"Burger", "Burger", "Fries"}));
    // The tag is not always the type's own name: chicken is detected under the drink tag.
    EXPECT_EQ(TagsFor({{FoodType::Chicken, 2}}), (std::vector<std::string>{"Drink", "Drink"}));
    EXPECT_EQ(TagsFor({{FoodType::Soda, 1}, {FoodType::Pizza, 1}}), (std::vector<std::string>{"", "Pizza"}))
        << "a line without a tag keeps an entry no food matches";
    EXPECT_EQ(TagsFor({}, true), (std::vector<std::string>{"Burger", "Fries", "Drink", "Donut", "Pizza", "Burrito", "Tacos"}));
    EXPECT_TRUE(seats->allSeats[0]->customerFoodGrabCollider->thisCollider->enabled());
}

TEST_F(SeatsManagerTest, OnlyAnActiveSeatWithoutCustomerOrTrashIsAnswered) {
    EXPECT_EQ(seats->GetAvailableSeat(), nullptr) << "no seat unlocked";
    seats->UnlockNextSeat();
    seats->UnlockNextSeat();
    Seat& first = *seats->allSeats[0];
    Seat& second = *seats->allSeats[1];
    EXPECT_EQ(seats->GetAvailableSeat(), &first);
    Customer& customer = NewCustomer();
    // The customer is assigned by hand instead of walking over, since the search looks at the
    // seat's field and not at where anyone stands.
    first.customerInThisSeat = customer;
    EXPECT_EQ(seats->GetAvailableSeat(), &second);
    Engine::GameObject& pile = world->CreateGameObject("Stack Of Trash");
    second.trashStack = pile.AddComponent<TrashStack>();
    EXPECT_EQ(seats->GetAvailableSeat(), nullptr);
    // The second seat still has its trash, so the answer has to go back to the first one.
    first.customerInThisSeat = nullptr;
    EXPECT_EQ(seats->GetAvailableSeat(), &first);
}

TEST_F(SeatsManagerTest, UnlockingShowsTheNextSeatSavesTheCountAndStopsAtTheLast) {
    const std::size_t total = seats->allSeats.size();
    ASSERT_EQ(total, 12u);
    // Two calls more than there are seats: the count must stop at 12 and not run on to 14.
    for (std::size_t i = 0; i < total + 2; ++i) seats->UnlockNextSeat();
    EXPECT_EQ(save().allSaveDatas.seatsSaveData.seatUnlockedCount, 12);
    EXPECT_EQ(ShownSeats(), 12);
    EXPECT_TRUE(seats->CheckAllSeatsUnlocked());
}

TEST_F(SeatsManagerTest, ASavedCountOutsideTheSceneIsUsedClampedAndKept) {
    Engine::Testing::LogCapture logs;
    SetSaved(15, 100.0);
    seats->EnableUnlcokedSeats();
    EXPECT_EQ(ShownSeats(), 12);
    EXPECT_TRUE(seats->CheckAllSeatsUnlocked());
    // With 15 stored no seat is left to open, so this call must neither raise the number nor write
    // the clamped 12 back.
    seats->UnlockNextSeat();
    EXPECT_EQ(save().allSaveDatas.seatsSaveData.seatUnlockedCount, 15) << "the stored value is kept";
    // Three calls above worked with the bad count, yet it is reported once.
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "Saved seat count 15"), 1u);

    // A negative count acts as zero: no seat shows and the next one is free.
    SetSaved(-3, 100.0);
    seats->EnableUnlcokedSeats();
    EXPECT_EQ(ShownSeats(), 0);
    EXPECT_EQ(seats->GetSeatUpgradeCost(), 0);
}

TEST_F(SeatsManagerTest, TheTutorialActionsRunOnceAtTheirSeatDuringTheOnboardingOnly) {
    int first = 0;
    int second = 0;
    SeatsManager::ftueOnFirstSeatUnlockAction = [&] { ++first; };
    SeatsManager::ftueOnSecondSeatUnlockAction = [&] { ++second; };
    seats->UnlockNextSeat();  // outside the onboarding: neither runs
    EXPECT_EQ(first + second, 0);
    // Seat 0 is open already, so the two unlocks under this flag open the seats at index 1 and 2.
    FTUEManager::Instance()->inFTUE = true;
    seats->UnlockNextSeat();
    seats->UnlockNextSeat();
    FTUEManager::Instance()->inFTUE = false;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the second-seat action waits for the seat at index 1";
    // The appearance is played over world time, so the scale and rotation are read only after it
    // has had time to end.
    world->Advance(1.5f);
    const Seat& appeared = *seats->allSeats[1];
    EXPECT_EQ(appeared.transform().localScale(), Engine::Vector3::one()) << "the appearance grows it back";
    EXPECT_LT(Engine::Quaternion::Angle(appeared.transform().rotation(), Engine::Quaternion::identity()), 0.5f)
        << "and leaves it facing as placed";
    EXPECT_TRUE(appeared.customerSeatTargetPos->transform().IsChildOf(appeared.transform()));
}

// A seat missing a point or its detector is reported and never shown nor answered.
TEST(SeatsSceneDataTest, ABrokenSeatIsReportedAndStaysOutOfPlay) {
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture logs;
    // Seat 0 has no detector, seat 1 is whole, and seat 2 has a chair with two coordinates where
    // three are needed.
    const auto file = SceneDataFile::FromText(R"({"customers":{"seats":{"allSeats":[
        {"position":[0,0,0],"chair":[0,0,0],"sittingSpot":[0,0.4,0],"seatTargetPos":[1,0,0],"trashStackPos":[0,0.8,0.7]},
        {"position":[2,0,0],"chair":[0,0,0],"sittingSpot":[0,0.4,0],"seatTargetPos":[1,0,0],"trashStackPos":[0,0.8,0.7],
         "detector":{"position":[2,1,2],"size":[1,1,1]}},
        {"position":[4,0,0],"chair":[0,0],"sittingSpot":[0,0.4,0],"seatTargetPos":[1,0,0],"trashStackPos":[0,0.8,0.7],
         "detector":{"position":[4,1,2],"size":[1,1,1]}}]}}})");
    ASSERT_TRUE(file);
    Engine::Scene& scene = world.activeScene();
    SeatsSceneBuilder::Build(scene, *file);
    SeatsManager* seats = world.FindObjectOfType<SeatsManager>(true);
    ASSERT_NE(seats, nullptr);
    // Broken seats keep their place in the list, so the indexes in the messages and below match
    // the order in the text.
    ASSERT_EQ(seats->allSeats.size(), 3u);
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Error, "seat 0 needs a detector"), 1u);
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Error, "seat 2 needs position, chair"), 1u);
    EXPECT_FALSE(seats->allSeats[0]->IsComplete());
    EXPECT_TRUE(seats->allSeats[1]->IsComplete());
    EXPECT_FALSE(seats->allSeats[2]->IsComplete());
}

}  // namespace
}  // namespace Game::Testing
