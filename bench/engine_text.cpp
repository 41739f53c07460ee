// Cost of the text formats the game calls every frame for its labels.
#include <benchmark/benchmark.h>

#include "engine/text/CompositeFormat.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace {

void FixedTwoDecimals(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::TextFormat::Format(value, "F2"));
        // Moves the value on so that the digits change: the two printed decimals differ about
        // every tenth pass.
        value += 0.001;
    }
}
BENCHMARK(FixedTwoDecimals);

void FixedOfTinyValue(benchmark::State& state) {  // the longest exact expansion
    for (auto _ : state) benchmark::DoNotOptimize(Engine::TextFormat::Format(1e-300, "F2"));
}
BENCHMARK(FixedOfTinyValue);

void ShortestRoundTripFloat(benchmark::State& state) {
    float value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::TextFormat::RoundTrip(value));
        // The step has no exact binary form, so successive sums need differing numbers of digits.
        value += 0.37f;
    }
}
BENCHMARK(ShortestRoundTripFloat);

void CompositeTimer(benchmark::State& state) {
    int seconds = 0;
    for (auto _ : state) {
        // Minutes wrap at the hour and whole hours are dropped: 3725 seconds give 62 % 60 = 2 and
        // 3725 % 60 = 5, printed as "02:05".
        benchmark::DoNotOptimize(Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}", seconds / 60 % 60, seconds % 60));
        ++seconds;
    }
}
BENCHMARK(CompositeTimer);

void RoundTripDateTimeTextAndBack(benchmark::State& state) {
    const auto now = Engine::DateTime::LocalFromTicks(Engine::DateTime(2026, 12, 18, 8, 18, 7).Ticks() + 1234567, 7200);
    for (auto _ : state) {
        Engine::DateTime back;
        // The inner call formats first and its text goes straight to the parser, so one pass times
        // both directions. The parser's result is only kept alive for the optimiser, not tested.
        benchmark::DoNotOptimize(Engine::TextFormat::TryParseRoundTrip(Engine::TextFormat::FormatRoundTrip(now), back));
    }
}
BENCHMARK(RoundTripDateTimeTextAndBack);

}  // namespace
