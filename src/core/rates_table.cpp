/*
 * Holds the rows of a rates file together with an index from lower-case name to row number. load
 * rebuilds both, and lookups go through the index to the row's text and then through one shared
 * conversion to a number. The check of a whole file body uses that same conversion, so it accepts
 * just the rates a lookup can read.
 */
#include "core/rates_table.h"

#include "core/ascii_case.h"
#include "core/errors.h"
#include "core/number_reading.h"
#include "core/split_rows.h"

#include <algorithm>
#include <cmath>

namespace orvin {

std::string RatesTable::name(std::size_t i) const
{
    const std::string &r = row(i);
    const std::size_t eq = r.find('=');
    return eq == std::string::npos ? std::string() : r.substr(0, eq);
}

void RatesTable::load(std::string_view fileBytes)
{
    m_rows = splitRows(fileBytes);
    // The base row goes in before the index is built: row numbers are then final, and EUR belongs
    // to row 0. A file row "eur=2" stays in the table but is not found by name.
    m_rows.insert(m_rows.begin(), std::string(baseRow));
    m_firstRowOfName.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::size_t eq = m_rows[i].find('=');
        if (eq != std::string::npos)
            m_firstRowOfName.try_emplace(asciiLower(std::string_view(m_rows[i]).substr(0, eq)), i);
    }
}

std::string RatesTable::valueOf(std::string_view code) const
{
    const auto found = m_firstRowOfName.find(asciiLower(code));
    if (found == m_firstRowOfName.end())
        return {};
    const std::string &r = m_rows[found->second];
    // The search for "=" can't fail here, since only rows that have one are indexed.
    return r.substr(r.find('=') + 1);
}

namespace {

// A rate text as rateOf takes it: readable, and finite as a double.
std::optional<double> rateValue(std::string_view text)
{
    const std::optional<long double> value = readNumber(text, ".");
    // 1E400 can fit a long double yet turn infinite as a double, so the test is made after
    // narrowing.
    if (!value || std::isinf(static_cast<double>(*value)))
        return std::nullopt;
    return static_cast<double>(*value);
}

} // namespace

double RatesTable::rateOf(std::string_view code) const
{
    const std::string text = valueOf(code);
    const std::optional<double> rate = rateValue(text);
    // An unknown code arrives here as empty text, which does not read as a number, so it raises
    // the same error.
    if (!rate)
        throw notAFloatError(text);
    return *rate;
}

std::optional<double> RatesTable::findRate(std::string_view code) const
{
    return rateValue(valueOf(code));
}

bool isRatesFileBody(std::string_view bytes)
{
    const std::vector<std::string> rows = splitRows(bytes);
    if (rows.empty())
        return false;
    for (const std::string &r : rows) {
        const std::size_t eq = r.find('=');
        // One bad row rejects the whole body; repeated codes pass.
        if (eq == std::string::npos || eq == 0 || !rateValue(std::string_view(r).substr(eq + 1)))
            return false;
    }
    return true;
}

} // namespace orvin
