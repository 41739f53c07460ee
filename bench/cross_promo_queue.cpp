// Availability of a cross-promotion placement with 500 ads, half of them for
// apps that are installed (asked through the Java bridge's package manager,
// as on the device): once with no ad ready (every ad tested, the look-ahead
// passing over the installed ones) and once with the current ad ready.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/InstalledPackages.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"

namespace {

namespace fs = std::filesystem;
using namespace Lumora::CrossPromo;

// Both benchmarks run through RunAvailability, which sets up a QueueBenchFramework, fills its
// banner controller with waterfall entries and times IsAdAvailableForPlacement. The controller
// reaches the install filter and the download manager through BenchQueueHost, so the real filter
// and scheduler take part in the measured path. The fixture's constructor sets process-wide state
// such as the main thread id and Core, and its destructor undoes it, so fixtures must follow one
// another and not overlap.
constexpr int kQueueAds = 500;

class BenchQueueHost : public ICrossPromoQueueHost {
public:
    // Hands the question straight to the Android filter and keeps no answer here, so any saving
    // between repeated calls has to come from the controller or the filter itself.
    bool CanShowAd(const AdFilterArgs& args) override { return filter.IsTargetAppNotInstalled(args); }
    Lumora::CrossPromo::AssetsDownloadManager& AssetsDownloadManager() override { return scheduler; }
    std::string CachedAdvertisingId() const override { return "00000000-0000-0000-0000-000000000000"; }
    std::string DefaultPlacement(AdUnit) const override { return "default"; }
    int AdsDownloadedInAdvance(AdUnit) const override { return 1; }

    Android::AdFilterAndroid filter;
    Lumora::CrossPromo::AssetsDownloadManager scheduler;
};

class BenchBannerController : public AdUnitControllerBase {
public:
    using AdUnitControllerBase::AdUnitControllerBase;
    AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
};

// A framework set up on a world with the simulated Android classes and every even app installed.
struct QueueBenchFramework {
    // The order matters: paths are redirected before the application values are cached from them,
    // the simulated classes are registered before apps are installed, and the config file is
    // written before Core is set up.
    QueueBenchFramework() {
        Engine::Log::SetConsoleEnabled(false);
        world.paths().RedirectTo(root);
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        Platform::Android::RegisterStandIns(world.GetSystem<Platform::Java::JavaBridge>());
        // Installs indices 0, 2, ... 498, which is 250 of the 500 apps. Fill relies on index 1
        // being the first one left out.
        for (int i = 0; i < kQueueAds; i += 2)
            world.GetSystem<Platform::Android::InstalledPackages>().Install(AppId(i), true);
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        const std::string config = R"({"diagnostics":{"throwExceptions":"false"}})";
        Lumora::Utility::FileUtility::WriteTextFile((root / "resources/Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        // The hash is taken from the same string that was written to the file, so the two can't
        // drift apart when the config is edited.
        Core::SetUp({&world, types, root / "resources", Lumora::Utility::CryptographyUtility::MD5(config)});
        // Nothing is fetched: requests only queue.
        host.scheduler.SetMaximumActiveDownloads(0);
    }
    // Core is torn down in the body because the members, among them the world it was given a
    // pointer to, are destroyed only after the body ends. The directory goes last.
    ~QueueBenchFramework() {
        Core::TearDown();
        Lumora::Utility::ThreadUtility::Reset();
        fs::remove_all(root);
    }
    static std::string AppId(int i) { return "com.vantor.app" + std::to_string(i); }

    // 500 ads with a picture each; with `currentReady` the first app not installed has its file.
    void Fill(bool currentReady) {
        std::vector<WaterfallEntry> entries;
        for (int i = 0; i < kQueueAds; ++i) {
            WaterfallEntry entry;
            entry.internalId = AppId(i);
            entry.displayName = "App " + std::to_string(i);
            entry.targetPlacement = "default";
            entry.creativeId = "cr" + std::to_string(i);
            auto picture = std::make_shared<Asset>("https://cdn.example/c/picture" + std::to_string(i) + ".png");
            // Index 1 is odd, so its app is not installed. Marking index 0 instead would ready an
            // ad whose target app is installed.
            if (currentReady && i == 1) picture->SetLocalUri("/cache/picture1.png");
            entry.contents = std::vector<Content>{Content(nullptr, picture)};
            entries.push_back(std::move(entry));
        }
        controller.SetWaterfallsData(entries);
    }

    // The process id keeps two runs at the same time from sharing, and deleting, one directory.
    fs::path root = fs::temp_directory_path() / ("bench-cross-promo-" + std::to_string(::getpid()));
    Engine::World world;
    BenchQueueHost host;
    // Built from host, so it must stay declared after it: members are constructed in order and
    // destroyed in reverse.
    BenchBannerController controller{host};
};

// The first call sits outside the timed loop. It checks that the scene gives the expected answer
// and keeps one-time work out of the figures.
void RunAvailability(benchmark::State& state, bool currentReady) {
    QueueBenchFramework framework;
    framework.Fill(currentReady);
    bool available = framework.controller.IsAdAvailableForPlacement("default");
    // SkipWithError does not leave the function; it makes the range-for below run no iterations.
    if (available != currentReady) state.SkipWithError("unexpected availability");
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        available = framework.controller.IsAdAvailableForPlacement("default");
        // Keeps the result in use, so the compiler can't drop the call being timed.
        benchmark::DoNotOptimize(available);
    }
    state.counters["allocations/call"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                            static_cast<double>(state.iterations()));
}

void BM_AvailabilityWithNoAdReady(benchmark::State& state) { RunAvailability(state, false); }
void BM_AvailabilityWithTheCurrentAdReady(benchmark::State& state) { RunAvailability(state, true); }

BENCHMARK(BM_AvailabilityWithNoAdReady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvailabilityWithTheCurrentAdReady)->Unit(benchmark::kMicrosecond);

}  // namespace
