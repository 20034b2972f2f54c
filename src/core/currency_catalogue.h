#pragma once

#include <array>
#include <string>
#include <string_view>

// The currency catalogue: the program's fixed knowledge of currencies. A row's position is also the
// index of its coin image.
namespace orvin {

struct Currency
{
    std::string_view code; // three upper-case letters (ISO 4217)
    std::string_view name; // German display name, Windows-1252 bytes
};

inline constexpr int CurrencyCount = 36;
extern const std::array<Currency, CurrencyCount> Currencies;

// Index of the row whose code equals code in upper case; 0 (the euro) when none does.
int currencyIndex(std::string_view code);
// Display name of row index, Windows-1252 bytes; index must lie in 0..35.
std::string currencyName(int index);

} // namespace orvin
