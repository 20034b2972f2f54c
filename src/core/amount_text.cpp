/*
 * Turns amounts into text and text into amounts. To write, expand breaks the value into decimal
 * digits, roundForDisplay rounds those digits, and fixedForm or scientificForm lays them out. To
 * read, the thousands separators are removed and readNumber does the rest. No state is kept
 * between calls.
 */
#include "core/amount_text.h"

#include "core/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvin {

namespace {

// Three digits more than are ever kept, so roundForDisplay always finds a digit after its cut. A
// stored value a hair below a half can still expand to a plain 5 and round up.
constexpr int DecidingDigits = 18;
constexpr int MaxSignificant = 15;
constexpr int Decimals = 2;

// A non-negative value as significant digits and the power of ten of the first one.
struct Decimal
{
    std::string digits;
    int exponent = 0;

    // Powers outside the stored digits read as '0', which gives fixedForm its padding zeros:
    // digits "5" with exponent -2 read as 0, 0, 5 at the powers 0, -1, -2, hence 0.05.
    char digitAt(int power) const
    {
        const int i = exponent - power;
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
    }
};

// std::to_chars writes "d.ddde+XX" whatever the C or C++ locale says, unlike printf.
Decimal expand(long double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, DecidingDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal d;
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            d.digits += c;
    }
    std::string_view exponent = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus.
    if (exponent.front() == '+')
        exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

// "E" and the power of ten with at least two digits, no plus sign.
std::string exponentText(int exponent)
{
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, exponent);
    std::string digits(buffer, written.ptr);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return "E" + digits;
}

// Rounds half up in magnitude to two decimals and at most 15 significant digits.
Decimal roundForDisplay(const Decimal &exact)
{
    // The digits up to the second decimal: 1234.567 has exponent 3, so 3 + 1 + 2 = 6 are kept.
    // With 0 kept, the first digit still decides, and 0.005 becomes 0.01. A negative count means a
    // value below 0.001, shown as 0.
    const int keep = std::min(exact.exponent + 1 + Decimals, MaxSignificant);
    if (keep < 0)
        return {"0", 0};
    Decimal r{exact.digits.substr(0, static_cast<std::size_t>(keep)), exact.exponent};
    if (exact.digits[static_cast<std::size_t>(keep)] < '5')
        return r.digits.empty() ? Decimal{"0", 0} : r;
    int i = keep - 1;
    for (; i >= 0 && r.digits[i] == '9'; --i)
        r.digits[i] = '0';
    if (i >= 0) {
        ++r.digits[i];
    } else {
        // Each kept digit was a 9, or none was kept: 0.995 goes from "99" to "100" and its
        // exponent from -1 to 0, giving 1.00.
        r.digits.insert(r.digits.begin(), '1');
        ++r.exponent;
    }
    return r;
}

std::string grouped(const std::string &integerDigits, const std::string &thousands)
{
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += thousands;
        out += integerDigits[i];
    }
    return out;
}

std::string fixedForm(const Decimal &d, const NumberSeparators &separators)
{
    std::string integerDigits;
    for (int power = std::max(d.exponent, 0); power >= 0; --power)
        integerDigits += d.digitAt(power);
    std::string out = grouped(integerDigits, separators.thousands);
    out += separators.decimal;
    for (int power = -1; power >= -Decimals; --power)
        out += d.digitAt(power);
    return out;
}

std::string scientificForm(const Decimal &d, const NumberSeparators &separators)
{
    // A carry can leave 16 digits, the last of them 0. The first digit is not 0 here, so erasing
    // trailing zeros leaves at least one.
    std::string digits = d.digits.substr(0, MaxSignificant);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out(1, digits[0]);
    if (digits.size() > 1)
        out += separators.decimal + digits.substr(1);
    return out + exponentText(d.exponent);
}

// Calls use with each thousands separator the reading rule drops: none that is empty or equals
// the decimal one. No list is made: this runs at every keystroke.
template <typename Use> void forEachDroppedSeparator(const NumberSeparators &separators, Use use)
{
    const auto each = [&](std::string_view separator) {
        if (!separator.empty() && separator != separators.decimal)
            use(separator);
    };
    each(separators.thousands);
    for (const std::string &other : separators.alsoThousands)
        each(other);
}

} // namespace

long double readAmount(std::string_view text, const NumberSeparators &separators)
{
    std::string cleaned(text);
    forEachDroppedSeparator(separators, [&](std::string_view thousands) {
        // The search resumes at p because the erase has moved the following text there; separators
        // in a row are all removed.
        for (std::size_t p = cleaned.find(thousands); p != std::string::npos;
             p = cleaned.find(thousands, p))
            cleaned.erase(p, thousands.size());
    });
    return readNumber(cleaned, separators.decimal).value_or(0.0L);
}

std::size_t thousandsSeparatorCount(std::string_view text, const NumberSeparators &separators)
{
    std::size_t count = 0;
    forEachDroppedSeparator(separators, [&](std::string_view thousands) {
        for (std::size_t p = text.find(thousands); p != std::string_view::npos;
             p = text.find(thousands, p + thousands.size()))
            ++count;
    });
    return count;
}

std::string formatAmount(long double value, const NumberSeparators &separators)
{
    if (std::isinf(value) && value > 0)
        return "INF";
    // Also turns -0 and NaN into 0.
    if (!(value > 0))
        value = 0;
    const Decimal rounded = roundForDisplay(expand(value));
    // Tested after rounding, since a carry can reach 10^15: 999999999999999.5 arrives with
    // exponent 15 and is written as 1E15.
    if (rounded.exponent < MaxSignificant)
        return fixedForm(rounded, separators);
    return scientificForm(rounded, separators);
}

long double shownAmount(long double value)
{
    // Without a thousands separator there is nothing to drop on reading back: 2.345 is written as
    // 2.35 and returned as 2.35.
    const NumberSeparators plain{".", ""};
    return readAmount(formatAmount(value, plain), plain);
}

} // namespace orvin
