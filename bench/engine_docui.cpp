// Frame cost of a shown document: a 2,000-element tool overlay laid out,
// fed a tap and listed every frame, with heap allocations per steady frame;
// and a 100,000-item list view scrolled one row a frame, with its bind calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/DocumentDump.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/input/Input.h"
#include "engine/time/FakeClock.h"

namespace {

// Two benchmarks share ShowDocument, which parses a layout text and shows it in a world driven by
// a fake clock. The first steps a large overlay while tapping its close button and listing its
// elements. The second scrolls a list view whose rows are made and filled by callbacks. Both warm
// up before counting, so the figures describe steady frames and not the first layout.
constexpr float DocFrame = 1.0f / 60.0f;

// 200 panels of ten elements each inside a scroll view, as the tool column holds them.
std::string OverlayLayoutText() {
    std::string text = R"({"elements": [{"kind": "Button", "name": "close", "text": "Close"},
        {"kind": "ScrollView", "name": "tools", "style": {"flexGrow": 1}, "children": [)";
    for (int i = 0; i < 200; ++i) {
        // The comma goes before each panel but the first, as JSON allows none after the last.
        if (i > 0) text += ",";
        text += R"({"kind": "Foldout", "text": "Panel )" + std::to_string(i) + R"(", "children": [
            {"kind": "Label", "text": "Status of the unit, long enough to wrap inside the tool column"},
            {"name": "row", "style": {"flexDirection": "row"}, "children": [
                {"kind": "Button", "text": "Load", "style": {"width": "47%"}},
                {"kind": "Button", "text": "Show", "style": {"width": "47%"}}]},
            {"kind": "Toggle", "text": "Enabled"},
            {"kind": "Slider", "text": "Start", "bounds": [0, 160]},
            {"kind": "DropdownField", "text": "Mode", "choices": ["a", "b", "c"]}]})";
    }
    // Closes, in order, the scroll view's children, the scroll view, the element list and the root
    // object.
    return text + "]}]}";
}

// The document belongs to an object in the world, so the returned reference must not be used after
// the world is gone.
Engine::DocUi::UiDocument& ShowDocument(Engine::World& world, const std::string& layoutText) {
    std::string error;
    auto layout = Engine::DocUi::DocumentLayout::Parse(layoutText, error);
    auto& document = world.CreateGameObject("Overlay").AddComponent<Engine::DocUi::UiDocument>();
    document.SetPanelSettings(std::make_shared<Engine::DocUi::PanelSettings>());
    document.SetVisualTreeAsset(layout);
    return document;
}

// Counts the element itself and everything below it, so a leaf gives 1 and a parent with two
// leaves gives 3.
int CountElements(const Engine::DocUi::VisualElement& e) {
    int n = 1;
    for (const auto& child : e.HierarchyChildren()) n += CountElements(*child);
    return n;
}

void BM_DocumentLayoutInputAndListing(benchmark::State& state) {
    Engine::World world(std::make_unique<Engine::FakeClock>());
    auto& document = ShowDocument(world, OverlayLayoutText());
    int clicks = 0;
    // The handler captures a local counter by reference, which works because the world is stepped
    // only inside this function.
    document.rootVisualElement()->Q<Engine::DocUi::Button>("close")->clicked().Add([&] { ++clicks; });
    auto& input = world.GetSystem<Engine::Input>();
    std::vector<Engine::DocUi::DocumentDump::Item> items;
    const Engine::Vector2 close{540.0f, 1900.0f};
    int frame = 0;
    auto step = [&] {
        // The counter is raised after the test, so taps go in on steps 0, 2, 4 and so on, leaving
        // a step without a new tap between them.
        if (frame++ % 2 == 0) input.InjectTap(close);
        world.Step(DocFrame);
        // Fills the same vector every time, so its storage can be reused from one frame to the
        // next.
        Engine::DocUi::DocumentDump::List(world, items);
    };
    for (int i = 0; i < 8; ++i) step();  // warm-up: buffers reach their sizes
    const long long before = Bench::AllocationCount();
    Bench::StartRecordingAllocationStacks();
    for (auto _ : state) step();
    // Read before the stacks are printed, so that printing does not count towards the frames.
    const long long allocated = Bench::AllocationCount() - before;
    Bench::PrintAllocationStacks();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["elements"] = CountElements(*document.rootVisualElement());
    state.counters["listed"] = static_cast<double>(items.size());
    // Includes the warm-up, whose eight steps inject four taps. A value of zero would mean the
    // fixed tap position misses the button.
    state.counters["clicks"] = clicks;
}
BENCHMARK(BM_DocumentLayoutInputAndListing)->Unit(benchmark::kMicrosecond);

void BM_ListViewScrolledOneRowAFrame(benchmark::State& state) {
    Engine::World world(std::make_unique<Engine::FakeClock>());
    auto& document = ShowDocument(world, R"({"elements": [{"kind": "ListView", "name": "lines", "style": {"height": 660}}]})");
    auto* list = document.rootVisualElement()->Q<Engine::DocUi::ListView>("lines");
    long long binds = 0;
    // Must go on returning labels, because bindItem casts each row to Label without checking.
    list->makeItem = [] { return std::make_shared<Engine::DocUi::Label>(); };
    list->bindItem = [&](Engine::DocUi::VisualElement& row, int) {
        ++binds;
        static_cast<Engine::DocUi::Label&>(row).text = "a console line of ordinary length";
    };
    // Only a count is supplied; no 100,000 items exist, and the row text is the same for every
    // index.
    list->SetItemsSource([] { return 100000; });
    for (int i = 0; i < 4; ++i) world.Step(DocFrame);
    // Drops the binds of the four warm-up frames, which fill the first visible rows, so only those
    // caused by scrolling are averaged.
    binds = 0;
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // Goes back to the top once the window reaches the end. With 30 visible rows, for example,
        // that happens at first index 99,970, so the loop can run for any number of iterations and
        // still move on every frame.
        if (list->firstVisibleIndex() + list->visibleRowCapacity() >= 100000) list->ScrollToItem(0);
        else list->ScrollRows(1);
        world.Step(DocFrame);
    }
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["binds/frame"] = benchmark::Counter(static_cast<double>(binds) / static_cast<double>(state.iterations()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["visible rows"] = list->visibleRowCapacity();
}
BENCHMARK(BM_ListViewScrolledOneRowAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
