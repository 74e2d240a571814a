#include "account/CountryList.h"
#include "account/RiderDetails.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

TEST(CountryListTest, CountriesAreNamedAndOrderedInTheRidersLocale)
{
    const CountryList slovenian("sl_SI");
    const CountryList english("en_US");
    ASSERT_GT(english.all.size(), 200u);
    for (const auto& code : english.all)
        EXPECT_TRUE(RiderDetails::isCountryCode(code)) << code;
    EXPECT_EQ(english.name("DE"), "Germany");
    EXPECT_EQ(slovenian.name("DE"), "Nemčija");
    // Slovenian collation puts Č after C, so Čile comes after Ciper ...
    const auto at = [](const CountryList& list, const char* code) {
        return std::find(list.all.begin(), list.all.end(), code) - list.all.begin();
    };
    EXPECT_LT(at(slovenian, "CY"), at(slovenian, "CL")); // Ciper < Čile
    EXPECT_LT(at(english, "CL"), at(english, "CY"));     // Chile < Cyprus
}

TEST(CountryListTest, MatchingSearchesNamesNotCodes)
{
    const CountryList english("en_US");
    EXPECT_EQ(english.matching(" \t "), english.all);
    EXPECT_EQ(english.matching("sloven"), std::vector<std::string> {"SI"});
    EXPECT_EQ(english.matching("GERM"), std::vector<std::string> {"DE"});
    // "DE" is Germany's code, not part of its name.
    const auto de = english.matching("de");
    EXPECT_TRUE(std::find(de.begin(), de.end(), "DE") == de.end());
    EXPECT_EQ(CountryList("sl_SI").matching("nemč"), std::vector<std::string> {"DE"});
}

TEST(DeskDigitsTest, KeepsNumbersOfAnyScriptInOrder)
{
    EXPECT_EQ(DeskDigits::clean("1a2 b3-4", 10), "1234");
    EXPECT_EQ(DeskDigits::clean("1234", 2), "12");
    EXPECT_EQ(DeskDigits::clean("\u0661\u0662x", 5), "\u0661\u0662"); // Arabic-Indic digits stay as they are
    EXPECT_EQ(DeskDigits::clean("+-., ", 5), "");
}

} // namespace
} // namespace tarvik
