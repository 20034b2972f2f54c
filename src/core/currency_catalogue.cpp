/*
 * Holds the fixed currency table and looks rows up in it. The row index links the two functions:
 * currencyIndex finds it from a code, currencyName turns it into a name.
 */
#include "core/currency_catalogue.h"

#include "core/ascii_case.h"

namespace orvin {

// The euro must stay first, as currencyIndex falls back to row 0. Some names are split into two
// literals because a hex escape takes in every hex digit after it: "\xFC" followed directly by "d"
// would be read as one number too large for a char.
const std::array<Currency, CurrencyCount> Currencies = {{
    {"EUR", "Euro"},
    {"USD", "US-Dollar"},
    {"JPY", "Japanische Yen"},
    {"CYP", "Zypern-Pfund"},
    {"CZK", "Tschechische Kronen"},
    {"DKK", "D\xE4nische Kronen"},
    {"EEK", "Estnische Kronen"},
    {"GBP", "Britische Pfund"},
    {"HUF", "Ungarische Forint"},
    {"LTL", "Litauische Litas"},
    {"LVL", "Lettische Lats"},
    {"MTL", "Maltesische Lire"},
    {"PLN", "Polnische Zloty"},
    {"SEK", "Schwedische Kronen"},
    {"SIT", "Slowenische Tolar"},
    {"SKK", "Slovakische Kronen"},
    {"CHF", "Schweizer Franken"},
    {"ISK", "Isl\xE4ndische Kronen"},
    {"NOK", "Norwegische Kronen"},
    {"BGN", "Bulgarische Lewa"},
    {"HRK", "Kroatische Kuna"},
    {"RON", "Rum\xE4nische Leu"},
    {"RUB", "Russische Rubel"},
    {"TRY", "T\xFCrkische neue Lire"},
    {"AUD", "Australische Dollar"},
    {"CAD", "Kanadische Dollar"},
    {"CNY", "Chinesische Yuan"},
    {"HKD", "Hongkong-Dollar"},
    {"IDR", "Indonesische Rupiah"},
    {"KRW", "S\xFC"
            "dkoreanische Won"},
    {"MYR", "Malaysische Ringgit"},
    {"NZD", "Neusel\xE4ndische Dollar"},
    {"PHP", "Philippinische Pesos"},
    {"SGD", "Singapur-Dollar"},
    {"THB", "Thail\xE4ndische Baht"},
    {"ZAR", "S\xFC"
            "dafrikanische Rand"},
}};

int currencyIndex(std::string_view code)
{
    const std::string upper = asciiUpper(code);
    for (int i = 0; i < CurrencyCount; ++i) {
        if (Currencies[i].code == upper)
            return i;
    }
    return 0;
}

std::string currencyName(int index)
{
    // at() throws std::out_of_range for an index outside the table; a negative one becomes a huge
    // size_t and throws too.
    return std::string(Currencies.at(static_cast<std::size_t>(index)).name);
}

} // namespace orvin
