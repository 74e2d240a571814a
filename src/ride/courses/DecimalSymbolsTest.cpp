/*
 * Checks the rounding, the dropping of trailing zeros and the replacing of symbols with plain
 * values, then the switch of the process-wide provider. English symbols are the
 * default-constructed ones, so most cases need no provider.
 */
#include "ride/courses/DecimalSymbols.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(DecimalSymbolsTest, DecimalRoundsHalvesAwayFromZero)
{
    const DecimalSymbols english;
    struct Case {
        double value;
        int places;
        const char* text;
    };
    const Case cases[] = {
        {5.85, 1, "5.9"},
        {-5.85, 1, "-5.9"},
        {12.34, 1, "12.3"},
        {0.05, 1, "0.1"},
        {-0.04, 1, "0.0"},
        {0, 2, "0.00"},
        {2.5, 0, "3"},
        {1234567.0, 1, "1234567.0"},
        {std::numeric_limits<double>::infinity(), 1, "0.0"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(english.decimal(c.value, c.places), c.text) << c.value;
    EXPECT_EQ((DecimalSymbols {",", "−", "+"}).decimal(-5.85, 1), "−5,9");
}

TEST(DecimalSymbolsTest, DecimalUpToDropsTrailingZeros)
{
    const DecimalSymbols english;
    EXPECT_EQ(english.decimalUpTo(12.34, 1), "12.3");
    EXPECT_EQ(english.decimalUpTo(5.0, 1), "5");
    // 4.96 first rounds to "5.0", then loses its zero and point; trimming before rounding could
    // not give "5".
    EXPECT_EQ(english.decimalUpTo(4.96, 1), "5");
    EXPECT_EQ(english.decimalUpTo(0.04, 1), "0");
    EXPECT_EQ(english.decimalUpTo(120, 1), "120");
    EXPECT_EQ((DecimalSymbols {","}).decimalUpTo(0.25, 1), "0,3");
}

TEST(DecimalSymbolsTest, DisplayFollowsTheInstalledProvider)
{
    EXPECT_EQ(DecimalSymbols::display().decimalPoint, ".");
    DecimalSymbols::setDisplayProvider([] { return DecimalSymbols {",", "-", "+"}; });
    EXPECT_EQ(DecimalSymbols::display().decimal(1.25, 1), "1,3");
    // The provider outlives the test, so it is removed again here; otherwise later tests in the
    // process would see the comma.
    DecimalSymbols::setDisplayProvider({});
    EXPECT_EQ(DecimalSymbols::display().decimal(1.25, 1), "1.3");
}

} // namespace
} // namespace tarvik
