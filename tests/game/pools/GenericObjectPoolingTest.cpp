// Borrow-and-return pools by PoolType.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

using Engine::Vector3;

// The cases sit at the edges of the ranges: the first and last food, the three drinks, and the
// numbers just outside on both sides, -1 and 10, which must give no pool instead of a wrong one.
TEST(PoolTypeTest, FoodsUseTheirOwnNumberAndDrinksTheNextOne) {
    struct Case {
        std::int32_t food;
        std::optional<PoolType> pool;
    } cases[] = {{0, PoolType::BurgerSupply}, {6, PoolType::TacosSupply}, {7, PoolType::soda},
                 {8, PoolType::coffee},       {9, PoolType::milkshake},  {-1, std::nullopt},
                 {10, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PoolTypeOfFood(c.food), c.pool) << c.food;
}

TEST(GenericObjectPoolingSceneTest, AReleasedCupComesBackHiddenUnderThePoolAtTheOrigin) {
    auto world = TestSupport::LaunchRestaurant();
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    ASSERT_NE(pools, nullptr);
    // Walks the type numbers and not a list of names, so a type added to the enum without a pool
    // in the scene fails here, with its number in the message.
    for (std::int32_t type = 0; type < PoolTypeCount; ++type)
        EXPECT_TRUE(pools->poolDictionary.contains(static_cast<PoolType>(type))) << type;

    Engine::GameObject* cup = pools->GetObject(PoolType::soda);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->transform().parent(), &pools->transform());
    // The drink machine hands it to a customer, who holds it at 1.5 times its size.
    Engine::GameObject& customer = world->CreateGameObject("Customer");
    // Parent, active state, position, rotation and scale are all changed from what the pool
    // expects, so each check after the release fails if that one value is not put back.
    cup->transform().SetParent(&customer.transform());
    cup->SetActive(true);
    cup->transform().SetPositionAndRotation({3, 1, 2}, Engine::Quaternion::Euler(0, 45, 0));
    cup->transform().SetLocalScale({1.5f, 1.5f, 1.5f});

    ASSERT_TRUE(pools->ReleseObject(PoolType::soda, *cup));
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_EQ(cup->transform().parent(), &pools->transform());
    EXPECT_EQ(cup->transform().position(), Vector3{});
    EXPECT_EQ(cup->transform().rotation(), Engine::Quaternion::identity());
    EXPECT_EQ(cup->transform().localScale(), Vector3::one());

    {
        Engine::Testing::LogCapture log;
        // A second return of the same cup must be refused. If it were accepted, the cup would be
        // listed as idle twice and could be lent to two holders at once.
        EXPECT_FALSE(pools->ReleseObject(PoolType::soda, *cup));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    // One idle cup, not two: the refused return left the pool's list as it was.
    EXPECT_EQ(pools->poolDictionary.at(PoolType::soda).pool->CountInactive(), 1u);
    // The next borrow reuses it, still hidden.
    EXPECT_EQ(pools->GetObject(PoolType::soda), cup);
    // Borrowing does not show a reused item, so whoever takes it has to activate it.
    EXPECT_FALSE(cup->activeSelf());
}

TEST(GenericObjectPoolingSceneTest, TheHundredAndFirstIdleBoxIsDestroyed) {
    auto world = TestSupport::LaunchRestaurant();
    GenericObjectPooling& pools = *GenericObjectPooling::instance;
    std::vector<Engine::GameObject*> borrowed;
    // All 101 are taken before any goes back; returning each one at once would lend the same box
    // again and never reach the limit.
    for (int i = 0; i < 101; ++i) borrowed.push_back(pools.GetObject(PoolType::PackagingMaterial));
    for (auto* item : borrowed) EXPECT_TRUE(pools.ReleseObject(PoolType::PackagingMaterial, *item));
    const GameObjectPool& pool = *pools.poolDictionary.at(PoolType::PackagingMaterial).pool;
    EXPECT_EQ(pool.CountInactive(), 100u);
    // Boxes go back in the order they were borrowed, so index 99 is the hundredth and is kept,
    // while index 100 finds 100 idle boxes and is destroyed. The release still returns true for
    // it.
    EXPECT_FALSE(borrowed[99]->isDestroying());
    EXPECT_TRUE(borrowed[100]->isDestroying());
    // The surplus box is only marked until the frame ends. It is gone afterwards, so its pointer
    // is not read again and only the count is checked.
    world->StepFrame();
    EXPECT_EQ(pool.CountInactive(), 100u);
}

// A long run watches the pools for items that pile up: the count follows every
// item made, given back or destroyed with whatever held it.
TEST(GenericObjectPoolingSceneTest, CountAllTellsTheItemsMadeThatAreStillAlive) {
    auto world = TestSupport::LaunchRestaurant();
    GenericObjectPooling& pools = *GenericObjectPooling::instance;
    GameObjectPool& pool = *pools.poolDictionary.at(PoolType::coffee).pool;
    // The launched scene may already have made cups, so the checks below compare with this
    // starting count instead of fixed numbers.
    const std::size_t before = pool.CountAll();
    std::vector<Engine::GameObject*> cups;
    for (int i = 0; i < 40; ++i) cups.push_back(pools.GetObject(PoolType::coffee));
    EXPECT_EQ(pool.CountAll(), before + 40);
    ASSERT_TRUE(pools.ReleseObject(PoolType::coffee, *cups[0]));
    // A customer leaves holding its cup: the cup goes with it, never given back.
    for (int i = 1; i < 30; ++i) world->Destroy(*cups[static_cast<std::size_t>(i)]);
    // Destroyed objects leave at the end of a frame, so the count is read after this step.
    world->StepFrame();
    // Of the 40 cups, numbers 1 to 29 were destroyed, which leaves 11: the returned cup 0 and cups
    // 30 to 39, still on loan.
    EXPECT_EQ(pool.CountAll(), before + 11);
    EXPECT_EQ(pools.GetObject(PoolType::coffee), cups[0]) << "an idle cup is lent again, not made";
    EXPECT_EQ(pool.CountAll(), before + 11);
}

TEST(GenericObjectPoolingTest, SetUpErrorsAreReportedAndTheOtherPoolsStillMade) {
    Engine::Testing::TestWorld world;
    Engine::GameObject& box = world.CreateGameObject("Box");
    Engine::Testing::LogCapture log;
    Engine::GameObject& holder = world.CreateGameObject("Pools");
    // The holder is switched off while the component is added and its list filled. Set-up runs
    // when the holder is switched on again, so it sees the whole list.
    holder.SetActive(false);
    auto& pools = holder.AddComponent<GenericObjectPooling>();
    pools.allPoolsData = {{&box, PoolType::PackagingMaterial, nullptr},
                          {&box, PoolType::PackagingMaterial, nullptr},
                          {nullptr, PoolType::coffee, nullptr}};
    holder.SetActive(true);
    EXPECT_EQ(pools.poolDictionary.size(), 1u);
    // One error is for the repeated type and one for the entry without a template. Neither stops
    // the first entry from getting its pool.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(pools.GetObject(PoolType::coffee), nullptr);

    // A new copy keeps its template's active state, under the pool.
    Engine::GameObject* first = pools.GetObject(PoolType::PackagingMaterial);
    ASSERT_NE(first, nullptr);
    // The box template was left active, so its new copy is active too, unlike a returned item,
    // which comes back hidden. Borrowers therefore cannot rely on either state.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &holder.transform());
}

}  // namespace
}  // namespace Game
