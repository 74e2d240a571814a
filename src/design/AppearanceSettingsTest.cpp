/*
 * Checks that appearance settings go through the key-value store they are built on, and what they
 * answer when that store holds odd text or fails. An in-memory store shows the stored strings and
 * the reload, while a scripted store has flags that make reads or writes fail. The last two tests
 * need no store and check the pure mappings from choice, desktop preference, number and text.
 */
#include "design/AppearanceSettings.h"

#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(AppearanceSettings, ChoiceAndReduceMotionAreKeptInTheStore)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    AppearanceSettings settings(store);
    EXPECT_EQ(settings.choice(), AppearanceChoice::system);
    EXPECT_FALSE(settings.reduceMotion());
    settings.setChoice(AppearanceChoice::dark);
    settings.setReduceMotion(true);
    EXPECT_EQ(store->read(AppearanceSettings::choiceKey), "dark");
    EXPECT_EQ(store->read(AppearanceSettings::reduceMotionKey), "true");
    // A second object over the same store has to find both values there, so this fails if the
    // setters only kept them in the first object.
    AppearanceSettings reopened(store);
    EXPECT_EQ(reopened.choice(), AppearanceChoice::dark);
    EXPECT_TRUE(reopened.reduceMotion());
}

TEST(AppearanceSettings, AnUnreadableStoreIsNotedOnceWhileTheDesktopChoiceHolds)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so it must be replaced before this test
    // ends.
    FailureNote::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto failing = std::make_shared<ScriptedKeyValueStore>();
    failing->failsReads = true;
    AppearanceSettings settings(failing);
    EXPECT_EQ(settings.choice(), AppearanceChoice::system);
    EXPECT_EQ(settings.choice(), AppearanceChoice::system);
    // Resetting comes before the assertion because a failed ASSERT returns at once and would leave
    // the sink pointing at a dead vector.
    FailureNote::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u) << "read on every redraw, noted once";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(lines.front().rfind("read the appearance failed: ", 0), 0u) << lines.front();
}

TEST(AppearanceSettings, UnknownOrUnreadableValuesReadAsDefaults)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    // Matching is exact: "Dark" is not "dark" and "1" is not "true", so both fall back.
    store->write(AppearanceSettings::choiceKey, "Dark");
    store->write(AppearanceSettings::reduceMotionKey, "1");
    AppearanceSettings settings(store);
    EXPECT_EQ(settings.choice(), AppearanceChoice::system);
    EXPECT_FALSE(settings.reduceMotion());

    auto failing = std::make_shared<ScriptedKeyValueStore>();
    failing->failsReads = failing->failsWrites = true;
    AppearanceSettings broken(failing);
    EXPECT_EQ(broken.choice(), AppearanceChoice::system);
    EXPECT_FALSE(broken.reduceMotion());
    // Failed reads are absorbed into defaults, but a failed write reaches the caller.
    EXPECT_THROW(broken.setChoice(AppearanceChoice::light), Error);
}

TEST(AppearanceSettings, DarknessFromTheChoiceAndTheDesktop)
{
    using P = ColorSchemePreference;
    EXPECT_TRUE(AppearanceSettings::isDark(AppearanceChoice::system, P::preferDark));
    EXPECT_FALSE(AppearanceSettings::isDark(AppearanceChoice::system, P::preferLight));
    EXPECT_FALSE(AppearanceSettings::isDark(AppearanceChoice::system, P::noPreference));
    EXPECT_FALSE(AppearanceSettings::isDark(AppearanceChoice::light, P::preferDark));
    EXPECT_TRUE(AppearanceSettings::isDark(AppearanceChoice::dark, P::preferLight));
}

TEST(AppearanceSettings, PortalValues)
{
    EXPECT_EQ(colorSchemePreference(0), ColorSchemePreference::noPreference);
    EXPECT_EQ(colorSchemePreference(1), ColorSchemePreference::preferDark);
    EXPECT_EQ(colorSchemePreference(2), ColorSchemePreference::preferLight);
    // Numbers outside 0 to 2 count as no preference.
    EXPECT_EQ(colorSchemePreference(3), ColorSchemePreference::noPreference);
    EXPECT_EQ(colorSchemePreference(-1), ColorSchemePreference::noPreference);
    EXPECT_EQ(parseAppearanceChoice("light"), AppearanceChoice::light);
    EXPECT_EQ(parseAppearanceChoice("LIGHT"), std::nullopt);
}

} // namespace
} // namespace tarvik
