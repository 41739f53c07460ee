// The filtered logger's cost per call (refused, admitted to an output that
// discards, admitted through caller categories) and the main-thread hand-off
// of 1,000 callbacks per frame posted from four threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "framework/modules/foundation/Logger.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "tests/framework/logger_configurator/LoggerFixture.h"

namespace {

using namespace Lumora::FilteredLogger;

// Runs the real Logger on a config held in memory and an output that drops each message, so the
// loops time the logger's own work rather than writing. The logging cases fill a BenchConfig, hand
// it to MakeLogger and then log in the timed loop. The last case uses no Logger: it starts its
// producer threads once, outside the timing, and releases them frame by frame through a generation
// counter.
class DiscardingOutput : public Output::ILoggerOutput {
public:
    void Log(std::string_view message, std::uint32_t, Severity, const Output::LogContext&) override {
        benchmark::DoNotOptimize(message.data());
    }
    void Log(std::string_view message, std::uint32_t, Severity) override { benchmark::DoNotOptimize(message.data()); }
};

class BenchConfig : public Config::ILoggerOutputConfig {
public:
    std::optional<std::vector<Config::CategoryConfig>> categories;
    Severity filter = EverySeverity;
    // Null means no categories were set, while a set but empty list gives a non-null pointer. The
    // pointer leads into this object, so it holds only while the config lives and its list is not
    // replaced.
    const std::vector<Config::CategoryConfig>* Categories() override { return categories ? &*categories : nullptr; }
    Severity TypeFilter() const override { return filter; }
    Config::OutputProvider OutputProviderType() const override {
        return {"Bench.DiscardingOutput", [] { return std::make_shared<DiscardingOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return true; }
};

std::unique_ptr<Logger> MakeLogger(std::shared_ptr<BenchConfig> config, bool autogenerate) {
    Logger::Loaders loaders;
    loaders.push_back(std::make_unique<LoggerTesting::FixedLoader>(std::move(config), autogenerate));
    return std::make_unique<Logger>(std::move(loaders));
}

void BM_LogRefusedByTheTypeFilter(benchmark::State& state) {
    auto config = std::make_shared<BenchConfig>();
    config->filter = static_cast<Severity>(6);
    auto logger = MakeLogger(config, false);
    int value = 0;
    for (auto _ : state) {
        // The text comes from a callable, so a message refused before the callable runs costs no
        // string. value counts the builds that did happen.
        logger->Log([&] { return "built " + std::to_string(++value); }, 0, Severity::Info);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_LogRefusedByTheTypeFilter);

void BM_LogAdmittedToADiscardingOutput(benchmark::State& state) {
    auto logger = MakeLogger(std::make_shared<BenchConfig>(), false);
    for (auto _ : state) logger->Log("Ad unit loaded", 0, Severity::Warning);
}
BENCHMARK(BM_LogAdmittedToADiscardingOutput);

namespace Lumora::Assets {
// This Lumora is nested in the unnamed namespace and hides the global one from here on, so later
// code needs a leading :: to reach the global namespace.
struct AssetsService {
    Logger* logger;
    void LoadResource() { logger->Log("Resource loaded", 0, Severity::Warning); }
};
}  // namespace Lumora::Assets

void BM_LogThroughCallerCategories(benchmark::State& state) {
    auto config = std::make_shared<BenchConfig>();
    config->categories = std::vector<Config::CategoryConfig>{
        {"Lumora", Severity::All}, {"Lumora.Assets", Severity::All}, {"Lumora.Ads.AdsService", Severity::Error}};
    auto logger = MakeLogger(config, true);
    Lumora::Assets::AssetsService service{logger.get()};
    for (auto _ : state) service.LoadResource();
}
BENCHMARK(BM_LogThroughCallerCategories);

// Four producer threads post 250 callbacks each per frame; the main thread drains.
void BM_MainThreadHandOffOf1000CallbacksFrom4Threads(benchmark::State& state) {
    using ::Lumora::Utility::ThreadUtility;
    Engine::Log::SetConsoleEnabled(false);
    ThreadUtility::Reset();
    ThreadUtility::SetMainThreadId();
    constexpr int Producers = 4;
    constexpr int PerProducer = 250;
    std::atomic<int> generation{0};
    std::atomic<int> posted{0};
    std::atomic<bool> stop{false};
    long ran = 0;
    std::vector<std::thread> producers;
    for (int p = 0; p < Producers; ++p) {
        producers.emplace_back([&] {
            // Counts the frames this producer has served. When generation goes from 0 to 1 it
            // posts its 250 callbacks once, then yields until generation reaches 2.
            int seen = 0;
            while (!stop.load(std::memory_order_acquire)) {
                if (generation.load(std::memory_order_acquire) == seen) {
                    std::this_thread::yield();
                    continue;
                }
                ++seen;
                for (int i = 0; i < PerProducer; ++i) ThreadUtility::ExecuteOnMainThread([&ran] { ++ran; });
                posted.fetch_add(1, std::memory_order_acq_rel);
            }
        });
    }
    for (auto _ : state) {
        // The reset must come before the generation bump. After it, a quick producer's count could
        // be wiped, and the wait below would stick at 3 of 4.
        posted.store(0, std::memory_order_relaxed);
        generation.fetch_add(1, std::memory_order_acq_rel);
        while (posted.load(std::memory_order_acquire) < Producers) std::this_thread::yield();
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    stop = true;
    // The threads hold references to this function's locals, so they must end before it returns.
    for (auto& producer : producers) producer.join();
    state.SetItemsProcessed(ran);
    ThreadUtility::Reset();
}
// Wall time is used because the main thread's CPU time would leave out the producers' work.
BENCHMARK(BM_MainThreadHandOffOf1000CallbacksFrom4Threads)->UseRealTime();

}  // namespace
