// Stars, reviews, the average on the HUD and in the panel, the stored
// "ratingData" and "totalRating", and the high-rating timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/json/RecordJson.h"
#include "engine/testing/LogCapture.h"
#include "game/scene/SceneWidgets.h"
#include "tests/game/customers/MarketingWorld.h"

namespace Game {
namespace {

bool ReviewListHas(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Launching is a step of its own, not part of construction, so that a test can first put stored
// ratings into the prefs, which are read at start.
class RatingSystemTest : public ::testing::Test {
protected:
    // The customer count is what the rating total is divided by, so a test that presets a total
    // passes a matching count here.
    void Launch(std::int32_t customers = 0) {
        ASSERT_NO_FATAL_FAILURE(scene.Launch([customers](AllSaveDatas& state) { state.totalNormalCustomers = customers; }));
        ratings = scene.ratings;
    }
    // A customer leaves and rates, as the customer's way out counts it.
    std::int32_t Rate(float taken, float total) const {
        // The count goes up before the rating, because the average shown by DoRating already
        // divides by it. In the other order the first rating would be divided by 0 customers.
        ++SaveDatasManager::Instance()->allSaveDatas.totalNormalCustomers;
        return ratings->DoRating(taken, total);
    }
    std::string Stored() const { return scene.world->prefs().GetString(RatingSystemManager::RatingDataKey); }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a parse failure is
    // recorded with the stored text and the test runs on.
    CustomerRatingData StoredData() const {
        CustomerRatingData data;
        EXPECT_TRUE(Engine::Json::FromJson(Stored(), data)) << Stored();
        return data;
    }

    Testing::MarketingWorld scene;
    // Null until Launch has run; the object belongs to the scene.
    RatingSystemManager* ratings = nullptr;
};

TEST(RatingStars, TheLeftShareOfTheAllowedTimeGivesTheStars) {
    struct Case {
        float taken, total;
        std::int32_t stars;
    };
    // The stars follow from (total - taken) / total. Of 10 s, 1 s taken leaves 90% and gives 5
    // stars, 1.5 s leaves 85% and gives 4, and 8.5 s leaves 15% and gives 0. Taking longer than
    // allowed makes the share negative, which also ends at 0.
    for (const Case& c : std::vector<Case>{{1.0f, 10.0f, 5}, {1.5f, 10.0f, 4}, {4.0f, 10.0f, 3}, {6.5f, 10.0f, 2},
                                            {7.5f, 10.0f, 1}, {8.5f, 10.0f, 0}, {10.0f, 10.0f, 0}, {0.0f, 1.0f, 5},
                                            {12.0f, 10.0f, 0}})
        EXPECT_EQ(RatingSystemManager::StarsFor(c.taken, c.total), c.stars) << c.taken << " of " << c.total;
}

TEST_F(RatingSystemTest, ANewGameStoresAnEmptyRecordAndShowsNoRating) {
    Launch();
    // The empty record is written at start, before a customer has rated.
    EXPECT_EQ(Stored(), R"({"customerRatings":[]})");
    EXPECT_EQ(ratings->hudRatingText->text(), "--");
    EXPECT_EQ(ratings->panelRatingText->text(), "--");
    EXPECT_FALSE(ratings->HighRatingTimerRunning());
}

TEST_F(RatingSystemTest, ARatingIsStoredAsAReviewInTheRecordFormat) {
    Launch();
    EXPECT_EQ(Rate(4.0f, 10.0f), 3);
    ASSERT_EQ(ratings->customerRatingsQueue.size(), 1u);
    const CustomerRating& review = ratings->customerRatingsQueue.back();
    EXPECT_TRUE(ReviewListHas(ratings->customerNames, review.customerName)) << review.customerName;
    EXPECT_TRUE(ReviewListHas(ratings->customerAverageReview, review.review)) << review.review;
    // The whole text is compared, so a change in key names, key order or spacing shows up here.
    // The name and the review are inserted unescaped, so this holds only while those texts contain
    // no quotes or backslashes.
    EXPECT_EQ(Stored(), R"({"customerRatings":[{"customerName":")" + review.customerName + R"(","review":")" +
                            review.review + R"(","rating":3}]})");
    // The sum of stars has its own key, because the record holds just the latest reviews and the
    // sum can't be rebuilt from it.
    EXPECT_EQ(scene.world->prefs().GetInt(RatingSystemManager::TOTAL_RATINGS), 3);
    EXPECT_EQ(ratings->hudRatingText->text(), "3");
    EXPECT_TRUE(SaveDatasManager::Instance()->saveTriggred) << "sum and count are saved together";

    // The rows fill at start (or when asked), not on every rating.
    CustomerRatingUi& row = *ratings->allCustomerRatingUi.at(0);
    EXPECT_FALSE(row.gameObject().activeSelf());
    ratings->UpdateAllRatingUi();
    EXPECT_TRUE(row.gameObject().activeSelf());
    EXPECT_EQ(row.customerNameAndReviewText->text(),
              review.customerName + "\n<size=60%><color=#2C354E>" + review.review + "</color>");
    ASSERT_EQ(row.stars.size(), 5u);
    // An interactable star is a lit one: with a rating of 3, stars 0 to 2 are lit and 3 and 4 are
    // not.
    for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(row.stars[s]->interactable(), s < 3) << s;
    EXPECT_FALSE(ratings->allCustomerRatingUi.at(1)->gameObject().activeSelf());
}

TEST_F(RatingSystemTest, EachBandTakesItsTexts) {
    Launch();
    struct Case {
        float taken;
        const std::vector<std::string>* texts;
    };
    // Of 10 s, these times give 0, 1, 2, 4 and 5 stars. So 0 and 1 draw from the bad texts, 2 from
    // the average ones, and 4 and 5 from the good ones.
    for (const Case& c : std::vector<Case>{{9.0f, &ratings->customerBadReview}, {7.5f, &ratings->customerBadReview},
                                            {6.5f, &ratings->customerAverageReview}, {1.5f, &ratings->cutomerGoodReview},
                                            {0.0f, &ratings->cutomerGoodReview}}) {
        Rate(c.taken, 10.0f);
        EXPECT_TRUE(ReviewListHas(*c.texts, ratings->customerRatingsQueue.back().review)) << c.taken;
    }
}

TEST_F(RatingSystemTest, TheTwentyFirstReviewDropsTheOldestAndARelaunchKeepsThemAll) {
    Launch();
    for (int i = 0; i < 21; ++i) Rate(i == 0 ? 8.5f : 1.0f, 10.0f);  // 0 stars first, then 5s
    // Dropping a review does not take its stars or its customer out of the average: 0 + 20 x 5 =
    // 100 stars over 21 customers gives 4.76. Averaging the 20 kept reviews would give 5.
    EXPECT_EQ(ratings->totalRating, 100);
    ASSERT_EQ(ratings->customerRatingsQueue.size(), 20u);
    const CustomerRatingData stored = StoredData();
    ASSERT_EQ(stored.customerRatings.size(), 20u);
    for (const CustomerRating& review : stored.customerRatings) EXPECT_EQ(review.rating, 5) << "the 0 was the oldest";
    EXPECT_EQ(ratings->hudRatingText->text(), "4.76");

    // A second world stands in for the relaunch. The reviews and the sum are carried over through
    // the prefs, while the customer count goes in through the save state, since that is where it
    // is kept.
    Testing::MarketingWorld again;
    again.world->prefs().SetString(RatingSystemManager::RatingDataKey, Stored());
    again.world->prefs().SetInt(RatingSystemManager::TOTAL_RATINGS, 100);
    ASSERT_NO_FATAL_FAILURE(again.Launch([](AllSaveDatas& state) { state.totalNormalCustomers = 21; }));
    EXPECT_EQ(std::vector<CustomerRating>(again.ratings->customerRatingsQueue.begin(), again.ratings->customerRatingsQueue.end()),
              stored.customerRatings);
    EXPECT_EQ(again.ratings->panelRatingText->text(), "4.76");
    EXPECT_TRUE(again.ratings->allCustomerRatingUi.at(19)->gameObject().activeSelf()) << "rows filled at start";
    // Rows follow the queue from oldest to newest, so the last row shows the latest review.
    EXPECT_EQ(again.ratings->allCustomerRatingUi.at(19)->customerNameAndReviewText->text(),
              CustomerRatingUi::RowText(stored.customerRatings.back()));
}

TEST_F(RatingSystemTest, AHighAverageRunsTheTimerThatAddsTwoGems) {
    // 9 stars over 2 customers give exactly 4.5, which shows that the threshold itself already
    // counts as high. The total has to be in the prefs before Launch reads it.
    scene.world->prefs().SetInt(RatingSystemManager::TOTAL_RATINGS, 9);
    // Capturing begins before Launch because the timer starts, and logs, during it.
    Engine::Testing::LogCapture log;
    Launch(2);
    EXPECT_EQ(ratings->hudRatingText->text(), "4.5");
    EXPECT_TRUE(ratings->HighRatingTimerRunning());
    EXPECT_TRUE(log.Contains("High rating timer started..."));
    const std::int64_t gems = scene.wallet->GemsCount();
    scene.world->Advance(600.5f);
    EXPECT_TRUE(log.Contains("600 seconds passed with rating >= 4.5!"));
    EXPECT_EQ(scene.wallet->GemsCount(), gems + RatingSystemManager::RatingRewardGems);
    // The timer pays once and does not restart by itself, though the average is still 4.5.
    EXPECT_FALSE(ratings->HighRatingTimerRunning());
    // The next rating at the threshold starts the next timer.
    Rate(0.0f, 1.0f);
    // Five more stars make 14 over 3 customers, about 4.67.
    EXPECT_TRUE(ratings->HighRatingTimerRunning());
}

TEST_F(RatingSystemTest, AnAverageBelowTheThresholdStopsTheTimer) {
    scene.world->prefs().SetInt(RatingSystemManager::TOTAL_RATINGS, 9);
    Launch(2);
    ASSERT_TRUE(ratings->HighRatingTimerRunning());
    Engine::Testing::LogCapture log;
    // 449 / 100 is 4.49, just under the threshold. Setting the fields directly rates nobody, so
    // the update has to be called by hand.
    ratings->totalRating = 449;
    SaveDatasManager::Instance()->allSaveDatas.totalNormalCustomers = 100;
    ratings->UpdateMainRating();
    EXPECT_EQ(ratings->hudRatingText->text(), "4.49");
    EXPECT_FALSE(ratings->HighRatingTimerRunning());
    EXPECT_TRUE(log.Contains("High rating timer stoped..."));
    const std::int64_t gems = scene.wallet->GemsCount();
    // Running past the full 600 s shows that the stopped timer doesn't pay later on.
    scene.world->Advance(601.0f);
    EXPECT_EQ(scene.wallet->GemsCount(), gems);
}

TEST_F(RatingSystemTest, AnAverageOfZeroShowsNoRating) {
    Launch();
    Rate(9.0f, 10.0f);
    // 0 stars from 1 customer average 0, which reads the same as having no ratings, although the
    // review itself is queued.
    EXPECT_EQ(ratings->hudRatingText->text(), "--");
    EXPECT_EQ(ratings->customerRatingsQueue.size(), 1u);
}

TEST_F(RatingSystemTest, TheFirstRatingShowsTheHudButtonThatOpensThePanel) {
    Launch();
    Engine::Button* button = SceneWidgets::HudButton(*scene.world, RatingSystemManager::HudButtonName);
    ASSERT_NE(button, nullptr);
    const auto* group = button->GetComponent<Engine::CanvasGroup>();
    // The hidden button still exists and can be found; only the alpha of its group tells whether
    // it shows.
    EXPECT_FALSE(group->alpha() > 0.5f);
    Rate(1.0f, 10.0f);
    EXPECT_TRUE(group->alpha() > 0.5f);
    button->onClick.Invoke();
    scene.world->Advance(0.2f);
    EXPECT_TRUE(ratings->panelRatingText->gameObject().activeInHierarchy());
}

TEST_F(RatingSystemTest, DamagedStoredDataIsReadAsFarAsItGoes) {
    Engine::Prefs& prefs = scene.world->prefs();
    std::string many = R"({"customerRatings":[)";
    // Builds reviews N0 to N22, each with 4 stars except N21 with -3 and N22 with 9.
    for (int i = 0; i < 23; ++i) {
        if (i > 0) many += ",";
        many += R"({"customerName":"N)" + std::to_string(i) + R"(","review":"r","rating":)" +
                std::to_string(i == 22 ? 9 : i == 21 ? -3 : 4) + "}";
    }
    many += "]}";
    prefs.SetString(RatingSystemManager::RatingDataKey, many);
    prefs.SetInt(RatingSystemManager::TOTAL_RATINGS, -40);
    Engine::Testing::LogCapture log;
    Launch();
    ASSERT_EQ(ratings->customerRatingsQueue.size(), 20u);
    EXPECT_EQ(ratings->customerRatingsQueue.front().customerName, "N3") << "the newest 20 stay";
    // With N0 to N2 dropped, places 18 and 19 hold N21 and N22, whose ratings are pulled into the
    // range 0 to 5.
    EXPECT_EQ(ratings->customerRatingsQueue[18].rating, 0);
    EXPECT_EQ(ratings->customerRatingsQueue[19].rating, 5);
    // A negative sum restarts at 0 with a single warning.
    EXPECT_EQ(ratings->totalRating, 0);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "negative"), 1u);
}

TEST_F(RatingSystemTest, UnreadableStoredReviewsStartEmptyAndAreKept) {
    scene.world->prefs().SetString(RatingSystemManager::RatingDataKey, "{not json");
    Engine::Testing::LogCapture log;
    Launch();
    EXPECT_TRUE(ratings->customerRatingsQueue.empty());
    // The unreadable text is kept under a second key, since the empty record then takes its place
    // under the first.
    EXPECT_EQ(scene.world->prefs().GetString(RatingSystemManager::CorruptRatingDataKey), "{not json");
    EXPECT_EQ(Stored(), R"({"customerRatings":[]})");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "ratingData"), 1u);
}

TEST_F(RatingSystemTest, ACustomerThatReceivedNothingRatesZero) {
    Launch();
    // 0 is a valid result, so -1 marks that the callback has not run yet.
    std::int32_t shown = -1;
    // With 0 s taken of 0 s there is no share of time to work out, yet the result must be 0 stars
    // with a bad review. It comes after the 6 s delay, so the checks sit at 5.9 s and 6.1 s.
    ratings->RateLater(6.0f, 0.0f, 0.0f, true, [&](std::int32_t stars) { shown = stars; });
    scene.world->Advance(5.9f);
    EXPECT_EQ(shown, -1);
    scene.world->Advance(0.2f);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(ratings->customerRatingsQueue.size(), 1u);
    EXPECT_EQ(ratings->customerRatingsQueue.back().rating, 0);
    EXPECT_TRUE(ReviewListHas(ratings->customerBadReview, ratings->customerRatingsQueue.back().review));
}

}  // namespace
}  // namespace Game
