/*
 * Checks the customer's eating speed, the patience and VIP bars on the order sign, and the
 * automatic door. The eating tests write upgrade values into the save, seat a customer and time a
 * real bite through the animator. The sign tests call the sign directly and compare its fill,
 * picture and colour with the scene's data. The door test moves tagged boxes in and out of the
 * doorway and watches the panel's position.
 */
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/testing/LogCapture.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/AutoOpenDoor.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "tests/game/seats/SeatsFixture.h"

namespace Game::Testing {
namespace {

class EatingAndSignsTest : public SeatsFixture {
protected:
    // The eating time is the base minus step times level, so (10, 1, 3) gives 10 - 1 * 3 = 7
    // seconds. Call it before the customer eats, as the speed is derived from these values.
    void SetEatingTime(double base, double step, std::int32_t level) {
        UpgradeDatas& data = save().allSaveDatas.customerEatingSpeedData.eatingSpeedUpgradeDatas;
        data.baseValue = base;
        data.toIncreaseValue = step;
        data.level = level;
    }

    // Seconds from the burger's eating state starting until the customer is done with it.
    double TimeToEatABurger(Customer& customer) {
        // The customer must be seated, with a burger still to come. Timing starts when the
        // animator enters the Burger state, not when the item is taken, so the item's trip to the
        // customer isn't counted. Both ends are seen at frame steps, which is why callers allow
        // two frames of error.
        Engine::GameObject& burger = Item(FoodType::Burger);
        Offer(burger, *customer.seat);
        EXPECT_TRUE(Taken(burger, customer));
        Engine::Animator& animator = *customer.customerEatFoodAnimationsManager->animator;
        EXPECT_TRUE(StepUntil([&] { return animator.IsInState("Burger"); }, 5.0f));
        const double start = world->time().time();
        EXPECT_TRUE(StepUntil([&] { return !customer.eating; }, 20.0f));
        return world->time().time() - start;
    }
};

TEST_F(EatingAndSignsTest, TheEatingStateLastsTheUpgradesEatingTime) {
    SetEatingTime(10.0, 1.0, 3);
    Customer& customer = Seated({{FoodType::Burger, 2}});
    CustomerEatFoodAnimationsManager& table = *customer.customerEatFoodAnimationsManager;
    // The speed is 2 divided by the eating time. A state that lasts 2 seconds at speed 1 then
    // lasts 7 seconds at 2/7.
    EXPECT_FLOAT_EQ(table.GetEatingAnimSpeed("Burger"), 2.0f / 7.0f);
    EXPECT_NEAR(TimeToEatABurger(customer), 7.0, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(table.animator->GetFloat("EatTime"), 2.0f / 7.0f);
    // A second portion takes as long.
    world->Advance(3.1f);
    EXPECT_NEAR(TimeToEatABurger(customer), 7.0, 2.0 / 60.0);
}

TEST_F(EatingAndSignsTest, ANonPositiveEatingTimeBecomesATenthOfASecondAndIsLogged) {
    Engine::Testing::LogCapture logs;
    // 1 - 1 * 3 gives -2 seconds, which can't be turned into a speed. The time becomes 0.1
    // seconds, so the speed is 2 / 0.1 = 20.
    SetEatingTime(1.0, 1.0, 3);
    Customer& customer = Seated({{FoodType::Burger, 1}});
    EXPECT_FLOAT_EQ(customer.customerEatFoodAnimationsManager->GetEatingAnimSpeed("Burger"), 2.0f / 0.1f);
    EXPECT_NEAR(TimeToEatABurger(customer), 0.1, 2.0 / 60.0);
    // The count covers both the direct query above and the whole bite, so the warning must not
    // repeat for the same bad value.
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "Eating time"), 1u);
}

TEST_F(EatingAndSignsTest, ThePatienceBarShowsAMoodPerQuarter) {
    Customer& customer = NewCustomer();
    CustomerOrderUIManager& sign = *customer.customerOrderUIManager;
    // Fill is elapsed time over 45 seconds, capped at 1, and the mood is the quarter it falls in.
    // 11 / 45 is about 0.244 and stays at mood 0, while 11.25 / 45 is exactly 0.25 and already
    // counts as mood 1. At 90 seconds the ratio would be 2, so the fill stops at 1 and the mood at
    // 3.
    const struct {
        float elapsed;
        float fill;
        std::int32_t mood;
    } cases[] = {{0.0f, 0.0f, 0}, {11.0f, 11.0f / 45.0f, 0}, {11.25f, 0.25f, 1}, {22.5f, 0.5f, 2},
                 {33.75f, 0.75f, 3}, {90.0f, 1.0f, 3}};
    // The four pictures come from the registry's scene data.
    GlobalVariablesContainer& registry = *GlobalVariablesContainer::Instance();
    ASSERT_EQ(registry.emojiStates.size(), 4u);
    ASSERT_TRUE(sign.emoji);
    for (const auto& c : cases) {
        sign.UpdateEmojiBar(c.elapsed, 45.0f);
        EXPECT_FLOAT_EQ(sign.emojiBarFill->fillAmount(), c.fill) << c.elapsed;
        EXPECT_EQ(sign.currentEmojiState, c.mood) << c.elapsed;
        EXPECT_EQ(sign.emoji->sprite(), registry.emojiStates[static_cast<std::size_t>(c.mood)]) << c.elapsed;
    }
    // Without this, four copies of one picture would pass the loop above.
    EXPECT_NE(registry.emojiStates[0], registry.emojiStates[1]);

    // A scene without the pictures says so once, however many moods change.
    registry.emojiStates.clear();
    Engine::Testing::LogCapture logs;
    // The sign was left at mood 3, so this run goes back to 0 and climbs again. The mood changes
    // several times, yet one error is logged.
    for (const auto& c : cases) sign.UpdateEmojiBar(c.elapsed, 45.0f);
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Error, "no mood picture"), 1u);
}

TEST_F(EatingAndSignsTest, TheVipBarTweensToItsShareInTheGradientsColours) {
    Customer& customer = NewCustomer(true);
    CustomerOrderUIManager& sign = *customer.customerOrderUIManager;
    ASSERT_TRUE(sign.vipFillBar);
    ASSERT_FALSE(sign.vipFillBarGradient.keys().empty()) << "the colours come from the scene data";
    // Two of three gives a target fill of 2/3. The tween must still be under way after 0.1 seconds
    // and finished by 0.3.
    sign.IncreaseVIPBar(2, 3);
    world->Advance(0.1f);
    const float midway = sign.vipFillBar->fillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 2.0f / 3.0f);
    // The colour follows the fill shown at this moment, not the target, so it is compared with the
    // gradient at the value just read.
    EXPECT_EQ(sign.vipFillBar->color(), sign.vipFillBarGradient.Evaluate(midway));
    world->Advance(0.2f);
    EXPECT_FLOAT_EQ(sign.vipFillBar->fillAmount(), 2.0f / 3.0f);
    EXPECT_EQ(sign.vipFillBar->color(), sign.vipFillBarGradient.Evaluate(2.0f / 3.0f));
}

TEST_F(EatingAndSignsTest, TheDoorOpensForCustomersAndClosesWhenAnythingLeaves) {
    AutoOpenDoor& door = *world->FindObjectOfType<AutoOpenDoor>(true);
    Engine::Transform& panel = door.Door->transform();
    const Engine::Vector3 inside = door.transform().position();
    // Builds a tagged box and parks it 50 units above the doorway, so it exists outside the door's
    // volume until the test moves it in.
    auto visitor = [&](const char* tag) -> Engine::GameObject& {
        Engine::GameObject& object = world->CreateGameObject(tag);
        object.SetTag(tag);
        object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.5f, 0.5f, 0.5f});
        object.transform().SetPosition(inside + Engine::Vector3{0.0f, 50.0f, 0.0f});
        return object;
    };
    Engine::GameObject& crate = visitor("Untagged");
    // The crate stays in the doorway while the guest arrives, so that it can be the one to leave
    // later.
    crate.transform().SetPosition(inside);
    world->Advance(1.0f);
    EXPECT_EQ(panel.localPosition(), door.ClosePosition) << "only customers open it";
    Engine::GameObject& guest = visitor("Customer");
    guest.transform().SetPosition(inside);
    world->Advance(0.6f);
    EXPECT_EQ(panel.localPosition(), door.OpenPosition);
    // The crate leaves while the guest is still inside, and the door closes all the same: leaving
    // isn't filtered by tag as entering is. At 0.9 seconds the panel hasn't moved, and by 1.6 the
    // wait and the closing move are both over.
    crate.transform().SetPosition(inside + Engine::Vector3{0.0f, 50.0f, 0.0f});
    world->Advance(0.9f);
    EXPECT_EQ(panel.localPosition(), door.OpenPosition) << "it waits a second before closing";
    world->Advance(0.7f);
    EXPECT_EQ(panel.localPosition(), door.ClosePosition);
}

}  // namespace
}  // namespace Game::Testing
