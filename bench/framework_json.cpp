// The framework's JSON parser and writer side by side with nlohmann-json,
// RapidJSON and simdjson on the same texts: a 200 KB configuration, a 20 KB
// patch and a 4 MB array of ones. Each parse also reports its allocations per
// value and the memory its tree holds (malloc and operator new alike); the
// hostile texts report their peak memory above the input.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonUtility.h"

#if BENCH_HAVE_RAPIDJSON
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif
#if BENCH_HAVE_SIMDJSON
#include <simdjson.h>
#endif

// Counts heap allocations and the bytes they hold while a measurement runs
// (not in the timed loops). The C allocator itself is replaced, so readers
// that call malloc (RapidJSON) are counted as well as those using operator
// new, which calls malloc too.
extern "C" {
// The C library's own entry points. The replacements below must call these, since calling malloc
// from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// All four are initialised at compile time, so the replaced allocator can use them even when it is
// called before any constructor of a global has run.
std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gAllocations{0};
// Only meaningful as a difference between two readings: a block allocated while counting is off
// and freed while it is on lowers the total without ever having raised it.
std::atomic<std::int64_t> gLiveBytes{0};
// Highest value of gLiveBytes seen while counting; each measurement first resets it to the current
// live total.
std::atomic<std::int64_t> gPeakBytes{0};

// Passes the pointer through unchanged, so it can wrap any allocating call; a failed allocation is
// not counted.
void* Counted(void* p) {
    if (p == nullptr || !gCounting.load(std::memory_order_relaxed)) return p;
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size can be larger than the request, but Uncounted reads the same figure for the
    // same block, so adding and subtracting balance.
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    // fetch_add returns the total before the addition, so the size is added again to get the new
    // one.
    const std::int64_t live = gLiveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = gPeakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak with the stored value. With live at 900 and peak read as 700,
    // another thread storing 950 makes the exchange fail, and the loop ends because 900 is no
    // longer higher.
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

// Must run before the block is released, because the size is read from the block itself.
void Uncounted(void* p) {
    if (p != nullptr && gCounting.load(std::memory_order_relaxed))
        gLiveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
void* realloc(void* p, std::size_t size) {
    // The old size is taken off first, since the block may no longer exist after the call. A null
    // p is ignored here and the call then acts as malloc.
    Uncounted(p);
    void* moved = __libc_realloc(p, size);
    // Null with a non-zero size means failure, and the caller still owns p. Null with size 0 means
    // that the old block was freed, so nothing is added back.
    if (moved == nullptr && size != 0 && p != nullptr) {
        Counted(p);  // the old block stays
        return nullptr;
    }
    return Counted(moved);
}
void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
// Reports failure by its return value, not through errno, and leaves the caller's pointer
// untouched in that case.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = Counted(__libc_memalign(alignment, size));
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    Uncounted(p);
    __libc_free(p);
}
}

namespace {

using Lumora::PropertyTree;
using Lumora::Serialization::Json::JsonParser;

// A configuration-shaped document: named nodes of settings, lists of ad units
// and waterfall entries, nested groups; fixed content.
std::string MakeConfiguration(std::size_t targetBytes) {
    // A fixed seed gives the same sequence of numbers on each run, so results can be compared
    // between runs.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The multiplication wraps at 32 bits, and the lowest bits of such a generator repeat
        // after very few steps. Dropping eight of them keeps next() % 2 from simply alternating,
        // and leaves values below 2^24.
        return seed >> 8;
    };
    std::string out = "{";
    // The size is tested only between nodes, so the text passes the target by at most one node and
    // the closing brace.
    for (int node = 0; out.size() < targetBytes; ++node) {
        if (node > 0) out += ',';
        out += "\"node" + std::to_string(node) + "ConfigNode\":{";
        out += "\"useThisConfig\":true,\"enabled\":" + std::string(next() % 2 ? "true" : "false");
        out += ",\"typeName\":\"Lumora.Module" + std::to_string(node) + ".Service, Lumora.Module" + std::to_string(node) + "\"";
        out += ",\"interval\":" + std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
        out += ",\"message\":\"Line one\\nline \\\"two\\\" \\u00e9\"";
        out += ",\"units\":[";
        for (int u = 0; u < 6; ++u) {
            if (u > 0) out += ',';
            out += "{\"name\":\"unit" + std::to_string(u) + "\",\"ecpm\":" + std::to_string(next() % 5000) +
                   ".25,\"ids\":[" + std::to_string(next()) + "," + std::to_string(next()) + "],\"fallback\":null}";
        }
        out += "],\"thresholds\":{\"low\":-1.5e-3,\"mid\":" + std::to_string(next() % 100) + ",\"high\":\"max\"}}";
    }
    return out + "}";
}

// The text is 2 * count + 1 bytes long: three ones give "[1,1,1]", 7 bytes, and two million give
// 4,000,001. A count of 0 gives "[]".
std::string MakeOnes(std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) out += i == 0 ? "1" : ",1";
    return out + "]";
}

// These values are passed as benchmark arguments and come back through state.range(0), so their
// order fixes the numbers shown in the results.
enum Text { Configuration, Patch, Array };

// The first call builds all three texts, and later calls return references to the same strings,
// which live until the program ends. Callers fetch the text before their timed loop, so building
// it is never measured.
const std::string& TextOf(int which) {
    static const std::string configuration = MakeConfiguration(200 * 1024);
    static const std::string patch = MakeConfiguration(20 * 1024);
    static const std::string array = MakeOnes(2'000'000);
    return which == Configuration ? configuration : which == Patch ? patch : array;
}

// The 4 MB array holds two million values, twice the default limit.
Lumora::Serialization::Json::JsonParserLimits Roomy() {
    Lumora::Serialization::Json::JsonParserLimits limits;
    limits.maxValues = 4'000'000;
    return limits;
}

// Counts the entries below the root but not the root itself, so the caller adds one. For
// {"a":1,"b":[2,3]} this gives 2 + 2 = 4, and 5 with the root, the same as the overloads for the
// other libraries. It recurses once per nesting level.
std::size_t CountValues(const PropertyTree& tree) {
    std::size_t count = tree.Count();
    tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
        if (entry.tree != nullptr) count += CountValues(*entry.tree);
    });
    return count;
}

// Allocations per value, tree bytes per text byte and the peak, from one parse
// outside the timed loop.
template <class ParseOnce>
void ReportMemory(benchmark::State& state, const std::string& text, std::size_t values, ParseOnce parse) {
    const std::int64_t allocationsBefore = gAllocations.load();
    const std::int64_t liveBefore = gLiveBytes.load();
    // Starts the peak from what is live now, so that a higher peak from an earlier benchmark does
    // not show up in this one.
    gPeakBytes.store(liveBefore);
    std::int64_t treeBytes = 0;
    gCounting = true;
    // The parse function has to call back while its tree is still alive, as only then do the live
    // bytes include the tree. By the time it returns, the tree is freed, with counting still on,
    // so its bytes are taken off again.
    parse([&] { treeBytes = gLiveBytes.load() - liveBefore; });
    gCounting = false;
    const double allocations = static_cast<double>(gAllocations.load() - allocationsBefore);
    state.counters["allocs_per_value"] = allocations / static_cast<double>(values);
    // A tree of 1,000,000 bytes from a text of 200,000 bytes is reported as 5.
    state.counters["tree_per_text"] = static_cast<double>(treeBytes) / static_cast<double>(text.size());
    state.counters["peak_MB"] = static_cast<double>(gPeakBytes.load() - liveBefore) / 1e6;
}

void FrameworkParse(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    const auto limits = Roomy();
    for (auto _ : state) benchmark::DoNotOptimize(JsonParser::ParseJsonToPropertyTree(text, limits));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // A separate parse that only supplies the number of values; it is released before the measured
    // one begins.
    auto sample = JsonParser::ParseJsonToPropertyTree(text, limits);
    const std::size_t values = CountValues(*sample) + 1;
    sample.reset();
    ReportMemory(state, text, values, [&](auto measured) {
        auto tree = JsonParser::ParseJsonToPropertyTree(text, limits);
        measured();
    });
}

void FrameworkWrite(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    auto tree = JsonParser::ParseJsonToPropertyTree(text, Roomy());
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out = JsonParser::GetJsonFromPropertyTree(*tree);
        // Throughput is based on the bytes written, since the output need not be as long as the
        // text that was parsed.
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

void FrameworkPrettyPrint(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Lumora::Serialization::Json::JsonUtility::PrettyPrintJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Unlike the property tree version, this one counts the value it is given, so the root is already
// included.
std::size_t CountValues(const nlohmann::ordered_json& value) {
    std::size_t count = 1;
    if (value.is_structured())
        for (const auto& child : value) count += CountValues(child);
    return count;
}

void NlohmannParse(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    // The ordered variant keeps object members in the order of the text; the default json type
    // sorts them by key.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    const std::size_t values = CountValues(nlohmann::ordered_json::parse(text));
    ReportMemory(state, text, values, [&](auto measured) {
        auto document = nlohmann::ordered_json::parse(text);
        measured();
    });
}

void NlohmannWrite(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    auto document = nlohmann::ordered_json::parse(text);
    std::size_t written = 0;
    for (auto _ : state) {
        // Without an indent argument dump writes compact text, with no line breaks or added
        // spaces.
        std::string out = document.dump();
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

#if BENCH_HAVE_RAPIDJSON
std::size_t CountValues(const rapidjson::Value& value) {
    std::size_t count = 1;
    if (value.IsObject())
        for (const auto& member : value.GetObject()) count += CountValues(member.value);
    else if (value.IsArray())
        for (const auto& element : value.GetArray()) count += CountValues(element);
    return count;
}

void RapidJsonParse(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Created anew in each pass, so the time includes setting up and freeing the document's
        // memory pool.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    rapidjson::Document sample;
    sample.Parse(text.data(), text.size());
    const std::size_t values = CountValues(sample);
    ReportMemory(state, text, values, [&](auto measured) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        // Called before the document goes out of scope, while its pool still holds the parsed
        // values.
        measured();
    });
}

void RapidJsonWrite(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    std::size_t written = 0;
    for (auto _ : state) {
        // A new buffer for each pass, so its growth from empty is part of the writing time.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        written = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
#endif

#if BENCH_HAVE_SIMDJSON
void SimdjsonParse(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    // The parser may read a little past the end of its input, so it needs a copy with spare bytes
    // behind it. The copy is made outside the timed loop.
    simdjson::padded_string padded(text);
    simdjson::dom::parser parser;  // reused, as its users do
    for (auto _ : state) {
        simdjson::dom::element root;
        // get returns an error code and fills root on success. The element points into the
        // parser's memory and is valid only until the next parse.
        benchmark::DoNotOptimize(parser.parse(padded).get(root));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void SimdjsonWrite(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // A non-zero code means failure, and root must not be used then. The parser has to outlive the
    // loop below, because root refers to its memory.
    if (parser.parse(padded).get(root)) {
        state.SkipWithError("simdjson refused the text");
        return;
    }
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out = simdjson::minify(root);
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
#endif

// Hostile texts: the time to refuse or parse them and the peak memory above the input.
enum Hostile { Commas, TwoMillionOnes, Oversized, AtTheValueLimit };

// Framed("[", ',', 3, "]") gives "[,,,]".
std::string Framed(const char* open, char fill, std::size_t count, const char* close) {
    std::string out(open);
    out.append(count, fill);
    return out.append(close);
}

const std::string& HostileText(int which) {
    // 10 << 20 is 10,485,760 commas with no value between them, which is not valid JSON.
    static const std::string commas = Framed("[", ',', std::size_t{10} << 20, "]");
    // Valid JSON: an array with a single string of 17,825,792 characters.
    static const std::string oversized = Framed("[\"", 'x', std::size_t{17} << 20, "\"]");
    static const std::string atTheLimit = MakeOnes(Lumora::Serialization::Json::JsonParserLimits::DefaultMaxValues);
    switch (which) {
        case Commas: return commas;
        case TwoMillionOnes: return TextOf(Array);
        case Oversized: return oversized;
        default: return atTheLimit;  // the most the default limits accept
    }
}

// Parses with the default limits, not with the wider ones from Roomy, so the two million ones meet
// the normal value limit here.
void FrameworkHostile(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const std::string& text = HostileText(static_cast<int>(state.range(0)));
    // The text already exists and was built with counting off, so the peak covers only what the
    // parser allocates on top of it.
    const std::int64_t liveBefore = gLiveBytes.load();
    gPeakBytes.store(liveBefore);
    bool refused = false;
    gCounting = true;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(JsonParser::ParseJsonToPropertyTree(text));
            // Only the format exception counts as a refusal; any other exception leaves the
            // function. The flag keeps the outcome of the last pass.
            refused = false;
        } catch (const Lumora::Serialization::Json::InvalidJsonFormatException&) {
            refused = true;
        }
    }
    gCounting = false;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_MB"] = static_cast<double>(gPeakBytes.load() - liveBefore) / 1e6;
}

}  // namespace

// Continues the call chain after BENCHMARK(...)->, so every benchmark that uses it runs once for
// each of the three texts under the same argument name and unit.
#define TEXTS ArgName("text")->Arg(Configuration)->Arg(Patch)->Arg(Array)->Unit(benchmark::kMicrosecond)
BENCHMARK(FrameworkParse)->TEXTS;
BENCHMARK(NlohmannParse)->TEXTS;
#if BENCH_HAVE_RAPIDJSON
BENCHMARK(RapidJsonParse)->TEXTS;
#endif
#if BENCH_HAVE_SIMDJSON
BENCHMARK(SimdjsonParse)->TEXTS;
#endif
BENCHMARK(FrameworkWrite)->TEXTS;
BENCHMARK(NlohmannWrite)->TEXTS;
#if BENCH_HAVE_RAPIDJSON
BENCHMARK(RapidJsonWrite)->TEXTS;
#endif
#if BENCH_HAVE_SIMDJSON
BENCHMARK(SimdjsonWrite)->TEXTS;
#endif
BENCHMARK(FrameworkPrettyPrint)->ArgName("text")->Arg(Configuration)->Unit(benchmark::kMicrosecond);
// One iteration is fixed because counting stays on through the whole loop; the reported peak then
// belongs to a single parse.
BENCHMARK(FrameworkHostile)->ArgName("text")->Arg(Commas)->Arg(TwoMillionOnes)->Arg(Oversized)->Arg(AtTheValueLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
