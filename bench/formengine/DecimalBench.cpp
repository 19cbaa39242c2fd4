// Decimal rounding and arithmetic next to the same work on doubles, for the
// record: the forms' amounts are decimals, and a page recomputes a few hundred
// of them per change.

#include "formengine/DecimalRounding.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The benchmarks walk through this many values and start over, taking index i % Count.
constexpr std::size_t Count = 1024;

// Amounts of up to ten million crowns with four places, as computed ones
// have before they are rounded to hellers, and rates with two places.
struct TAmounts
{
    // The four lists run in parallel: one index gives the same amount and rate as decimals and as
    // doubles.
    std::vector<TDecimal> Decimals;
    std::vector<TDecimal> Rates;
    std::vector<double> Doubles;
    std::vector<double> DoubleRates;

    TAmounts()
    {
        // The fixed seed makes every run work on the same numbers.
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i < Count; ++i) {
            // The remainder is cast to a signed type before the subtraction, so that it can go
            // below zero instead of wrapping. Amounts run from -5,000,000.0000 to 4,999,999.9999:
            // a remainder of 12,345 becomes -49,999,987,655, which is -4,999,998.7655 with four
            // places.
            const auto amount = static_cast<std::int64_t>(random() % 100'000'000'000ULL) - 50'000'000'000LL;
            Decimals.push_back(TDecimal::FromScaled(amount, 4));
            // Rates run from 0.00 to 99.99 and are never negative.
            Rates.push_back(TDecimal::FromScaled(static_cast<std::int64_t>(random() % 10'000), 2));
            Doubles.push_back(Decimals.back().ToDouble());
            DoubleRates.push_back(Rates.back().ToDouble());
        }
    }
};

// Built on the first call. The benchmarks call it ahead of their loops, so generating the numbers
// is not timed.
const TAmounts& Amounts()
{
    static const TAmounts amounts;
    return amounts;
}

void BM_DecimalRoundDouble(benchmark::State& state)
{
    const std::vector<TDecimal>& values = Amounts().Decimals;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecimalRoundDouble(values[i++ % Count], 2, drHalfUp));
    // One value is handled per iteration, so the reported rate is operations per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalRoundDouble);

// The double entry: the shortest round-trip text of the double first.
void BM_DecimalRoundDoubleOfDouble(benchmark::State& state)
{
    const std::vector<double>& values = Amounts().Doubles;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecimalRoundDouble(values[i++ % Count], 2, drHalfUp));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalRoundDoubleOfDouble);

// Scales to whole hundredths, rounds halves away from zero and scales back. It works on the binary
// value: 1.005 * 100 gives slightly less than 100.5 and ends as 1, while rounding the decimal
// 1.005 half up gives 1.01.
void BM_StdRoundOfDouble(benchmark::State& state)
{
    const std::vector<double>& values = Amounts().Doubles;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::round(values[i++ % Count] * 100) / 100);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdRoundOfDouble);

// The operands have different scales, four places for the amount and two for the rate.
void BM_DecimalAdd(benchmark::State& state)
{
    const std::vector<TDecimal>& values = Amounts().Decimals;
    const std::vector<TDecimal>& rates = Amounts().Rates;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i % Count] + rates[i % Count]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalAdd);

// Uses the same pairs as the decimal addition, converted to doubles beforehand so that the
// conversion is not timed.
void BM_DoubleAdd(benchmark::State& state)
{
    const std::vector<double>& values = Amounts().Doubles;
    const std::vector<double>& rates = Amounts().DoubleRates;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i % Count] + rates[i % Count]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleAdd);

// An exact product can need six places, as in 1.2345 * 0.25 = 0.308625.
void BM_DecimalMultiply(benchmark::State& state)
{
    const std::vector<TDecimal>& values = Amounts().Decimals;
    const std::vector<TDecimal>& rates = Amounts().Rates;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i % Count] * rates[i % Count]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalMultiply);

// The same pairs as in the decimal multiplication, already converted to doubles.
void BM_DoubleMultiply(benchmark::State& state)
{
    const std::vector<double>& values = Amounts().Doubles;
    const std::vector<double>& rates = Amounts().DoubleRates;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i % Count] * rates[i % Count]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleMultiply);

} // namespace
