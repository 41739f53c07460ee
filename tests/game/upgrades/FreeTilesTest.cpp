/*
 * Checks the shop's free cash and gems tiles, both the ones claimed by a tap and the ones paid for
 * with videos. The fixture launches the restaurant and freezes its clock; tests write a claim time
 * into the save, then claim or advance the clock, and read the wallet, the save and the labels on
 * screen. Labels change only when a frame runs, while a tile's availability can be asked at any
 * moment. Whoever relaunches the restaurant must fetch tiles and data again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/upgrades/shop/FreeCash.h"
#include "game/upgrades/shop/FreeCashRV.h"
#include "game/upgrades/shop/FreeGems.h"
#include "game/upgrades/shop/FreeGemsRV.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/SimulatedAdsRestaurant.h"

namespace Game {
namespace {

constexpr const char* ShopButton = "HUD/Shop";
constexpr const char* FreeCashClaim = "HUD/ShopPanel/FreeCash/ClaimButton";
constexpr const char* CashVideoClaim = "HUD/ShopPanel/FreeCashRV/ClaimButton";
constexpr const char* ShopClose = "HUD/ShopPanel/Close";

// The real restaurant with its clock held still, so a claim time set
// N seconds back is exactly N seconds old.
class FreeTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Launch(false);
    }
    // `withAds`: the framework runs too, its simulated videos waiting for the test's end.
    void Launch(bool withAds) {
        world.reset();  // one restaurant at a time: its managers are single instances
        // Both branches must yield the same type, so the plain restaurant's pointer is released
        // into a RestaurantWithAds, which takes it over.
        world = withAds ? TestSupport::LaunchRestaurantWithAds(App::SimulatedAdModes::Mode::Manual)
                        : TestSupport::RestaurantWithAds(TestSupport::LaunchRestaurant().release());
        // Frames no longer move this clock, so the half seconds spent on opening panels do not
        // count towards any wait.
        world->fakeClock().SetFollowsFrames(false);
        save = SaveDatasManager::Instance();
        wallet = EconomyManager::Instance();
        ASSERT_NE(save, nullptr);
        ASSERT_NE(wallet, nullptr);
    }
    FreeIAPPacksDatas& Data() const { return save->allSaveDatas.freeIAPPacksDatas; }
    // The round-trip format keeps fractions of a second, which the single-precision test needs for
    // ages such as 1199.99997 s.
    std::string Ago(double seconds) const {
        return Engine::TextFormat::FormatRoundTrip(world->fakeClock().Now().AddSeconds(-seconds));
    }
    void OpenShop() {
        ASSERT_TRUE(Engine::ScreenDump::Press(*world, ShopButton));
        world->Advance(0.5f);
    }
    template <class T>
    T& Tile() const {
        T* tile = world->FindObjectOfType<T>(true);
        EXPECT_NE(tile, nullptr);
        return *tile;
    }
    // A missing item gives a text no label uses, so a failed comparison shows at once that the
    // item was absent.
    std::string Label(const char* id) const {
        for (const auto& item : Engine::ScreenDump::List(*world))
            if (item.id == id) return item.text;
        return "(not on screen)";
    }
    int Events(const std::string& name) const {
        int count = 0;
        for (const auto& event : ::Testing::AcceptedGameAnalyticsEvents(*world))
            if (event.eventId == name) ++count;
        return count;
    }

    TestSupport::RestaurantWithAds world;
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
};

// Fractions are cut, not rounded, so 59.9 gives 59. Hours do not roll over into days: 90061 s is
// 25 * 3600 + 61, shown as 25:01:01. Below zero the text stays at 0.
TEST(FreeTileFormat, RemainingTimeShowsHoursMinutesOrPlainSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{59.0f, "59"},       {59.9f, "59"},         {61.0f, "01:01"}, {3599.0f, "59:59"},
                 {3601.0f, "01:00:01"}, {90061.0f, "25:01:01"}, {0.0f, "0"},      {-3.0f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(FreeCurrencyTile::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(FreeTilesTest, ATapTileIsClaimedOnceAndThenCountsDownItsWait) {
    // One second past the 1200 s wait, so the tile is free when the shop opens.
    Data().freeCashClaimedTime = Ago(1201.0);
    OpenShop();
    ASSERT_EQ(Label(FreeCashClaim), "FREE");
    FreeCash& tile = Tile<FreeCash>();
    EXPECT_TRUE(tile.excliamationMark->activeSelf());
    const double before = wallet->CashCount();

    // Two presses before the next frame: the second finds the tile locked.
    tile.ClaimButtonClicked();
    tile.ClaimButtonClicked();
    EXPECT_DOUBLE_EQ(wallet->CashCount(), before + 250.0);
    world->StepFrame();
    EXPECT_EQ(Label(FreeCashClaim), "20:00");
    EXPECT_FALSE(tile.excliamationMark->activeSelf());
    EXPECT_FALSE(tile.claimButton->interactable());
    // 1200 - 1199 leaves one second, shown as a plain 1. The frame after it is needed because
    // moving the clock alone does not redraw the label.
    world->fakeClock().AdvanceSeconds(1199.0);
    world->StepFrame();
    EXPECT_EQ(Label(FreeCashClaim), "1");
    world->fakeClock().AdvanceSeconds(1.0);
    world->StepFrame();
    EXPECT_EQ(Label(FreeCashClaim), "FREE");
    // A claim by tap must not be reported as a video reward.
    EXPECT_EQ(Events("rv:iap_cash_bundle"), 0);
}

TEST_F(FreeTilesTest, AvailabilityComparesTheElapsedSecondsInSinglePrecision) {
    FreeGems& tile = Tile<FreeGems>();
    // The ages below are chosen for this wait. Just under 1200, floats lie about 0.00012 apart, so
    // a value less than about 0.00006 short rounds up to 1200: 0.00003 short does, 0.0001 short
    // does not.
    ASSERT_EQ(tile.waitTime, 1200.0f);
    // 1199.99997 s rounds to 1200 as a float; 1199.9999 s does not.
    Data().freeGemsClaimedTime = Ago(1199.99997);
    EXPECT_TRUE(tile.Available());
    Data().freeGemsClaimedTime = Ago(1199.9999);
    EXPECT_FALSE(tile.Available());
}

TEST_F(FreeTilesTest, MissingOrUnreadableClaimTimesLeaveTheTileClaimable) {
    Engine::Testing::LogCapture log;
    FreeGems& tile = Tile<FreeGems>();
    for (const char* stored : {"", "yesterday"}) {
        Data().freeGemsClaimedTime = stored;
        EXPECT_TRUE(tile.Available()) << stored;
    }
    // Logged once, not every frame.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "does not read"), 1u);
    const std::int64_t gems = wallet->GemsCount();
    tile.ClaimButtonClicked();
    EXPECT_EQ(wallet->GemsCount(), gems + 5);
    Engine::DateTime stamped;
    // The claim replaces the unreadable text with a time that parses, and from then on the tile
    // waits as usual.
    EXPECT_TRUE(Engine::TextFormat::TryParseRoundTrip(Data().freeGemsClaimedTime, stamped));
    EXPECT_FALSE(tile.Available());
}

TEST_F(FreeTilesTest, AZoneChangeLeavesTheRemainingTimeAsItWas) {
    Data().freeCashClaimedTime = Ago(600.0);
    OpenShop();
    ASSERT_EQ(Label(FreeCashClaim), "10:00");
    // Moves the zone by an hour without moving the instant. If local clock readings were compared,
    // the ten minutes left would be off by that hour.
    world->fakeClock().SetOffsetSeconds(3600);
    world->StepFrame();
    EXPECT_EQ(Label(FreeCashClaim), "10:00");
}

TEST_F(FreeTilesTest, CashTilesPayByChapterAndDoubleUnderDoubleEarning) {
    FreeCash& tile = Tile<FreeCash>();
    // The scene's amount stands for chapters outside the first three.
    tile.rewardCount = 100;
    // Run again by hand so that it sees the amount just set. Chapter 4 follows chapter 3's 750 and
    // must still pay 100, so the scene's amount has to survive the chapters between.
    tile.Awake();
    const struct {
        std::int32_t chapter;
        double pays;
    } cases[] = {{0, 100.0}, {1, 250.0}, {2, 500.0}, {3, 750.0}, {4, 100.0}};
    for (bool doubled : {false, true}) {
        wallet->twoXEarningActive = [doubled] { return doubled; };
        for (const auto& c : cases) {
            save->allSaveDatas.currentPrestigeLevel = c.chapter;
            // The chapter is changed behind the tile's back, so enabling it again lets it pick the
            // amount for the new one.
            tile.OnEnable();
            // Each claim locks the tile, so an old claim time is written before the next one; 5000
            // s is well past the wait.
            Data().freeCashClaimedTime = Ago(5000.0);
            const double before = wallet->CashCount();
            tile.ClaimButtonClicked();
            EXPECT_DOUBLE_EQ(wallet->CashCount() - before, doubled ? 2 * c.pays : c.pays) << c.chapter;
        }
    }
}

TEST_F(FreeTilesTest, ThreeVideosPayThreeTimesThenLockTheTileForADay) {
    // Replaces the restaurant that SetUp made, so every reference below is taken after this call.
    Launch(true);
    auto& ads = TestSupport::SimulatedAds(*world);
    Data().freeGemsRVClaimedTime = Ago(90000.0);
    // The count behaves as videos left, not videos seen: three rewards use it up, the tile locks
    // and the count is back at 3.
    Data().freeGemsRVWatchedCount = 3;
    OpenShop();
    FreeGemsRV& tile = Tile<FreeGemsRV>();
    const std::int64_t gems = wallet->GemsCount();
    for (int video = 1; video <= 3; ++video) {
        ASSERT_TRUE(tile.Available()) << video;
        tile.ClaimButtonClicked();
        world->Advance(0.5f);
        // The simulated video waits until it is finished here, so the reward cannot arrive
        // earlier. Each one pays 5 gems, 15 in all.
        ASSERT_TRUE(ads.Finish(App::SimulatedAdModes::Outcome::Reward)) << video << " " << ads.Describe();
        world->Advance(0.5f);
        EXPECT_EQ(wallet->GemsCount(), gems + 5 * video);
    }
    EXPECT_EQ(Data().freeGemsRVWatchedCount, 3);
    EXPECT_FALSE(tile.Available());
    EXPECT_EQ(Events("rv:iap_gems_bundle"), 3);
    // 86399 + 1 seconds make the full day of 86400; the tile is still locked one second before.
    world->fakeClock().AdvanceSeconds(86399.0);
    EXPECT_FALSE(tile.Available());
    world->fakeClock().AdvanceSeconds(1.0);
    EXPECT_TRUE(tile.Available());
}

TEST_F(FreeTilesTest, LateOrFailedVideoAnswersChangeNothing) {
    TestSupport::FloatingMessages messages(*world);
    Data().freeCashRVClaimedTime = Ago(90000.0);
    // One video left, so a single rewarded answer pays 250, locks the tile and sets the count back
    // to 3.
    Data().freeCashRVWatchedCount = 1;
    OpenShop();
    FreeCashRV& tile = Tile<FreeCashRV>();
    const double cash = wallet->CashCount();

    // No video ready: the notice, nothing paid.
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, CashVideoClaim));
    world->StepFrames(2);
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
    EXPECT_DOUBLE_EQ(wallet->CashCount(), cash);

    // Two answers for one lock: the second comes after the tile locked.
    tile.OnAdSuccessfullyWatched(true);
    tile.OnAdSuccessfullyWatched(true);
    EXPECT_DOUBLE_EQ(wallet->CashCount(), cash + 250.0);
    EXPECT_EQ(Data().freeCashRVWatchedCount, 3);
    EXPECT_EQ(Events("rv:iap_cash_bundle"), 1);
}

TEST_F(FreeTilesTest, TheShopButtonOpensFourTilesAndClosesAgain) {
    OpenShop();
    for (const char* tile : {"FreeCash", "FreeGems", "FreeCashRV", "FreeGemsRV"})
        EXPECT_NE(Engine::ScreenDump::Find(*world, std::string("HUD/ShopPanel/") + tile + "/ClaimButton"), nullptr) << tile;
    // The reward text ends in a space, which the comparison must include.
    EXPECT_EQ(Label("HUD/ShopPanel/FreeCash/Reward"), "250 ");
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, ShopClose));
    // The panel gets a second to close before its button is looked for and must be gone.
    world->Advance(1.0f);
    EXPECT_EQ(Engine::ScreenDump::Find(*world, FreeCashClaim), nullptr);
}

}  // namespace
}  // namespace Game
