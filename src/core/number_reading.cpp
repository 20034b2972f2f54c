#include "core/number_reading.h"

#include "core/ascii_case.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace orvin {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    const char lower = asciiLower(c);
    return isDigit(c) || (lower >= 'a' && lower <= 'f');
}

// A cursor over the text that takes the parts of a number one by one.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipSpaces()
    {
        while (!atEnd() && m_text[m_pos] == ' ')
            ++m_pos;
    }
    bool take(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    bool take(std::string_view s)
    {
        if (s.empty() || m_text.substr(m_pos, s.size()) != s)
            return false;
        m_pos += s.size();
        return true;
    }
    // Returns the sign taken: -1 for "-", +1 for "+" or none.
    int takeSign()
    {
        if (take('-'))
            return -1;
        take('+');
        return 1;
    }
    std::string_view takeDigits()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && isDigit(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    std::string_view takeHexDigits()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && isHexDigit(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Far beyond any exponent that can still give a finite non-zero long double, yet safe from
// overflow when the count of fraction digits is subtracted.
constexpr long long ExponentClamp = 1'000'000'000'000LL;

long long clampedExponent(std::string_view digits, int sign)
{
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > ExponentClamp) {
            value = ExponentClamp;
            break;
        }
    }
    return sign * value;
}

// The digits of intDigits and fracDigits as one integer times 10^(exponent - fraction digits).
// std::from_chars rounds correctly to the 64-bit mantissa and, unlike strtold, never consults a
// locale. Beyond the extended range gives nothing; below it, 0.
std::optional<long double> digitsTimesPowerOfTen(std::string_view intDigits,
                                                 std::string_view fracDigits, long long exponent)
{
    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size());
    digits.append(intDigits).append(fracDigits);
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return 0.0L;
    digits.erase(0, firstNonZero);
    const long long power = exponent - static_cast<long long>(fracDigits.size());

    std::string literal = digits + 'e';
    char buffer[24];
    literal.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, power).ptr);
    long double value = 0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value,
                                        std::chars_format::scientific);
    if (result.ec != std::errc::result_out_of_range)
        return value;
    // Out of range: too large when the leading digit stands above the units place.
    const long long leadingPower = power + static_cast<long long>(digits.size()) - 1;
    if (leadingPower > 0)
        return std::nullopt;
    return 0.0L;
}

} // namespace

std::optional<long double> readNumber(std::string_view text, std::string_view decimalSeparator)
{
    Scanner scan(text);
    scan.skipSpaces();
    const int sign = scan.takeSign();
    const std::string_view intDigits = scan.takeDigits();
    std::string_view fracDigits;
    const bool hasSeparator = scan.take(decimalSeparator);
    if (hasSeparator)
        fracDigits = scan.takeDigits();
    if (intDigits.empty() && !hasSeparator)
        return std::nullopt;
    long long exponent = 0;
    if (scan.take('E') || scan.take('e')) {
        const int expSign = scan.takeSign();
        exponent = clampedExponent(scan.takeDigits(), expSign);
    }
    scan.skipSpaces();
    if (!scan.atEnd())
        return std::nullopt;

    const std::optional<long double> magnitude =
        digitsTimesPowerOfTen(intDigits, fracDigits, exponent);
    if (!magnitude)
        return std::nullopt;
    return sign < 0 ? -*magnitude : *magnitude;
}

std::optional<int> readInteger(std::string_view text)
{
    Scanner scan(text);
    scan.skipSpaces();
    const int sign = scan.takeSign();
    const bool hex =
        scan.take('$') || scan.take("0x") || scan.take("0X") || scan.take('x') || scan.take('X');
    const std::string_view digits = hex ? scan.takeHexDigits() : scan.takeDigits();
    if (digits.empty() || !scan.atEnd())
        return std::nullopt;

    const std::optional<std::uint64_t> read = readUnsignedDigits(digits, hex ? 16 : 10);
    if (!read || *read > 0xFFFFFFFFULL)
        return std::nullopt;
    const std::uint64_t magnitude = *read;
    if (hex) {
        // A hex count is a 32-bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(sign < 0 ? 0U - bits : bits);
    }
    const long long value = sign * static_cast<long long>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::uint64_t> readUnsignedDigits(std::string_view digits, int base)
{
    std::uint64_t value = 0;
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (digits.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace orvin
