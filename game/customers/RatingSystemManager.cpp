/*
 * Keeps the customer rating: serve times become stars, stars add up to a stored sum, and the sum
 * over the number of rated customers gives the average shown on the labels. Start restores the
 * reviews and the sum before it draws anything. After that, each rating, immediate or delayed,
 * goes through Record, which updates the queue, the labels, the preferences and the HUD button in
 * turn. UpdateMainRating also starts or cancels the reward timer, so the labels and the timer
 * follow the same average.
 */
#include "game/customers/RatingSystemManager.h"

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

// Compares the time left with shares of the total, best first, so the first match wins. With a
// total of 60 and 20 taken, 40 is left: below 45 but at least 30, so 3 stars. Overrunning a
// positive total leaves a negative rest and gives 0, while two zeros give 5.
std::int32_t RatingSystemManager::StarsFor(float taken, float total) {
    const float left = total - taken;
    if (left >= 0.9f * total) return 5;
    if (left >= 0.75f * total) return 4;
    if (left >= 0.5f * total) return 3;
    if (left >= 0.3f * total) return 2;
    if (left >= 0.2f * total) return 1;
    return 0;
}

float RatingSystemManager::RoundedAverage(std::int32_t total, std::int32_t customers) {
    if (customers <= 0) return 0.0f;
    // A sum of 14 over 3 customers is 4.6667, scaled to 466.67, rounded to 467 and returned as
    // 4.67.
    const float average = static_cast<float>(total) / static_cast<float>(customers);
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(average * 100.0f) / 100.0f;
}

void RatingSystemManager::Start() {
    LoadData();
    totalRating = world().prefs().GetInt(TOTAL_RATINGS, 0);
    if (totalRating < 0) {
        Engine::Log::Warning("Stored totalRating " + std::to_string(totalRating) + " is negative; read as 0", name());
        totalRating = 0;
    }
    UpdateMainRating();
    UpdateAllRatingUi();
    if (RatedCustomers() > 0 || !customerRatingsQueue.empty()) ShowHudButton();
}

std::int32_t RatingSystemManager::RatedCustomers() const {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr ? save->allSaveDatas.totalNormalCustomers : 0;
}

std::int32_t RatingSystemManager::DoRating(float timeTakenToServeAllFoods, float totalTimeForServeAllFoods) {
    return Record(StarsFor(timeTakenToServeAllFoods, totalTimeForServeAllFoods));
}

void RatingSystemManager::RateLater(float seconds, float taken, float total, bool receivedNothing,
                                    Engine::InlineFunction<void(std::int32_t)> shown) {
    Invoke(seconds, [this, taken, total, receivedNothing, shown = std::move(shown)] {
        const std::int32_t stars = receivedNothing ? Record(0) : DoRating(taken, total);
        if (shown) shown(stars);
    });
}

const std::vector<std::string>& RatingSystemManager::ReviewsFor(std::int32_t stars) const {
    if (stars <= 1) return customerBadReview;
    if (stars <= 3) return customerAverageReview;
    return cutomerGoodReview;
}

const std::string& RatingSystemManager::Draw(const std::vector<std::string>& texts) {
    static const std::string none;
    if (texts.empty()) return none;
    return texts[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(texts.size())))];
}

std::int32_t RatingSystemManager::Record(std::int32_t stars) {
    // Compares before adding, since signed overflow would be undefined; the sum stays at the
    // maximum instead.
    totalRating = totalRating > std::numeric_limits<std::int32_t>::max() - stars ? std::numeric_limits<std::int32_t>::max()
                                                                                  : totalRating + stars;
    std::vector<CustomerRating>& reviews = customerRatingsQueue;
    // At 20 reviews the rotation starts at index 1: the oldest moves to the back and is
    // overwritten below. A list of 23 would start at index 4, and the resize would then drop three
    // of the four old reviews.
    if (reviews.size() >= MaxReviews) {
        // The oldest leave; the last slot keeps one's text storage.
        std::rotate(reviews.begin(), reviews.begin() + static_cast<std::ptrdiff_t>(reviews.size() - MaxReviews + 1),
                    reviews.end());
        reviews.resize(MaxReviews);
    } else {
        reviews.reserve(MaxReviews);
        reviews.emplace_back();
    }
    CustomerRating& review = reviews.back();
    review.customerName = Draw(customerNames);
    review.review = Draw(ReviewsFor(stars));
    review.rating = stars;
    UpdateMainRating();
    world().prefs().SetInt(TOTAL_RATINGS, totalRating);
    SaveData();
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    ShowHudButton();
    return stars;
}

std::string RatingSystemManager::RatingText() const {
    const float average = RoundedAverage(totalRating, RatedCustomers());
    if (RatedCustomers() <= 0 || average == 0.0f) return NoRatingText;
    return Engine::TextFormat::RoundTrip(average);
}

void RatingSystemManager::UpdateMainRating() {
    const std::string text = RatingText();
    if (hudRatingText) hudRatingText->SetText(text);
    if (panelRatingText) panelRatingText->SetText(text);
    const float average = RoundedAverage(totalRating, RatedCustomers());
    // A timer already pending is left alone, so further good ratings do not restart the wait. One
    // average below the threshold cancels it, and the wait then begins again in full.
    if (average >= RatingThreshold && !HighRatingTimerRunning()) {
        Engine::Log::Info("High rating timer started...", name());
        highRatingTimer_ = Invoke(TimerDuration, [this] {
            Engine::Log::Info(Engine::TextFormat::RoundTrip(TimerDuration) + " seconds passed with rating >= 4.5!", name());
            AddRatingReward();
        });
    } else if (average < RatingThreshold && HighRatingTimerRunning()) {
        Engine::Log::Info("High rating timer stoped...", name());
        highRatingTimer_.Cancel();
    }
}

void RatingSystemManager::UpdateAllRatingUi() {
    std::size_t i = 0;
    for (const CustomerRating& review : customerRatingsQueue) {
        if (i >= allCustomerRatingUi.size()) break;
        if (CustomerRatingUi* row = allCustomerRatingUi[i].Get()) {
            row->gameObject().SetActive(true);
            row->SetData(review);
        }
        // A missing row still uses up its index, so the review at that position is not shown
        // elsewhere.
        ++i;
    }
}

void RatingSystemManager::LoadData() {
    Engine::Prefs& prefs = world().prefs();
    const std::string text = prefs.GetString(RatingDataKey);
    customerRatingsQueue.clear();
    ratingData = {};
    if (text.empty()) {
        SaveData();
        return;
    }
    // Parsed into a local record first, so a failed read leaves nothing half filled in the
    // members.
    CustomerRatingData read;
    if (const auto result = Engine::Json::FromJson(text, read); !result) {
        Engine::Log::Warning("Stored ratingData does not read (" + result.error + "); reviews start empty, the text kept under " +
                                 CorruptRatingDataKey,
                             name());
        // The copy must come before SaveData, which overwrites the main key with an empty list.
        prefs.SetString(CorruptRatingDataKey, text);
        SaveData();
        return;
    }
    std::vector<CustomerRating>& stored = read.customerRatings;
    // Reviews are stored oldest first, so the front is cut: of 23, the first 3 go.
    if (stored.size() > MaxReviews) stored.erase(stored.begin(), stored.end() - static_cast<std::ptrdiff_t>(MaxReviews));
    for (CustomerRating& review : stored) {
        review.rating = std::clamp(review.rating, 0, MaxStars);
        customerRatingsQueue.push_back(review);
    }
    // Moved only after the loop, because `stored` refers into `read`.
    ratingData = std::move(read);
}

void RatingSystemManager::SaveData() {
    ratingData.customerRatings.assign(customerRatingsQueue.begin(), customerRatingsQueue.end());
    ratingText_.clear();
    Engine::Json::AppendJson(ratingData, ratingText_);
    world().prefs().SetString(RatingDataKey, std::string_view(ratingText_));
}

void RatingSystemManager::AddRatingReward() {
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseGems(RatingRewardGems);
}

void RatingSystemManager::ShowHudButton() {
    if (hudButtonShown_) return;
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    // The flag stays false when the registry is missing or its button list has another size, so
    // the next rating tries again.
    if (registry == nullptr || registry->hudButtons.size() != GlobalVariablesContainer::HudButtonCount) return;
    hudButtonShown_ = true;
    registry->EnableGivenHUDButton(HudButtonName);
}

}  // namespace Game
