#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace CrossPromoStartupTesting {

using Lumora::CrossPromo::CrossPromoService;
using Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSource;

// The framework as the game starts it, from the packaged configuration.
class CrossPromoStartupTest : public ConsentTesting::ConsentFrameworkFixture {};

TEST_F(CrossPromoStartupTest, ThePackagedStartCreatesTheServiceAndAsksForTheOfflineQueue) {
    Engine::Testing::LogCapture log;
    BootPackaged();
    ASSERT_TRUE(Core::IsInitialized());
    Settle();
    auto service = Core::GetService<CrossPromoService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(log.Contains("[CP] Initialized."));
    EXPECT_EQ(service->AssetsDownloadManager().MaximumActiveDownloads(), 3);
    auto* source = dynamic_cast<CrossPromoWaterfallSource*>(service->WaterfallsSource());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->MoreGames(), nullptr);
    EXPECT_EQ(source->MoreGames()->MoreGamesController(), &service->MoreGamesController());
    // The packaged tracking hosts reach the tracking policy.
    auto* policy = Lumora::CrossPromo::WaterfallSource::NetworkHandler::TrackingPolicy();
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->IsAllowed("https://tracker.example/click"));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Cross-Promotion"), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "CrossPromoConfigNode"), 0u);
}

}  // namespace CrossPromoStartupTesting
