/*
 * Starts the facade twice in a test world without ad services, checks that one start event comes
 * of it, and then makes the ready, show and hide calls to see that no video success is reported.
 */
#include "framework/garnisher/orvex_facade/Orvex.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace Lumora {
namespace {

TEST(Orvex, StartsOncePerWorldAndAnswersNotReadyWithoutAdServices) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    int starts = 0;
    int successes = 0;
    auto onStart = Orvex::InitializationStartEvent.Subscribe([&] { ++starts; });
    auto onSuccess = Orvex::VideoSuccessEvent.Subscribe([&] { ++successes; });
    Orvex::StartOrvex(world);
    Orvex::StartOrvex(world);
    EXPECT_EQ(starts, 1);
    ASSERT_NE(world.Find(Orvex::ObjectName), nullptr);
    // Living in the persistent scene keeps the facade's object from being tied to a level's scene.
    EXPECT_EQ(&world.Find(Orvex::ObjectName)->scene(), &world.persistentScene());

    EXPECT_FALSE(Orvex::IsRewardedReady("rv_video", true));
    EXPECT_FALSE(Orvex::IsInterstitialReady("level_ads"));
    Orvex::ShowRewarded("rv_video");
    Orvex::ShowInterstitial("level_ads");
    Orvex::ShowBanner();
    Orvex::HideBanner();
    EXPECT_EQ(successes, 0);

    // This world lives beside the first one, so a started flag kept for the whole process would
    // fail here.
    Engine::Testing::TestWorld other;
    EXPECT_FALSE(Orvex::IsStarted(other));
}

}  // namespace
}  // namespace Lumora
