// The booted restaurant's idle frame with the packaged ad layer started and
// every provider's ad loaded (the simulated providers and the desktop
// mediation SDK, the player's consent given), against the same frame without the framework: the extra time
// per frame and the heap allocations per idle frame (goal 0).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/time/FakeClock.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/applovin_max_provider/AlMaxInterstitialProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxRewardedProvider.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/scene/BootScene.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "game/scene/RestaurantScene.h"
#include "SourceDir.h"

namespace {

constexpr float AdsBenchFrame = 1.0f / 60.0f;

void PrepareAdsBenchMediation() {
    auto service = Core::GetService<Lumora::Advertisements::AdvertisementsService>();
    if (!service) return;
    if (auto rewarded = Lumora::Advertisements::AdvertisementsServiceExtensions::GetRewardedController(*service))
        for (const auto& provider : rewarded->Providers())
            if (std::dynamic_pointer_cast<Lumora::Advertisements::AppLovinMAX::AlMaxRewardedProvider>(provider))
                provider->Prepare("bench");
    if (auto interstitial = Lumora::Advertisements::AdvertisementsServiceExtensions::GetInterstitialController(*service))
        for (const auto& provider : interstitial->Providers())
            if (std::dynamic_pointer_cast<Lumora::Advertisements::AppLovinMAX::AlMaxInterstitialProvider>(provider))
                provider->Prepare("bench");
}

std::unique_ptr<Engine::World> AdsBenchRestaurant(bool withAds) {
    auto world = std::make_unique<Engine::World>(std::make_unique<Engine::FakeClock>());
    world->paths().SetDataPath(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data");
    Game::BootScene::Register(*world);
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::BootScene::BuildIndex);
    world->Step(AdsBenchFrame);
    // As the runner's host: the framework starts once the boot scene is up.
    if (withAds) {
        // A returning player's consent: the mediation SDK starts and loads too.
        world->GetSystem<Platform::Android::ConsentPlatformSettings>().StoreChoice(true);
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(*world);
        for (int i = 0; i < 900 && Core::IsInitializing(); ++i) {
            Lumora::FrameworkBoot::LetStartAnswersArrive(*world);
            world->Step(AdsBenchFrame);
        }
    }
    for (int i = 0; i < 600 && world->activeScene().buildIndex() != Game::RestaurantScene::BuildIndex; ++i)
        world->Step(AdsBenchFrame);
    // The waterfall picks the simulated provider; the mediation SDK's ones load by hand beside it.
    if (withAds) PrepareAdsBenchMediation();
    // Past the start-up work, the first loads and the first throttled save.
    world->Advance(12.0f, AdsBenchFrame);
    return world;
}

// Empty when every ad is ready, else the first provider without one.
std::string AdsBenchNotReady() {
    auto service = Core::GetService<Lumora::Advertisements::AdvertisementsService>();
    if (!service) return "no ad service";
    auto rewarded = Lumora::Advertisements::AdvertisementsServiceExtensions::GetRewardedController(*service);
    auto interstitial = Lumora::Advertisements::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    if (!rewarded || !interstitial) return "no controllers";
    if (!rewarded->IsReady()) return "rewarded";
    if (!interstitial->IsReady()) return "interstitial";
    // The mediation SDK's providers have their ads too.
    for (const auto& provider : rewarded->Providers())
        if (std::dynamic_pointer_cast<Lumora::Advertisements::AppLovinMAX::AlMaxRewardedProvider>(provider) &&
            !provider->IsReady())
            return "mediation rewarded";
    for (const auto& provider : interstitial->Providers())
        if (std::dynamic_pointer_cast<Lumora::Advertisements::AppLovinMAX::AlMaxInterstitialProvider>(provider) &&
            !provider->IsReady())
            return "mediation interstitial";
    return {};
}

void RunAdsBenchIdleFrames(benchmark::State& state, bool withAds) {
    auto world = AdsBenchRestaurant(withAds);
    if (world->activeScene().buildIndex() != Game::RestaurantScene::BuildIndex) {
        state.SkipWithError("the restaurant did not load");
        return;
    }
    if (withAds) {
        const std::string notReady = AdsBenchNotReady();
        if (!notReady.empty()) {
            state.SkipWithError(("no ad ready: " + notReady).c_str());
            return;
        }
    }
    const long long before = Bench::AllocationCount();
    for (auto _ : state) world->Step(AdsBenchFrame);
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    if (withAds) Lumora::FrameworkBoot::Quit(*world);
}

void BM_IdleFrameWithoutAdLayer(benchmark::State& state) { RunAdsBenchIdleFrames(state, false); }
void BM_IdleFrameWithReadyAds(benchmark::State& state) { RunAdsBenchIdleFrames(state, true); }

}  // namespace

BENCHMARK(BM_IdleFrameWithoutAdLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrameWithReadyAds)->Unit(benchmark::kMicrosecond);
