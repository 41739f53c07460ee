// The tester console's capture: 100,000 engine log lines through the panel
// with its default 3000/100 list, with filters off, with a text filter on, and
// while recording to a temporary file; and one re-fill of 30 visible rows.
// Counters: messages and bytes the panel holds, allocations per line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"

namespace {

using Lumora::TesterGUI::Output::OutputPanel;

// Each of the 100 prepared texts is logged 1,000 times per iteration.
constexpr int kLines = 100000;

// Selects the one extra call made on a fresh panel before the timed loop; FiltersOff makes none.
enum class ConsoleBenchMode { FiltersOff, FilterOn, Recording };

// The texts a frame of the game logs: mostly short, some long, one in ten an error.
std::vector<std::string> ConsoleBenchTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        std::string text = "[OrvexSelector:Banner] line " + std::to_string(i);
        // Ten texts (0, 10, ... 90) carry the word that the FilterOn run searches for, so a change
        // to this wording must be matched by the filter in RunConsoleCapture.
        if (i % 10 == 0) text += " error while preparing";
        // Fifteen texts (0, 7, ... 98) grow past 200 characters; 0 and 70 get both suffixes.
        if (i % 7 == 0) text += std::string(200, '.');
        texts.push_back(std::move(text));
    }
    return texts;
}

std::int64_t HeldBytes(const OutputPanel& panel) {
    std::int64_t bytes = 0;
    for (const auto* list : {&panel.allMessages, &panel.filteredMessages}) {
        // Capacity rather than size, so reserved but unused slots count too. sizeof does not
        // evaluate its operand, so an empty list is no problem here.
        bytes += static_cast<std::int64_t>(list->list.capacity() * sizeof(list->list[0]));
        // A capacity above 15 is taken to mean that the text has its own heap block, counted with
        // one byte for the terminator: capacity 231 adds 232. Shorter texts lie inside the element
        // already counted above.
        for (const auto& message : list->list)
            if (message.message.capacity() > 15) bytes += static_cast<std::int64_t>(message.message.capacity() + 1);
    }
    return bytes;
}

// Times only the logging loop: the panel is built, configured, measured and torn down while the
// timer is paused. Allocations add up over the iterations, whereas the held figures are
// overwritten and so describe the last panel.
void RunConsoleCapture(benchmark::State& state, ConsoleBenchMode mode) {
    Engine::Log::SetConsoleEnabled(false);
    Lumora::Utility::ThreadUtility::SetMainThreadId();
    const auto folder = Engine::Testing::MakeTemporaryFolder("bench-tester-console");
    Engine::ApplicationPaths paths;
    // The redirect has to come before CacheRuntimeValues, which is handed these paths.
    paths.RedirectTo(folder);
    Lumora::Host::Application::CacheRuntimeValues(paths);
    // Built once, ahead of the loop, so that composing the strings adds neither time nor
    // allocations to the figures.
    const std::vector<std::string> texts = ConsoleBenchTexts();
    long long allocations = 0;
    std::int64_t held = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_shared<OutputPanel>(std::make_shared<Lumora::TesterGUI::ElementFactory>());
        panel->Setup();
        if (mode == ConsoleBenchMode::FilterOn) panel->SetFilters({"error"}, false);
        if (mode == ConsoleBenchMode::Recording) panel->StartRecordingLog(false);
        // Read after the setup and again before the teardown, so that only allocations made while
        // logging are counted.
        const long long before = Bench::AllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i) Engine::Log::Info(texts[static_cast<std::size_t>(i % 100)]);
        state.PauseTiming();
        allocations += Bench::AllocationCount() - before;
        // A message present in both lists counts twice. The lists must be read before the panel is
        // reset below.
        held = panel->allMessages.Count() + panel->filteredMessages.Count();
        bytes = HeldBytes(*panel);
        panel->Teardown();
        panel.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    // The rate is lines per second and the inversion turns it into seconds per line: 100,000 lines
    // in 0.05 s give 5e-7, shown as 500n.
    state.counters["ns_per_line"] = benchmark::Counter(static_cast<double>(state.iterations() * kLines),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["messages_held"] = static_cast<double>(held);
    state.counters["bytes_held"] = static_cast<double>(bytes);
    state.counters["allocs_per_line"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * kLines);
    std::filesystem::remove_all(folder);
}

void BM_ConsoleCaptureFiltersOff(benchmark::State& state) { RunConsoleCapture(state, ConsoleBenchMode::FiltersOff); }
void BM_ConsoleCaptureFilterOn(benchmark::State& state) { RunConsoleCapture(state, ConsoleBenchMode::FilterOn); }
void BM_ConsoleCaptureRecording(benchmark::State& state) { RunConsoleCapture(state, ConsoleBenchMode::Recording); }
BENCHMARK(BM_ConsoleCaptureFiltersOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleCaptureFilterOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleCaptureRecording)->Unit(benchmark::kMillisecond);

// One frame's re-fill of the visible rows, the list full.
void BM_ConsoleVisibleRefill(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    OutputPanel panel(std::make_shared<Lumora::TesterGUI::ElementFactory>());
    const std::vector<std::string> texts = ConsoleBenchTexts();
    // Feeds the panel directly, without Setup or the engine log; 3,100 lines are the default 3,000
    // plus 100.
    for (int i = 0; i < 3100; ++i) panel.HandleLog(texts[static_cast<std::size_t>(i % 100)], {}, Engine::LogType::Log);
    panel.ListView().SetRowCapacity(30);
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // Both requests are raised again before every OnUpdate, so that each iteration asks for
        // the work and not just the first.
        panel.refreshRequested = true;
        panel.scrollNeeded = true;
        panel.OnUpdate();
    }
    state.counters["allocs_per_refill"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(panel.ListView().visibleRowCapacity());
}
BENCHMARK(BM_ConsoleVisibleRefill);

}  // namespace
