// A new game on the data file's restaurant, its onboarding first, played for
// an hour by the autoplay alone, and the same game saved at half time and
// relaunched. Long
// simulated runs: the plain suite only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/Seat.h"
#include "game/customers/SeatsManager.h"
#include "game/customers/TrashStack.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/LevelledUpgradeRecords.h"
#include "game/upgrades/rv/RvPopup.h"
#include "tests/support/MissionClaimWatch.h"
#include "tests/support/Sanitizers.h"


namespace Game {
namespace {

constexpr double Minute = 60.0;

// What the hour is held to, checked once a simulated second.
class RestaurantWatch {
public:
    explicit RestaurantWatch(Engine::World& world) : world_(world) {}

    // Ten times a second: the autoplay closes a popup within a second.
    void EveryTenthSecond(double now) { WatchOffers(now); }
    // Adds newcomers first, then sweeps the whole map, so a customer both listed and gone is
    // settled in one pass. A failed ASSERT here leaves just this function; Play looks for it
    // afterwards and stops the run.
    void EverySecond(double now) {
        CustomerSpawner* spawner = CustomerSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        for (const Engine::Ref<Customer>& customer : spawner->spawnedCustomers) {
            // The key is an address and emplace leaves an existing entry alone, so a customer met
            // again keeps its first time and is not counted twice.
            if (customer && seen_.emplace(customer.Get(), Tracked{customer, now}).second) ++created_;
        }
        for (auto it = seen_.begin(); it != seen_.end();) {
            // The map's key may point at a destroyed customer, so it is never followed; the Ref
            // beside it tells whether the customer still lives.
            if (!it->second.customer) {
                ++destroyed_;
                it = seen_.erase(it);
                continue;
            }
            // The tutorial's VIP has no patience to run out: it waits on the tutorial.
            if (it->second.customer->gameObject().name() == "TutorialVipCustomer") {
                ++it;
                continue;
            }
            // The clock starts when the customer is first seen: one met at second 100 may still be
            // here at 1000, but at 1001 the check fails. Its time then restarts at 1001, so the
            // next report comes over 15 minutes later.
            EXPECT_LE(now - it->second.since, 15 * Minute) << it->second.customer->gameObject().name() << " still here";
            if (now - it->second.since > 15 * Minute) it->second.since = now;  // reported once
            ++it;
        }
        WatchSeats(now);
        WatchStacks(now);
        // One sample per simulated second, keyed by the whole second since the run began;
        // PeakObjects reads them back.
        objects_[static_cast<int>(now)] = world_.objectCount();
    }

    // Every customer in the scene, hidden ones too, is one seen coming and not
    // yet gone; one made this very frame has not reached the spawner's list.
    void EveryMinute(int minute, double now) {
        // Play calls this straight after EverySecond with no frame between, so the customers
        // destroyed so far are already counted. The books must then balance: with 40 created and
        // 33 destroyed, 7 must be found in the scene.
        const CustomerSpawner* spawner = CustomerSpawner::Instance();
        std::size_t present = 0;
        for (Customer* customer : world_.FindObjectsOfType<Customer>(true)) {
            // The spawner's template carries a Customer too and the search finds it, but it never
            // came as a guest; counting it would put the balance off by one.
            if (spawner != nullptr && &customer->gameObject() == spawner->customerTemplate.Get()) continue;
            ++present;
            // A customer the spawner has not listed yet is entered here, which raises both sides
            // of the balance by one. The next EverySecond finds it known and does not count it
            // again.
            if (seen_.emplace(customer, Tracked{Engine::Ref<Customer>(*customer), now}).second) ++created_;
        }
        EXPECT_EQ(created_, destroyed_ + present) << "minute " << minute;
    }

    std::size_t created() const { return created_; }
    // Offer popups seen on the screen, each counted once per showing.
    int offersMet() const { return offersMet_; }
    // The largest object count between two minutes.
    std::size_t PeakObjects(double fromMinute, double toMinute) const {
        // Both ends are included: minutes 10 to 30 cover the samples at seconds 600 to 1800. The
        // result is 0 when no sample falls in the range.
        std::size_t peak = 0;
        for (const auto& [second, count] : objects_)
            if (second >= fromMinute * Minute && second <= toMinute * Minute) peak = std::max(peak, count);
        return peak;
    }

private:
    // The Ref tests false once the customer is destroyed. The time is when it was first seen, or
    // when its overlong stay was last reported.
    struct Tracked {
        Engine::Ref<Customer> customer;
        double since = 0.0;
    };

    // Measures how long a seat goes without a free moment at the once-a-second check. A customer's
    // stay and the trash left after it count as one stretch, since either blocks the seat.
    void WatchSeats(double now) {
        SeatsManager* seats = SeatsManager::Instance();
        if (seats == nullptr) return;
        // Seats are known by their index, so the times hold as long as the list keeps its order.
        // Growing the list keeps the earlier times and marks the new seats free with -1.
        blockedSince_.resize(seats->allSeats.size(), -1.0);
        for (std::size_t i = 0; i < seats->allSeats.size(); ++i) {
            const Seat* seat = seats->allSeats[i].Get();
            const bool blocked = seat != nullptr && seat->gameObject().activeInHierarchy() && (seat->customerInThisSeat || seat->trashStack);
            double& since = blockedSince_[i];
            if (!blocked) {
                since = -1.0;
            } else if (since < 0.0) {
                since = now;
            } else {
                EXPECT_LE(now - since, 15 * Minute) << "seat " << i << " blocked";
                if (now - since > 15 * Minute) since = now;
            }
        }
    }

    // Who is asleep, for a failure's message.
    std::string Sleepers() const {
        std::string text = "; asleep:";
        for (const CharacterSleepManager* sleeper : world_.FindObjectsOfType<CharacterSleepManager>())
            if (sleeper->sleeping) text += " " + sleeper->gameObject().name();
        const SleepingCharacterManager* manager = SleepingCharacterManager::Instance();
        if (manager != nullptr && manager->sleepingButton)
            text += "; button alpha " + std::to_string(manager->sleepingButton->alpha());
        if (manager != nullptr) {
            text += "; listed:";
            for (const auto& listed : manager->currentSleepingCharacters)
                text += " " + (listed ? listed->gameObject().name() : std::string("(gone)"));
        }
        return text;
    }

    // The scheduler's popups do not stay in the other actions' way.
    void WatchOffers(double now) {
        // A popup is timed from the first sample that finds it. Missing from one sample, it is
        // forgotten, so the same popup opened again counts as a new showing with a fresh five
        // seconds.
        const std::vector<RvPopup*> shown = world_.FindObjectsOfType<RvPopup>();
        for (const RvPopup* popup : shown) {
            // emplace returns the existing entry when the popup is already known, so the iterator
            // holds the first sighting's time in both cases.
            auto [it, fresh] = offersShown_.emplace(popup, now);
            if (fresh) ++offersMet_;
            // Unlike the other limits this one does not restart its clock, so a popup first seen
            // at 10.0 and still open after 15.0 fails at each sample until it closes.
            EXPECT_LE(now - it->second, 5.0) << popup->gameObject().name() << " left open";
        }
        // The stored pointers are just compared with those found now, never followed, so a popup
        // destroyed since the last sample does no harm here.
        for (auto it = offersShown_.begin(); it != offersShown_.end();)
            it = std::find(shown.begin(), shown.end(), it->first) != shown.end() ? std::next(it) : offersShown_.erase(it);
    }

    // Times each stack from when it is first seen in the cleaners' list until it is destroyed or
    // leaves the list. A stack listed again later starts a new wait.
    void WatchStacks(double now) {
        CleanerWorkersManager* cleaners = CleanerWorkersManager::Instance();
        if (cleaners == nullptr) return;
        for (const Engine::Ref<TrashStack>& stack : cleaners->trashStacks) {
            if (stack) queued_.emplace(stack.Get(), QueuedStack{stack, now});
        }
        for (auto it = queued_.begin(); it != queued_.end();) {
            // Being alive is not enough: a stack can leave the list and still exist, and then it
            // no longer waits for a cleaner.
            const bool listed = std::any_of(cleaners->trashStacks.begin(), cleaners->trashStacks.end(),
                                            [&](const Engine::Ref<TrashStack>& s) { return s.Get() == it->first; });
            if (!it->second.stack || !listed) {
                it = queued_.erase(it);
                continue;
            }
            EXPECT_LE(now - it->second.since, 5 * Minute) << "a trash stack waits for a cleaner" << Sleepers();
            if (now - it->second.since > 5 * Minute) it->second.since = now;
            ++it;
        }
    }

    struct QueuedStack {
        Engine::Ref<TrashStack> stack;
        double since = 0.0;
    };

    Engine::World& world_;
    std::map<const Customer*, Tracked> seen_;
    std::map<const TrashStack*, QueuedStack> queued_;
    // One entry per seat index: the time its present blocked stretch began, or -1 while it is
    // free.
    std::vector<double> blockedSince_;
    std::map<int, std::size_t> objects_;
    std::size_t created_ = 0;
    std::size_t destroyed_ = 0;
    std::map<const RvPopup*, double> offersShown_;
    int offersMet_ = 0;
};

// The two counts are the game's saved totals, so after a relaunch they include the earlier play.
// The cash readings and campaign costs belong to one Play call.
struct Played {
    std::int32_t served = 0;
    std::int32_t kioskOrders = 0;
    // At each requested minute, with what the autoplay spent on campaigns,
    // upgrade levels and on the areas it bought so far.
    std::vector<double> cashAt;
    double spentOnCampaigns = 0.0;
};

// The autoplay buys the drive-thru area once it can: its price counts as earned.
double SpentOnAreas(const Engine::World& world) {
    const PackingAreaDataManager* area = PackingAreaDataManager::Instance();
    double spent = 0.0;
    // Inactive signs are searched as well, so an area bought still counts when its sign is hidden.
    for (const PackageAreaBuyButton* sign : world.FindObjectsOfType<PackageAreaBuyButton>(true))
        if (area != nullptr && area->IsAreaUnlocked(sign->thisAreaIndex)) spent += sign->costOfThisPackingArea;
    return spent;
}

// And the machines it unlocked at their signs.
double SpentOnMachines(const Engine::World& world) {
    double spent = 0.0;
    // A machine counts by its own active flag, whatever the state of its parents, and its sign is
    // found even when inactive.
    for (const FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<FoodProductionMachineBuyButton>(true))
        if (sign->thisMachine && sign->thisMachine->activeSelf()) spent += sign->costToBuyThisMachine;
    return spent;
}

// Launches the restaurant on the store and plays `minutes` with the autoplay,
// watching every second; the cash is read at the given minutes.
class HourRun {
public:
    static constexpr std::uint64_t HourSeed = 1;

    // The order matters: the seed and the store are in place before the scene loads, so its
    // start-up already uses both. After the first frame the managers exist, and callers read them
    // as soon as the constructor returns.
    explicit HourRun(const std::filesystem::path& store) {
        // One seed: the hour plays the same every run, so a failure is a finding, not luck.
        world.random().SetSeed(HourSeed);
        world.SetPrefs(Engine::Prefs::OpenFile(store));
        RestaurantScene::Register(world);
        world.LoadScene(RestaurantScene::BuildIndex);
        world.StepFrame();
        App::RestaurantAutoplay::AddActions(autoplay);
    }

    // Steps 60 frames per simulated second, with the claim watch around both the autoplay and the
    // frame so that it sees the wallet on either side. Minutes count from this call, while the
    // times given to the watch run on across calls. A fatal failure returns early with the served
    // and kiosk counts still 0.
    Played Play(int minutes, const std::vector<int>& cashMinutes) {
        Played played;
        const int framesPerSecond = 60;
        for (int second = 1; second <= minutes * 60; ++second) {
            for (int f = 0; f < framesPerSecond; ++f) {
                // Read before the autoplay acts, so a purchase made in its step or in the frame
                // falls between the two readings. If a level is gained while cash goes from 500 to
                // 380, 120 is added to the spending. Income in the same frame lowers that figure,
                // and max keeps it from going below 0.
                const double cashBefore = EconomyManager::Instance()->CashCount();
                const std::int64_t levelsBefore = LevelledUpgradeRecords::TotalLevels(SaveDatasManager::Instance()->allSaveDatas);
                claims.BeforeFrame();
                autoplay.BeforeFrame(world);
                world.StepFrame();
                claims.AfterFrame();
                // Frames 0, 6, up to 54 give ten samples a second. In second 3 of a first call,
                // frame 30 is reported as 2.5.
                if (f % 6 == 0) watch.EveryTenthSecond(elapsed_ + second - 1 + f / static_cast<double>(framesPerSecond));
                // A level bought this frame: what left the wallet paid for it.
                if (LevelledUpgradeRecords::TotalLevels(SaveDatasManager::Instance()->allSaveDatas) > levelsBefore)
                    spentOnUpgrades_ += std::max(0.0, cashBefore - EconomyManager::Instance()->CashCount());
            }
            watch.EverySecond(elapsed_ + second);
            // The autoplay starts campaigns with cash only.
            const Marketing& marketing = SaveDatasManager::Instance()->allSaveDatas.marketing;
            // The cost is added just when a campaign is seen to start, not for each second it
            // runs. The cast turns a negative index into a huge one, so the same bounds check
            // rejects it.
            if (marketing.adCampaignActive && !campaignRan_ &&
                static_cast<std::size_t>(marketing.activeAdCampaignIndex) < marketing.adCampaigns.size())
                played.spentOnCampaigns += marketing.adCampaigns[static_cast<std::size_t>(marketing.activeAdCampaignIndex)].cashCost;
            campaignRan_ = marketing.adCampaignActive;
            // An ASSERT inside the watch ends the watch's function but not this loop, so the loop
            // has to ask.
            if (::testing::Test::HasFatalFailure()) return played;
            if (second % 60 == 0) {
                watch.EveryMinute(second / 60, elapsed_ + second);
                // Spending is added back so that buying something does not look like a loss: 300
                // in the wallet after a 500 area reads as 800. Readings are stored in the order
                // the minutes pass, whatever the order of the list.
                if (std::find(cashMinutes.begin(), cashMinutes.end(), second / 60) != cashMinutes.end())
                    played.cashAt.push_back(EconomyManager::Instance()->CashCount() + played.spentOnCampaigns +
                                            SpentOnAreas(world) + SpentOnMachines(world) + spentOnUpgrades_);
            }
        }
        elapsed_ += minutes * 60;
        const AllSaveDatas& state = SaveDatasManager::Instance()->allSaveDatas;
        played.served = state.diningcustomersServed + state.vipCustomersServed;
        played.kioskOrders = world.prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey, 0);
        return played;
    }

    // The managers are used while the world still runs. Flush comes after Quit, so that anything
    // stored while quitting reaches the file before the next run opens it.
    void SaveAndQuit() {
        SaveDatasManager::Instance()->SaveAppCloseTime();
        SaveDatasManager::Instance()->SaveData();
        world.Quit();
        ASSERT_TRUE(world.prefs().Flush());
    }

    // Declared before the watch, which keeps a reference to it; members are destroyed in reverse,
    // so the world outlives the watch.
    Engine::Testing::TestWorld world;
    App::AutoPlayer autoplay{true};
    RestaurantWatch watch{world};
    TestSupport::MissionClaimWatch claims;

private:
    double elapsed_ = 0.0;
    // Grows over the whole life of the run, unlike the campaign costs, which start at 0 with each
    // Play call.
    double spentOnUpgrades_ = 0.0;
    bool campaignRan_ = false;
};

class RestaurantHourTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef RESTAURANT_UNDER_SANITIZERS
        // Skipping in SetUp keeps the test bodies from running, but the folder member is already
        // made, and TearDown still removes it.
        GTEST_SKIP() << "an hour of simulated play is for the plain suite";
#endif
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-hour");
    // Built from the folder, so it must stay declared after it.
    std::filesystem::path store = folder / "prefs.db";
};

TEST_F(RestaurantHourTest, ANewGameRunsAnHourOnTheAutoplayAlone) {
    HourRun run(store);
    // A reference, not a copy: the checks after Play read the values as they stand at the end of
    // the hour.
    const AllSaveDatas& state = SaveDatasManager::Instance()->allSaveDatas;
    EXPECT_TRUE(FTUEManager::InFTUE()) << "the onboarding leads the first minutes";

    const Played hour = run.Play(60, {20, 40, 60});
    EXPECT_EQ(run.world.prefs().GetInt(TutorialKeys::OnBoardFTUEDone, 0), 1);
    EXPECT_GE(state.orderMachineDatas.orderMachineUnlockCount, 1);
    EXPECT_GE(state.seatsSaveData.seatUnlockedCount, 2);
    EXPECT_GE(state.packingAreaDatas.diningPackingWorkersHiredCount, 2);
    EXPECT_GE(state.cleanerWorkerDatas.numberOfCleanersHired, 1);
    EXPECT_GE(hour.served, 30);
    EXPECT_GE(hour.kioskOrders, hour.served);
    // Must be an ASSERT, since the next lines index the readings and a run cut short would have
    // fewer than three.
    ASSERT_EQ(hour.cashAt.size(), 3u);
    EXPECT_GT(hour.cashAt[1], hour.cashAt[0]);
    EXPECT_GT(hour.cashAt[2], hour.cashAt[1]);
    EXPECT_GT(hour.spentOnCampaigns, 0.0) << "the autoplay runs campaigns";
    EXPECT_GE(state.foodMachineDatas.unlockedMachinesIndices.size(), 2u) << "the autoplay buys machines at their signs";
    EXPECT_GE(run.watch.offersMet(), 10) << "the investor every four minutes, main offers, the kiosks' offer";
    EXPECT_GE(run.claims.claimed, 3) << "the autoplay claims the missions it completes";
    EXPECT_EQ(run.claims.paidAsShown, run.claims.claimed) << "each claim pays customers x multiplier";
    // The first ten minutes are left out while the restaurant fills up. With an early peak of 1000
    // objects, the late peak must lie between 900 and 1100.
    const std::size_t early = run.watch.PeakObjects(10, 30);
    const std::size_t late = run.watch.PeakObjects(40, 60);
    EXPECT_LE(static_cast<double>(late), 1.1 * static_cast<double>(early)) << "objects pile up";
    EXPECT_GE(static_cast<double>(late), 0.9 * static_cast<double>(early));
}

TEST_F(RestaurantHourTest, AGameSavedAtHalfTimeContinuesAfterARelaunch) {
    Played first;
    double cash = 0;
    std::int64_t gems = 0;
    std::int32_t seats = 0;
    {
        // The run lives in this block alone: its world must be gone before the second one opens
        // the same store and sets up its own managers.
        HourRun run(store);
        first = run.Play(30, {});
        cash = EconomyManager::Instance()->CashCount();
        gems = EconomyManager::Instance()->GemsCount();
        seats = SaveDatasManager::Instance()->allSaveDatas.seatsSaveData.seatUnlockedCount;
        run.SaveAndQuit();
    }
    ASSERT_GT(first.served, 0);
    // The constructor has stepped one frame and the autoplay has not acted yet, so the wallet and
    // seats can be compared exactly with those saved.
    HourRun again(store);
    EXPECT_FALSE(FTUEManager::InFTUE()) << "onboarded in the first half";
    EXPECT_EQ(EconomyManager::Instance()->CashCount(), cash) << "no second onboarding reward";
    EXPECT_EQ(EconomyManager::Instance()->GemsCount(), gems);
    EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.seatsSaveData.seatUnlockedCount, seats) << "the seats bought stay";
    // The counts come from the save and include the first half, so being greater proves that the
    // second half added to them.
    const Played second = again.Play(30, {});
    EXPECT_GT(second.served, first.served) << "the counters go on from the save";
    EXPECT_GT(second.kioskOrders, first.kioskOrders);
}

}  // namespace
}  // namespace Game
