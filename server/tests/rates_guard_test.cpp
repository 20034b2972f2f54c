#include "rates_guard.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using orvin::feed::checkReplacement;

// What the guard says of a next document against the served file, both of one day: its notes
// joined, or "refused: " and why.
std::string judged(const std::string &served, const std::string &next)
{
    const orvin::Day day{year(2026), month(5), std::chrono::day(29)};
    try {
        std::string notes;
        for (const std::string &note :
             checkReplacement({day, next}, {served, day, orvin::publicationTime(day)}, false))
            notes += note;
        return notes;
    } catch (const orvin::feed::FeedError &error) {
        return std::string("refused: ") + error.what();
    }
}

// The guard reads both files by the calculator's rules: codes in any case, each by its first
// row, and only rates the calculator converts with.
TEST(RatesGuard, ReadsRatesAsTheCalculatorDoes)
{
    const struct
    {
        const char *name;
        const char *served;
        const char *next;
        const char *said;
    } cases[] = {
        {"CodesInAnyCase", "usd=1.1617\r\njpy=185.24\r\n", "USD=1.1620\r\nJPY=185.30\r\n", ""},
        {"LostCodesAsServed", "usd=1.1617\r\njpy=185.24\r\nGBP=0.86\r\n", "GBP=0.86\r\n",
         "refused: the document lacks 2 of the served currencies: jpy, usd"},
        {"ACurrencyOnceByItsFirstRow", "USD=1.1617\r\nusd=9\r\nJPY=185.24\r\n", "JPY=185.30\r\n",
         "the document lacks USD, which the served rates list; taken"},
        {"JumpsJudgedOnTheFirstRow", "USD=1.1617\r\nusd=9\r\n", "USD=9\r\n",
         "refused: rates more than double or less than half the served ones: USD 1.1617 to 9 "
         "(--accept-jumps takes them after a real event)"},
        // Beyond the double range: no rate the calculator could convert with, so none to keep.
        {"AServedRateNoCalculatorTakes", "USD=1E400\r\nJPY=185.24\r\n",
         "USD=1.1620\r\nJPY=185.30\r\n", ""},
        {"ANextRateNoCalculatorTakesIsLost", "USD=1.1617\r\nJPY=185.24\r\n",
         "USD=1E400\r\nJPY=185.30\r\n",
         "the document lacks USD, which the served rates list; taken"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(judged(c.served, c.next), c.said) << c.name;
}

} // namespace
