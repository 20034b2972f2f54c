// The rates file as it comes from disk or the server: rows, the table, lookups and rate reading.
#include "core/conversion.h"
#include "core/currency_catalogue.h"
#include "core/errors.h"
#include "core/number_reading.h"
#include "core/picker_item.h"
#include "core/rates_table.h"
#include "core/split_rows.h"
#include "core/windows1252.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const auto rows = orvin::splitRows(bytes);
    for (const std::string &row : rows)
        FUZZ_CHECK(row.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);

    orvin::RatesTable table;
    table.load(bytes);
    FUZZ_CHECK(table.count() == rows.size() + 1);
    FUZZ_CHECK(table.row(0) == orvin::RatesTable::baseRow);

    // A body the refresh accepts must give a usable rate for every code in it: the lookup finds
    // the first row of a name in any case, and that row has been checked as well. Each lookup
    // scans the rows, so only the first 64 are looked up, more than any real file has.
    const bool accepted = orvin::isRatesFileBody(bytes);
    for (std::size_t i = 0; i < std::min<std::size_t>(table.count(), 64); ++i) {
        const std::string code = table.name(i);
        try {
            const double rate = table.rateOf(code);
            FUZZ_CHECK(std::isfinite(rate));
        } catch (const orvin::Error &) {
            FUZZ_CHECK(!accepted);
        }
        const std::string value = table.valueOf(code);
        for (const std::string_view separator : {".", ",", "\u202F"})
            if (const auto number = orvin::readNumber(value, separator))
                FUZZ_CHECK(!std::isnan(*number));
    }
    // The window's path: each row becomes a picker item "CODE Name" shown from Windows-1252,
    // the conversion takes the code back from the item's text. A result is a finite double or
    // one of the conversion's errors.
    std::vector<std::string> pickerCodes;
    for (std::size_t i = 0; i < std::min<std::size_t>(table.count(), 8); ++i) {
        const std::string code = table.name(i);
        const std::string text = code + ' ' + orvin::currencyName(orvin::currencyIndex(code));
        orvin::windows1252ToUtf8(text);
        pickerCodes.emplace_back(orvin::pickerItemCode(text));
    }
    for (const std::string &from : pickerCodes)
        for (const double amount : {0.0, 1.0, 1e300, 5e-324})
            try {
                FUZZ_CHECK(std::isfinite(orvin::convertAmount(table, from, "EUR", amount)));
                FUZZ_CHECK(std::isfinite(orvin::convertAmount(table, "EUR", from, amount)));
            } catch (const orvin::Error &) {
            }
    // Codes that are not in the file, and whole rows taken as codes.
    for (const std::string_view code : {std::string_view(), std::string_view("usd"), bytes})
        try {
            table.rateOf(code);
        } catch (const orvin::Error &) {
        }
    return 0;
}
