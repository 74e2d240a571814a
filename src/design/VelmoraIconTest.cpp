/*
 * Checks the icon texts in both directions, and the separate mapping from dotted symbol names to
 * icon file names. Some cases are spelled out, while loops over the full lists cover round trips
 * and duplicates.
 */
#include "design/VelmoraIcon.h"

#include "design/SystemSymbol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvik {
namespace {

TEST(VelmoraIcon, RawValuesAreTheCaseNamesWithTwoWordCasesHyphenated)
{
    EXPECT_EQ(allVelmoraIcons().size(), 56u);
    EXPECT_EQ(allVelmoraIcons().front(), VelmoraIcon::library);
    EXPECT_EQ(allVelmoraIcons().back(), VelmoraIcon::alert);
    EXPECT_EQ(toString(VelmoraIcon::heartFill), "heart-fill");
    EXPECT_EQ(toString(VelmoraIcon::batteryLow), "battery-low");
    EXPECT_EQ(toString(VelmoraIcon::chevronDown), "chevron-down");
    EXPECT_EQ(toString(VelmoraIcon::repeat), "repeat");

    // A set drops repeats, so a size of 56 proves that no two icons share a text.
    std::set<std::string> distinct;
    int hyphenated = 0;
    for (auto icon : allVelmoraIcons()) {
        const auto raw = toString(icon);
        distinct.insert(std::string(raw));
        // The comparison adds 1 for a text with a hyphen. Nine are expected, among them three
        // chevrons and two arrows.
        hyphenated += raw.find('-') != std::string_view::npos;
        EXPECT_EQ(parseVelmoraIcon(raw), icon);
    }
    EXPECT_EQ(distinct.size(), 56u);
    EXPECT_EQ(hyphenated, 9);
}

TEST(VelmoraIcon, ParsingIsExactAndCaseSensitive)
{
    EXPECT_EQ(parseVelmoraIcon("heart-fill"), VelmoraIcon::heartFill);
    // The case name, other capitals, empty text and a leading space must all fail, as nothing is
    // trimmed or folded.
    for (const char* text : {"heartFill", "Heart-Fill", "HEART-FILL", "", " heart-fill"})
        EXPECT_EQ(parseVelmoraIcon(text), std::nullopt) << text;
}

TEST(SystemSymbol, NamesMapToFilesAndUnknownNamesToNone)
{
    EXPECT_EQ(SystemSymbol::fileFor("heart.fill"), "heart-fill");
    EXPECT_EQ(SystemSymbol::fileFor("clock"), "clock");
    EXPECT_EQ(SystemSymbol::fileFor("slider.horizontal.3"), "sliders");
    EXPECT_EQ(SystemSymbol::fileFor("trash"), "trash");
    EXPECT_EQ(SystemSymbol::fileFor("no.such.symbol"), std::nullopt);
    std::set<std::string_view> names;
    // insert() reports false in second for a name already seen, so a duplicate is named in the
    // failure.
    for (const auto& symbol : SystemSymbol::all())
        EXPECT_TRUE(names.insert(symbol.name).second) << symbol.name;
}

} // namespace
} // namespace tarvik
