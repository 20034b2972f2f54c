/*
 * Times reading and writing amounts with German separators, each in grouped and in exponent form.
 * Each result goes through DoNotOptimize, so the compiler can't drop the call being timed.
 */
#include "core/amount_text.h"

#include <benchmark/benchmark.h>

namespace {

const orvin::NumberSeparators German{",", "."};

void readAmountGrouped(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::readAmount("1.234.567,89", German));
}
BENCHMARK(readAmountGrouped);

void readAmountScientific(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::readAmount("1,5E20", German));
}
BENCHMARK(readAmountScientific);

void formatAmountGrouped(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::formatAmount(1234567.891L, German));
}
BENCHMARK(formatAmountGrouped);

// The magnitude of 20 is past the grouped range, which ends below 15.
void formatAmountScientific(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::formatAmount(1.5e20L, German));
}
BENCHMARK(formatAmountScientific);

} // namespace
