// The ECB reference-rates document the feed turns into the rates file.
#include "core/rates_table.h"
#include "ecb_rates.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string file;
    try {
        const auto document = orvin::feed::readEcbDocument(
            std::string_view(reinterpret_cast<const char *>(data), size));
        FUZZ_CHECK(document.day.ok());
        file = document.ratesFileBytes;
    } catch (const orvin::feed::FeedError &) {
        return 0;
    }
    // Whatever the feed writes, the calculator's refresh accepts and every rate divides.
    FUZZ_CHECK(file.size() >= 2 && file.ends_with("\r\n"));
    FUZZ_CHECK(orvin::isRatesFileBody(file));
    orvin::RatesTable table;
    table.load(file);
    for (std::size_t i = 1; i < table.count(); ++i) {
        const double rate = table.rateOf(table.name(i));
        FUZZ_CHECK(rate > 0 && std::isfinite(rate));
    }
    return 0;
}
