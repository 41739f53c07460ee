/*
 * Tests how the customer spawner times its ticks, shares them between people on foot and cars, and
 * makes customers, VIPs and families. Each test builds its own small world, changes save data,
 * preferences or the random seed, and then either steps frames or calls a spawn method. Stepping
 * runs the flow timer with its cap and queue check, while a direct spawn call goes past both. A
 * tick is seen as a flip of canSpawnCar, because it may make nobody.
 */
#include "game/customers/CustomerSpawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/Family.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/customers/drivethru/CarWaitingQueueSlot.h"
#include "game/kitchen/QueueArrowSlot.h"

namespace Game {
namespace {

// One table's worth of front of house: a save state, an outside queue of
// two places, a car spawner, a customer template (a Customer and nothing that
// walks) and two spawn points.
struct SpawnerTable {
    // With no seat the flow timer makes nobody on foot, so the generator is the test's own.
    explicit SpawnerTable(int seats = 1, bool vipsFinished = false, bool onboarded = true) {
        // Both flags are stored before the build, so the components find them already set when
        // they start.
        if (vipsFinished) world.prefs().SetInt(TutorialKeys::VIPCustomersFTUEFinished, 1);
        // Past the onboarding, the flow timer counts.
        if (onboarded) world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        AllSaveDatas state;
        state.seatsSaveData.seatUnlockedCount = seats;
        // With no increase per level the interval is a plain 10 seconds, so a different result
        // comes from what a test changed.
        state.marketing.customerFlowUpgrade.baseValue = 10.0;
        state.marketing.customerFlowUpgrade.toIncreaseValue = 0.0;
        // The tests rely on the last two numbers: 25 percent off turns 10 seconds into 7.5, and
        // the campaign is over after 600 seconds.
        state.marketing.adCampaigns.push_back({"Online Ads", 500, 5, 0, 2, 25.0f, 600.0f});
        world.Build([&] {
            save = &world.CreateGameObject("Save").AddComponent<SaveDatasManager>(world.prefs(), state);
            ftue = &world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
            queues = &world.CreateGameObject("Queues").AddComponent<CustomerQueueManager>();
            for (int i = 0; i < 2; ++i) {
                auto& slot = world.CreateGameObject("OutsideSlot").AddComponent<QueueArrowSlot>();
                queues->outsideQueueArrowSlots.emplace_back(slot);
            }
            cars = &world.CreateGameObject("Cars").AddComponent<CustomerCarSpawner>();
            Engine::GameObject& holder = world.CreateGameObject("Templates");
            // Under an inactive holder the templates do not run, and Customers() and Cars() do not
            // count them.
            holder.SetActive(false);
            // A car and a queue long enough for every car these tests send.
            Engine::GameObject& car = world.CreateGameObject("Car", &holder.transform());
            car.AddComponent<CustomerCar>();
            cars->carTemplate = car;
            cars->carSpawnPoint = world.CreateGameObject("CarSpawnPoint");
            for (int i = 0; i < 6; ++i) {
                Engine::GameObject& place = world.CreateGameObject("CarSlot");
                place.transform().SetPosition({20.0f + 6.0f * static_cast<float>(i), 0.0f, 48.0f});
                auto& slot = place.AddComponent<CarWaitingQueueSlot>();
                // Only the first place, at x = 20, is the final one; the others line up behind it
                // at steps of 6.
                slot.finalSlot = i == 0;
                cars->carWaitingQueueSlots.emplace_back(slot);
            }
            Engine::GameObject& person = world.CreateGameObject("Customer", &holder.transform());
            person.AddComponent<Customer>();
            spawner = &world.CreateGameObject("Spawner").AddComponent<CustomerSpawner>();
            spawner->customerTemplate = person;
            for (float x : {-6.0f, 6.0f}) {
                Engine::GameObject& point = world.CreateGameObject("SpawnPoint");
                point.transform().SetPosition({x, 0.0f, 30.0f});
                spawner->spawnPoints.emplace_back(point);
            }
        });
    }

    // A reference into the live save data: a change made through it shows in the next
    // FlowInterval() call.
    UpgradeDatas& flow() { return save->allSaveDatas.marketing.customerFlowUpgrade; }
    Marketing& marketing() { return save->allSaveDatas.marketing; }
    std::vector<Customer*> Customers() const { return world.FindObjectsOfType<Customer>(); }
    std::size_t Cars() const { return world.FindObjectsOfType<CustomerCar>().size(); }

    // The simulated times of the ticks over `seconds`, seen as flips of the car turn.
    std::vector<double> TickTimes(float seconds) {
        std::vector<double> ticks;
        // Starting from the present turn keeps a tick from before the call out of the result.
        bool turn = spawner->canSpawnCar;
        // Adding a half rounds to the nearest frame, so 0.5 seconds is 30 frames and not 29 if the
        // product falls just short.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.StepFrame();
            // The turn is compared once a frame, so a frame can add one tick at most.
            if (spawner->canSpawnCar != turn) ticks.push_back(world.time().time());
            turn = spawner->canSpawnCar;
        }
        return ticks;
    }

    Engine::Testing::TestWorld world;
    // These point at components owned by the world and are filled in while it is built.
    SaveDatasManager* save = nullptr;
    FTUEManager* ftue = nullptr;
    CustomerQueueManager* queues = nullptr;
    CustomerCarSpawner* cars = nullptr;
    CustomerSpawner* spawner = nullptr;
};

TEST(CustomerSpawner, KioskOrdersShortenTheFlowInterval) {
    struct Case {
        int orders;
        float shorter;
    };
    // The cases sit on both sides of the steps: 20 orders take nothing off, 21 take 2 seconds, 41
    // take 3, 61 take 4, 81 take 5 and 126 take 6.
    for (const Case c : {Case{0, 0}, Case{20, 0}, Case{21, 2}, Case{40, 2}, Case{41, 3}, Case{60, 3}, Case{61, 4},
                         Case{81, 5}, Case{125, 5}, Case{126, 6}}) {
        SpawnerTable table;
        // Has to be stored before the step below, after which decreaseTime is read.
        table.world.prefs().SetInt(OrderAndPayMachineManager::OrderMachineUsedKey, c.orders);
        table.world.StepFrame();
        EXPECT_EQ(table.spawner->decreaseTime, c.shorter) << c.orders;
        EXPECT_FLOAT_EQ(table.spawner->FlowInterval(), 10.0f - c.shorter) << c.orders;
    }
}

TEST(CustomerSpawner, TheIntervalIsTheUpgradeInSinglePrecisionShortenedByARunningCampaign) {
    {
        SpawnerTable table;
        table.flow().baseValue = 12.0;
        table.flow().toIncreaseValue = 0.07;
        table.flow().level = 50;
        // About 12 - 3.5 = 8.5 seconds. The comparison is exact, so the spawner must do this sum
        // in single precision too.
        EXPECT_EQ(table.spawner->FlowInterval(), 12.0f - 0.07f * 50.0f);
    }
    SpawnerTable table;
    table.marketing().adCampaignActive = true;
    table.marketing().activeAdCampaignIndex = 0;
    // The start is stored as text from the world's own clock, so the campaign has its full 600
    // seconds left and outlasts the 31 measured here.
    table.marketing().activatedDateTime = Engine::TextFormat::FormatRoundTrip(table.world.clock().Now());
    const std::vector<double> ticks = table.TickTimes(31.0f);
    // Ticks at about 0, 7.5, 15, 22.5 and 30 seconds make five.
    ASSERT_EQ(ticks.size(), 5u) << "at the first frame, then every 7.5 s";
    EXPECT_NEAR(ticks[0], 1.0 / 60.0, 1e-6);
    // A tick can only fall on a frame, so a gap may be off by up to one frame.
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 7.5, 1.0 / 60.0 + 1e-6);
}

TEST(CustomerSpawner, ACampaignThatEndedOrIsNotListedIsNotApplied) {
    struct Case {
        const char* what;
        int index;
        double startedSecondsAgo;  // negative: an unreadable date
        bool logged;
    };
    // 601 seconds is just past the 600 the campaign lasts, and index 4 is past a list of one. An
    // ended or unreadable campaign is passed over silently; only a bad index is logged.
    for (const Case c : {Case{"past its end", 0, 601.0, false}, Case{"unreadable start", 0, -1.0, false},
                         Case{"index past the list", 4, 10.0, true}, Case{"negative index", -1, 10.0, true}}) {
        SpawnerTable table;
        table.marketing().adCampaignActive = true;
        table.marketing().activeAdCampaignIndex = c.index;
        table.marketing().activatedDateTime =
            c.startedSecondsAgo < 0 ? "not a date"
                                    : Engine::TextFormat::FormatRoundTrip(table.world.clock().Now().AddSeconds(-c.startedSecondsAgo));
        Engine::Testing::LogCapture log;
        EXPECT_EQ(table.spawner->FlowInterval(), 10.0f) << c.what;
        // Asked a second time to show that the warning is not repeated.
        EXPECT_EQ(table.spawner->FlowInterval(), 10.0f) << c.what;
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "not in the campaign list"), c.logged ? 1u : 0u) << c.what << ": logged once";
        EXPECT_TRUE(table.marketing().adCampaignActive) << "ending it is marketing's job";
    }
}

TEST(CustomerSpawner, TheCountdownStandsStillWhileTheOnboardingRuns) {
    // The last argument leaves the onboarding flag unset, so the tutorial manager starts with it
    // running.
    SpawnerTable table(1, false, false);
    EXPECT_TRUE(table.ftue->inFTUE);
    // A running countdown would have ticked at least twice in this time, at the first frame and
    // after 10 seconds.
    EXPECT_TRUE(table.TickTimes(20.0f).empty());
    table.ftue->inFTUE = false;
    const std::vector<double> ticks = table.TickTimes(1.0f);
    ASSERT_EQ(ticks.size(), 1u) << "the first tick comes at once";
}

TEST(CustomerSpawner, ANonPositiveIntervalTicksEveryFrameWithinTheCap) {
    SpawnerTable table(1);
    table.flow().baseValue = 0.0;
    EXPECT_EQ(table.TickTimes(1.0f).size(), 60u);
    // Half of the 60 ticks are on foot, yet one seat allows only three people. The queue is not
    // what stops them: these customers have no mover and never take a place in it.
    EXPECT_EQ(table.Customers().size(), 3u) << "three per unlocked seat";
}

TEST(CustomerSpawner, TicksAlternateStrictlyFromOnFootAndASkippedTickStillUsesItsTurn) {
    // Two seats allow six people, so the cap plays no part in the counts below.
    SpawnerTable table(2);
    // The first tick comes at once and the rest 10 seconds apart. This half second puts each later
    // tick well inside one of the 10-second windows that follow.
    table.TickTimes(0.5f);
    EXPECT_EQ(table.Customers().size(), 1u) << "first tick: on foot";
    EXPECT_EQ(table.Cars(), 0u);
    table.TickTimes(10.0f);
    EXPECT_EQ(table.Cars(), 1u) << "second tick: a car";
    EXPECT_EQ(table.Customers().size(), 1u);
    table.TickTimes(10.0f);
    EXPECT_EQ(table.Customers().size(), 2u) << "third tick: on foot";

    // A full outside queue: the on-foot tick makes nobody, and the next tick is still a car's.
    Engine::GameObject& waiting = table.world.CreateGameObject("Waiting");
    auto& mover = waiting.AddComponent<CustomerMover>();
    // Taking the last place alone is enough for the queue to count as full.
    table.queues->outsideQueueArrowSlots.back()->customerInThisSlot = mover;
    table.TickTimes(10.0f);
    EXPECT_EQ(table.Cars(), 2u);
    table.TickTimes(10.0f);
    EXPECT_EQ(table.Customers().size(), 2u) << "the on-foot tick found the queue full";
    table.TickTimes(10.0f);
    EXPECT_EQ(table.Cars(), 3u) << "the skipped tick still flipped the turn";
}

TEST(CustomerSpawner, ThreeCustomersPerUnlockedSeatCapThoseOnFoot) {
    {
        SpawnerTable table(2);
        // Direct calls fill the cap of 2 x 3 = 6 before the timer has made anyone.
        for (int i = 0; i < 6; ++i) table.spawner->SpawnSingleCustomer();
        table.world.StepFrame();
        ASSERT_EQ(table.spawner->spawnedCustomers.size(), 6u);
        table.TickTimes(60.0f);
        EXPECT_EQ(table.Customers().size(), 6u) << "two seats and six present: nobody on foot";
        // The step above used the first on-foot turn, so cars come at about 10, 30 and 50 seconds.
        EXPECT_GE(table.Cars(), 3u) << "the car ticks are not limited here";
    }

    SpawnerTable none(0);
    none.TickTimes(60.0f);
    EXPECT_TRUE(none.Customers().empty()) << "no seat, nobody on foot";
}

TEST(CustomerSpawner, CustomersAreNamedAndPlacedAtTheirPoint) {
    SpawnerTable table;
    const Engine::GameObject& point = *table.spawner->spawnPoints[1];
    Customer* bus = table.spawner->SpawnSingleCustomer(point, true);
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(bus->isBusRvCustomers);
    EXPECT_EQ(bus->transform().position(), point.transform().position());
    const std::string& name = bus->gameObject().name();
    // A match at position 0 means the name starts with the prefix; the number begins after its
    // nine characters.
    ASSERT_EQ(name.rfind("Customer ", 0), 0u) << name;
    const int number = std::stoi(name.substr(9));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 10000);

    table.spawner->SpawnTwoCustomerForFTUEImediately(point);
    int tutorialPair = 0;
    // Leaves out the bus customer made above, so only the tutorial pair is counted.
    for (Customer* customer : table.Customers()) tutorialPair += customer->isBusRvCustomers ? 0 : 1;
    EXPECT_EQ(tutorialPair, 2);

    for (int i = 0; i < 20; ++i) {
        // Exits are drawn from the same list as the spawn points, and the draw is random, so it is
        // repeated.
        const Engine::GameObject* exit = table.spawner->GetRandomExitPoints();
        EXPECT_TRUE(exit == table.spawner->spawnPoints[0].Get() || exit == table.spawner->spawnPoints[1].Get());
    }
}

TEST(CustomerSpawner, OneVipAtATimeAndOnlyAfterItsTutorial) {
    {
        SpawnerTable before(0, false);
        before.world.StepFrame();
        EXPECT_FALSE(before.spawner->canSpawnVip);
        // No seat is unlocked, so these customers exist only because a direct call ignores the
        // cap.
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(before.spawner->SpawnSingleCustomer()->vipCustomer);
    }
    SpawnerTable table(0, true);
    table.world.StepFrame();
    EXPECT_TRUE(table.spawner->canSpawnVip);
    int vips = 0;
    // A draw above 0.7 makes a VIP, so fifty spawns with none would happen about twice in a
    // hundred million runs. Exactly one shows that the first VIP blocks the others.
    for (int i = 0; i < 50; ++i) vips += table.spawner->SpawnSingleCustomer()->vipCustomer ? 1 : 0;
    EXPECT_EQ(vips, 1);
    EXPECT_FALSE(table.spawner->canSpawnVip);
    // A VIP reaching its way out allows the next.
    table.spawner->canSpawnVip = true;
    for (int i = 0; i < 50; ++i) vips += table.spawner->SpawnSingleCustomer()->vipCustomer ? 1 : 0;
    EXPECT_EQ(vips, 2);
}

TEST(CustomerSpawner, TheVipDrawIsMadeWheneverItsTutorialIsDoneEvenWhenNoVipMayCome) {
    for (const bool finished : {false, true}) {
        SpawnerTable table(0, finished);
        table.world.StepFrame();
        // With VIPs barred, both cases make an ordinary customer and differ only in how many
        // random numbers they use.
        table.spawner->canSpawnVip = false;
        table.world.random().InitState(7);
        // Starts from the same seed and repeats the draws expected of the spawner. The next values
        // agree only if the spawner took the same number.
        Engine::Random reference(7);
        (void)reference.Range(0, 10000);  // the name
        if (finished) (void)reference.Value();  // the VIP draw
        // The point is passed in, so no draw is spent on choosing one.
        table.spawner->SpawnSingleCustomer(*table.spawner->spawnPoints[0], true);
        EXPECT_EQ(table.world.random().Value(), reference.Value()) << finished;
    }
}

TEST(CustomerSpawner, ACarLoadOfThreeWhoseSecondIsAVipMakesAFamilyOfTwo) {
    // A seed whose draws make the second passenger, and only it, a VIP.
    int seed = 0;
    // Replays the name and VIP draws of the first two passengers for one seed after another. The
    // third needs no check, because the second has by then used up the one VIP allowed.
    for (;; ++seed) {
        Engine::Random r(seed);
        (void)r.Range(0, 10000);
        const float first = r.Value();
        (void)r.Range(0, 10000);
        const float second = r.Value();
        if (first <= 0.7f && second > 0.7f) break;
    }
    SpawnerTable table(0, true);  // no seat: the flow timer makes nobody meanwhile
    table.world.StepFrame();
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> doors;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& door = table.world.CreateGameObject("Door");
        // The doors stand at x = 0, 1 and 2, so a passenger's x tells later which door it came
        // from.
        door.transform().SetPosition({static_cast<float>(i), 0.0f, -10.0f});
        doors.emplace_back(door);
    }
    // Seeded right before the call, so the passengers' draws are the first ones taken and match
    // the search above.
    table.world.random().InitState(seed);
    table.spawner->SpawnCustomersFromCars(3, doors, 4);
    // 0.45 and then 0.1 seconds more fall on either side of the half-second delay.
    table.world.Advance(0.45f);
    EXPECT_TRUE(table.Customers().empty()) << "they step out after half a second";
    table.world.Advance(0.1f);

    const std::vector<Family*> families = table.world.FindObjectsOfType<Family>();
    ASSERT_EQ(families.size(), 1u);
    const Family& family = *families[0];
    EXPECT_EQ(family.gameObject().name(), "Family");
    EXPECT_EQ(family.thisFamilyParkingSlotIndex, 4);
    // Three passengers less the VIP, who stays outside the family.
    ASSERT_EQ(family.customers.size(), 2u);
    const std::vector<Customer*> all = table.Customers();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(all[i]->isBusRvCustomers) << "car customers walk back to a car";
        // Both sides are true for the second door alone, so this also checks that the other two
        // are not VIPs.
        EXPECT_EQ(all[i]->vipCustomer, all[i]->transform().position().x == 1.0f) << "the second door's passenger is the VIP";
    }
    for (const Engine::Ref<Customer>& member : family.customers) {
        EXPECT_FALSE(member->vipCustomer);
        EXPECT_EQ(member->myFamily.Get(), &family);
    }

    // The family goes with its last member.
    for (const Engine::Ref<Customer>& member : family.customers) table.world.Destroy(member->gameObject());
    // Leaves a frame for the members to go and another for the family to follow.
    table.world.StepFrames(2);
    EXPECT_TRUE(table.world.FindObjectsOfType<Family>().empty());
}

}  // namespace
}  // namespace Game
