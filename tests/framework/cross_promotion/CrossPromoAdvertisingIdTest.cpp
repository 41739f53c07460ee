/*
 * Checks which advertising identifier the cross promotion service gives for each consent answer. A
 * test boots the SDKs, answers the consent questions and then reads the identifier, either from
 * the service's cache or through a new request that is given time to settle.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "tests/support/PublisherSdkFixture.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace CrossPromoAdvertisingIdTesting {

using Lumora::CrossPromo::CrossPromoService;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;

// The identifier the tracking macros get, over the framework's consent and identifier services.
class CrossPromoAdvertisingIdTest : public SdkTesting::PublisherSdkFixture {
protected:
    // Failures come back as the texts "no service" and "pending", so a failed comparison names its
    // cause.
    std::string FetchId() {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) return "no service";
        auto id = service->GetAdvertisingId();
        Settle();
        return id.IsCompleted() ? id.Result() : "pending";
    }
    static constexpr const char* Zeros = CrossPromoService::ZeroAdvertisingId;
};

struct IdCase {
    ConsentStatus answer;
    const char* expected;
};

class CrossPromoAdvertisingIdAnswerTest : public CrossPromoAdvertisingIdTest,
                                          public ::testing::WithParamInterface<IdCase> {};

TEST_P(CrossPromoAdvertisingIdAnswerTest, OnlyAGrantedAnswerIsKept) {
    BootSdks();
    ASSERT_NE(Core::GetService<CrossPromoService>(), nullptr);
    // Before any answer the cache already holds the zeros, so callers never see an empty
    // identifier at this point.
    EXPECT_EQ(Core::GetService<CrossPromoService>()->CachedAdvertisingId(), Zeros);
    AnswerBoth(GetParam().answer);
    EXPECT_EQ(FetchId(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, CrossPromoAdvertisingIdAnswerTest,
                         ::testing::Values(IdCase{ConsentStatus::Granted, "ad-id-1"},
                                           IdCase{ConsentStatus::Denied, CrossPromoService::ZeroAdvertisingId},
                                           // Its answer carries an error message.
                                           IdCase{ConsentStatus::Unavailable, CrossPromoService::ZeroAdvertisingId}));

TEST_F(CrossPromoAdvertisingIdTest, AWithdrawnConsentPutsTheZerosBack) {
    BootSdks();
    AnswerBoth(ConsentStatus::Granted);
    // The real identifier has to be in place first, otherwise the zeros below would prove nothing.
    ASSERT_EQ(FetchId(), "ad-id-1");
    AdvertisingIdWillBe(ConsentStatus::Denied);
    Ask(ConsentType::AdvertisingIdentifier);
    // The cache is read before FetchId, because a new request could itself put the zeros there and
    // hide a cache that the withdrawal left unchanged.
    EXPECT_EQ(Core::GetService<CrossPromoService>()->CachedAdvertisingId(), Zeros);
    EXPECT_EQ(FetchId(), Zeros);
}

}  // namespace CrossPromoAdvertisingIdTesting
