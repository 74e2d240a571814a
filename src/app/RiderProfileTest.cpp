/*
 * Checks the display name, the initials and the choice of tile statistics, mostly with tables of
 * cases. named builds the profile for each case, and a failing row prints its input or
 * description. The statistics tests also show that a list once stored, even an empty one, replaces
 * the defaults.
 */
#include "app/RiderProfile.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Period = RidingSummary::Period;
using Metric = RiderTileStat::Metric;

// tileStats stays absent here, so a profile starts with the default statistics until a test stores
// its own.
RiderProfile named(std::optional<std::string> name, std::string email = "rider@example.com")
{
    RiderProfile profile;
    profile.id = "u1";
    profile.email = std::move(email);
    profile.name = std::move(name);
    return profile;
}

TEST(RiderProfileTest, DisplayNamePrefersTheNameThenTheEmailsFirstPart)
{
    // An empty name counts as no name. When the e-mail has no part outside its "@" signs, it comes
    // back whole.
    const std::tuple<std::optional<std::string>, std::string, std::string> cases[] = {
        {"Ana Novak", "ana@example.com", "Ana Novak"},
        {"", "ana@example.com", "ana"},
        {std::nullopt, "ana@example.com", "ana"},
        {std::nullopt, "@example.com", "example.com"},
        {std::nullopt, "@@ana@example.com", "ana"},
        {std::nullopt, "plain", "plain"},
        {std::nullopt, "@", "@"},
        {std::nullopt, "@@", "@@"},
        {std::nullopt, "", ""},
    };
    for (const auto& [name, email, display] : cases)
        EXPECT_EQ(named(name, email).displayName(), display) << email;
}

TEST(RiderProfileTest, InitialsTakeTheFirstTwoWords)
{
    // Runs of separators make no empty words, so "  ana  ..novak__x" still gives two letters, and
    // separators alone give "R".
    const std::pair<std::string, std::string> cases[] = {
        {"ana maria novak", "AM"},
        {"Ana", "A"},
        {"ana", "A"},
        {"ana.novak", "AN"},
        {"ana_novak", "AN"},
        {"  ana  ..novak__x", "AN"},
        {" ._ ", "R"},
        {"\u00e9mile zola", "\u00c9Z"},
        {"e\u0301mile zola", "E\u0301Z"},                                      // a letter with a combining accent stays whole
        {"\U0001F6B4\u200D\u2640\uFE0F ana", "\U0001F6B4\u200D\u2640\uFE0FA"}, // an emoji sequence too
        {"\u00dfimon", "SS"},
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(named(name).initials(), initials) << name;
    // From the e-mail when there is no name.
    EXPECT_EQ(named(std::nullopt, "jan.kos@example.com").initials(), "JK");
    // The display name is empty too, so no word is found and the fallback letter is used.
    EXPECT_EQ(named(std::nullopt, "").initials(), "R");
}

TEST(RiderProfileTest, SettingAStatKeepsTwoSlotsAndNeverShowsOneTwice)
{
    const RiderTileStat weekTime {Period::week, Metric::time};
    const RiderTileStat yearDistance {Period::year, Metric::distance};
    const RiderTileStat monthRides {Period::month, Metric::rides};
    const RiderTileStat weekTSS {Period::week, Metric::tss};
    using Stats = std::vector<RiderTileStat>;
    // An absent value means different things in the two fields: in stored, that no choice was made
    // and the defaults apply; in stat, that the slot is to be cleared.
    struct Case {
        const char* what;
        std::optional<Stats> stored;
        std::optional<RiderTileStat> stat;
        int slot;
        Stats result;
    };
    // In the first row the defaults are week time and year distance: putting year distance into
    // slot 0 empties slot 1 and replaces week time, so one entry is left. In the last row the list
    // is first cut to week time and month rides, then week TSS replaces slot 0.
    const Case cases[] = {
        {"moving the other slot's stat empties that slot", std::nullopt, yearDistance, 0, {yearDistance}},
        {"clearing slot 1 of the defaults", std::nullopt, std::nullopt, 1, {weekTime}},
        {"clearing slot 0 of the defaults", std::nullopt, std::nullopt, 0, {yearDistance}},
        // The stored list has no gaps, so a lone statistic is in slot 0 again.
        {"clearing slot 1 behind a lone stat", Stats {yearDistance}, std::nullopt, 1, {yearDistance}},
        {"a new stat replaces the slot", std::nullopt, monthRides, 1, {weekTime, monthRides}},
        {"the same stat in its own slot", Stats {weekTime, monthRides}, monthRides, 1, {weekTime, monthRides}},
        {"into an empty choice", Stats {}, monthRides, 1, {monthRides}},
        {"slot 1 filled while slot 0 stays empty", Stats {monthRides}, weekTSS, 1, {monthRides, weekTSS}},
        {"only the first two of three count", Stats {weekTime, monthRides, weekTSS}, yearDistance, 1, {weekTime, yearDistance}},
        {"a third entry is dropped even when it is set", Stats {weekTime, monthRides, weekTSS}, weekTSS, 0, {weekTSS, monthRides}},
    };
    for (const auto& c : cases) {
        auto profile = named("Ana");
        profile.tileStats = c.stored;
        EXPECT_EQ(profile.settingStat(c.stat, c.slot), c.result) << c.what;
    }
}

TEST(RiderProfileTest, ClearingBothSlotsGivesAnEmptyChoiceNotTheDefaults)
{
    auto profile = named("Ana");
    // Slot 1 has to be cleared first: the defaults become week time alone, then nothing. Clearing
    // slot 0 first would move year distance up to index 0, where clearing slot 1 would not reach
    // it.
    profile.tileStats = profile.settingStat(std::nullopt, 1);
    profile.tileStats = profile.settingStat(std::nullopt, 0);
    // The list must be present and empty, since an absent one would bring the defaults back.
    ASSERT_TRUE(profile.tileStats.has_value());
    EXPECT_TRUE(profile.tileStats->empty());
    // Setting a stat again starts from the empty choice, not from the defaults.
    EXPECT_EQ(profile.settingStat(RiderTileStat {Period::month, Metric::rides}, 1),
              (std::vector<RiderTileStat> {{Period::month, Metric::rides}}));
}

} // namespace
} // namespace tarvik
