#pragma once
#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerRating.h"
#include "game/customers/CustomerRatingData.h"
#include "game/customers/CustomerRatingUi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

// Turns a customer's two serve times into stars, keeps the sum of all stars
// ("totalRating") and the last 20 reviews ("ratingData"), shows the average
// on the HUD and in the ratings panel, and runs the high-rating timer.
class RatingSystemManager : public Engine::Component {
public:
    // Every new instance takes the field.
    static inline RatingSystemManager* instance = nullptr;
    static RatingSystemManager* Instance() { return instance; }

    static constexpr const char* TOTAL_RATINGS = "totalRating";
    static constexpr const char* RatingDataKey = "ratingData";
    // An unreadable "ratingData" is kept here, not lost.
    static constexpr const char* CorruptRatingDataKey = "ratingData_corrupt";
    static constexpr std::size_t MaxReviews = 20;
    static constexpr std::int32_t MaxStars = 5;
    static constexpr std::int64_t RatingRewardGems = 2;
    static constexpr const char* NoRatingText = "--";
    static constexpr const char* HudButtonName = "Rating";

    Engine::Ref<Engine::Text> hudRatingText;
    Engine::Ref<Engine::Text> panelRatingText;
    std::int32_t totalRating = 0;
    CustomerRatingData ratingData;
    std::vector<std::string> customerNames;
    std::vector<std::string> cutomerGoodReview;
    std::vector<std::string> customerAverageReview;
    std::vector<std::string> customerBadReview;
    std::vector<Engine::Ref<CustomerRatingUi>> allCustomerRatingUi;
    // Oldest first. A full list reuses its oldest review's slot, so a new
    // review takes no memory of its own.
    std::vector<CustomerRating> customerRatingsQueue;
    float RatingThreshold = 4.5f;
    float TimerDuration = 600.0f;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The stars for the two times, recorded as a review; also requests a
    // game save, so the sum and the count of rated customers stay together.
    std::int32_t DoRating(float timeTakenToServeAllFoods, float totalTimeForServeAllFoods);
    // Rates after `seconds` of scaled time on this manager's clock, so the
    // rating outlives a customer that reaches its exit first. A customer that
    // received nothing gets 0 stars, not the 5 of "nothing against nothing".
    // `shown` keeps a small capture inline: one per customer that leaves.
    void RateLater(float seconds, float taken, float total, bool receivedNothing,
                   Engine::InlineFunction<void(std::int32_t)> shown);

    void UpdateMainRating();
    void UpdateAllRatingUi();
    void LoadData();
    void SaveData();
    void AddRatingReward();

    bool HighRatingTimerRunning() const { return highRatingTimer_.IsPending(); }
    // What both labels show: "--" before the first rated customer or at an
    // average of 0, else the rounded average ("4.5", "4.67").
    std::string RatingText() const;

    static std::int32_t StarsFor(float taken, float total);
    // totalRating / customers to two decimals, halves to even; 0 without customers.
    static float RoundedAverage(std::int32_t total, std::int32_t customers);

private:
    std::string ratingText_;  // the saved JSON, written into a kept buffer
    std::int32_t Record(std::int32_t stars);
    // Uniformly from the list; empty for an empty list.
    const std::string& Draw(const std::vector<std::string>& texts);
    const std::vector<std::string>& ReviewsFor(std::int32_t stars) const;
    std::int32_t RatedCustomers() const;
    void ShowHudButton();

    Engine::InvokeHandle highRatingTimer_;
    bool hudButtonShown_ = false;
};

}  // namespace Game
