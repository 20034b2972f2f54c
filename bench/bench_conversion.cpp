#include "core/conversion.h"
#include "rates_sample.h"

#include <benchmark/benchmark.h>

namespace {

// One conversion as the main window runs it: both rates looked up afresh in the table.
void convertAmount(benchmark::State &state, const char *from, const char *to)
{
    orvin::RatesTable rates;
    rates.load(RatesSample);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvin::convertAmount(rates, from, to, 1234.56));
}
BENCHMARK_CAPTURE(convertAmount, eurToUsdFirstRow, "EUR", "USD");
BENCHMARK_CAPTURE(convertAmount, zarToSkkLastRows, "ZAR", "SKK");

} // namespace
