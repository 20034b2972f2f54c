#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvin {

// Reads [spaces][sign]digits[sep digits][E[sign]digits][spaces] with a 64-bit mantissa; only the
// space character (32) counts as a blank. decimalSeparator may be several bytes (UTF-8).
// Returns nothing when the text is not such a number or its value lies beyond the extended range.
std::optional<long double> readNumber(std::string_view text, std::string_view decimalSeparator);

// The banner index count: [spaces][sign](decimal | $hex | xhex | 0xhex), nothing after it.
// Decimal must fit a signed 32-bit integer; hex must fit 32 bits (at most eight digits after any
// leading zeros) and is taken as a two's-complement pattern, so $FFFFFFFF is -1.
std::optional<int> readInteger(std::string_view text);

// Digits of base 10 or 16 (either case) and nothing else, no sign; nothing when there are none,
// when another character stands among them, or when the value does not fit 64 bits.
std::optional<std::uint64_t> readUnsignedDigits(std::string_view digits, int base);

} // namespace orvin
