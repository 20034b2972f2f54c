#include "core/conversion.h"
#include "rates_sample.h"

#include <benchmark/benchmark.h>
#include <string>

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

// The wanted currency in the last of 100,000 rows: the lookup must not scan the table.
void rateOfLastOf100000Rows(benchmark::State &state)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "C" + std::to_string(100000 + i) + "=1." + std::to_string(i) + "\r\n";
    orvin::RatesTable rates;
    rates.load(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(rates.rateOf("C199999"));
}
BENCHMARK(rateOfLastOf100000Rows);

} // namespace
