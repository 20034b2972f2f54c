#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How an amount field turns text into a value and a value into text. The user's separators are
// passed in (UTF-8; the thousands separator may be empty), never read from ambient state.
namespace orvin {

struct NumberSeparators
{
    std::string decimal = ".";
    std::string thousands = ",";
    // Read as thousands separators too, never written: other forms of the same separator that
    // users type or paste.
    std::vector<std::string> alsoThousands = {};
};

// Reading rule: thousands separators, of every form, dropped (those that differ from the decimal
// separator), then the number reading with the user's decimal separator. Unreadable or beyond
// the extended range reads as 0; a negative text reads as negative.
long double readAmount(std::string_view text, const NumberSeparators &separators);

// How many thousands separators, of every form, the reading rule drops from text.
std::size_t thousandsSeparatorCount(std::string_view text, const NumberSeparators &separators);

// Writing rule: below 0 becomes 0; rounded to two decimals and at most 15 significant digits,
// halves up, decided on 18 significant digits; grouped with two decimals below 10^15, the
// scientific form (1E15, 1.5E20) from there on.
std::string formatAmount(long double value, const NumberSeparators &separators);

// The value an amount field shows for value: formatAmount's text read back, whatever the
// separators.
long double shownAmount(long double value);

} // namespace orvin
