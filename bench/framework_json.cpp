// Parsing and writing a 200 KB configuration text with the framework's JSON
// layer, next to nlohmann::ordered_json on the same text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "framework/modules/json_serializer/JsonParser.h"

namespace {

// A configuration-shaped document: named nodes of settings, lists of ad units
// and waterfall entries, nested groups; fixed content, about 200 KB.
std::string MakeConfiguration(std::size_t targetBytes) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::string out = "{";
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

const std::string& Configuration() {
    static const std::string text = MakeConfiguration(200 * 1024);
    return text;
}

void FrameworkParse(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const std::string& text = Configuration();
    for (auto _ : state) benchmark::DoNotOptimize(Lumora::Serialization::Json::JsonParser::ParseJsonToPropertyTree(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void FrameworkWrite(benchmark::State& state) {
    const std::string& text = Configuration();
    auto tree = Lumora::Serialization::Json::JsonParser::ParseJsonToPropertyTree(text);
    for (auto _ : state) benchmark::DoNotOptimize(Lumora::Serialization::Json::JsonParser::GetJsonFromPropertyTree(*tree));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void NlohmannParse(benchmark::State& state) {
    const std::string& text = Configuration();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void NlohmannWrite(benchmark::State& state) {
    const std::string& text = Configuration();
    auto document = nlohmann::ordered_json::parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(FrameworkParse);
BENCHMARK(FrameworkWrite);
BENCHMARK(NlohmannParse);
BENCHMARK(NlohmannWrite);
