#pragma once

#include "core/rates_table.h"

#include <optional>
#include <string>

namespace orvin {

// What the calculator converts: the rates, each side's currency code and amount, and the source,
// the side the user entered last. The window passes what the user did and shows what comes back.
// Each conversion runs from the source into the other side; nothing is converted while a side has
// no code. It raises the errors of convertAmount and of an amount beyond the double range; the
// other side then keeps its amount, while what the user set stays set.
class ConversionState
{
public:
    enum class Side
    {
        Upper,
        Lower
    };

    // One side as its controls show it: no code while its picker has no selection.
    struct SideShown
    {
        std::optional<std::string> code;
        long double amount = 0;
    };

    // The side a conversion changed and its new amount, as its field shows it.
    struct Result
    {
        Side side;
        long double amount;
    };

    ConversionState() = default;
    // The upper side is the source.
    ConversionState(RatesTable rates, SideShown upper, SideShown lower);

    long double amount(Side side) const { return shown(side).amount; }

    // Converts the source's amount as it stands: the start's conversion.
    std::optional<Result> convert();
    // The user entered side: it becomes the source, and nothing is converted.
    void setSource(Side side) { m_source = side; }
    // The user changed side's amount: it becomes the source and is converted.
    std::optional<Result> setAmount(Side side, long double amount);
    // The user picked side's currency: the source is converted again.
    std::optional<Result> setCode(Side side, std::optional<std::string> code);

private:
    SideShown &shown(Side side) { return side == Side::Upper ? m_upper : m_lower; }
    const SideShown &shown(Side side) const { return side == Side::Upper ? m_upper : m_lower; }

    RatesTable m_rates;
    SideShown m_upper;
    SideShown m_lower;
    Side m_source = Side::Upper;
};

} // namespace orvin
