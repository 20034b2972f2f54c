#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvin {

// The rows of the rates file behind the base row "EUR=1.00": rows kept exactly as written (not
// trimmed, not validated, duplicates kept), looked up by name without regard to case.
class RatesTable
{
public:
    static constexpr std::string_view baseRow = "EUR=1.00";

    // Appends the rows of a rates file and puts the base row in front of them.
    void load(std::string_view fileBytes);

    std::size_t count() const { return m_rows.size(); }
    const std::string &row(std::size_t i) const { return m_rows.at(i); }
    // Text before the first "="; empty for a row without "=".
    std::string name(std::size_t i) const;

    // Text after the first "=" of the first row whose name equals code (any case); empty if none.
    std::string valueOf(std::string_view code) const;

    // The rate per euro; raises the "kein gültiger Gleitkommawert" error with the rate text for an
    // unreadable or missing rate. A rate that reads but lies beyond the double range (1E400) raises
    // the same error: such a text is no usable rate, and a silent infinity would only surface later
    // as an overflow far from its cause.
    double rateOf(std::string_view code) const;
    // The rate rateOf gives; nothing where it raises its error.
    std::optional<double> findRate(std::string_view code) const;

private:
    std::vector<std::string> m_rows;
    // Each name in lower case to the first row that has it: a lookup costs the same in a table of
    // 100,000 rows as in one of 30, and still finds the first match.
    std::unordered_map<std::string, std::size_t> m_firstRowOfName;
};

// True when bytes form a usable rates file: not empty, and every row CODE=RATE with a non-empty
// code and a rate that rateOf accepts. Guards the refresh against error and portal pages.
bool isRatesFileBody(std::string_view bytes);

} // namespace orvin
