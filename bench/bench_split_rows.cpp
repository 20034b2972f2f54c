#include "core/split_rows.h"
#include "rates_sample.h"

#include <benchmark/benchmark.h>

namespace {

void splitRows36(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::splitRows(RatesSample));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * RatesSample.size()));
}
BENCHMARK(splitRows36);

} // namespace
