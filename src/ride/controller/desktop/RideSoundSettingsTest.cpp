/*
 * Checks the sound texts, the reading of switches and volumes, and the menu-music decision built
 * on them. Each test fills in-memory stores with the texts a settings file could hold, so absent,
 * valid and malformed values go through the same reading code as in a ride. The muted flag is true
 * in this run, which is why most music cases pass their own.
 */
#include "ride/controller/desktop/MenuMusic.h"
#include "ride/controller/desktop/RideSoundSettings.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using S = RideSound;

TEST(RideSound, RawTextsNameTheSoundsExactly)
{
    for (RideSound sound : allRideSounds) {
        // For the cue itself this start value proves nothing, so the result of parse is asserted
        // as well.
        RideSound parsed = RideSound::cue;
        ASSERT_TRUE(parse(toString(sound), &parsed)) << toString(sound);
        EXPECT_EQ(parsed, sound);
    }
    EXPECT_EQ(toString(S::intervalHarder), "interval-harder");
    RideSound untouched = RideSound::shift;
    // Wrong capitals, an underscore, nothing, a leading space and the name used in code: close
    // texts must fail and leave the variable alone.
    for (const char* text : {"Start", "interval_start", "", " start", "intervalStart"})
        EXPECT_FALSE(parse(text, &untouched)) << text;
    EXPECT_EQ(untouched, RideSound::shift);
}

TEST(RideSoundSettings, DefaultsOfSwitchesAndVolumes)
{
    EXPECT_TRUE(RideSoundSettings::defaultOn("sound.effects"));
    EXPECT_TRUE(RideSoundSettings::defaultOn("sound.music"));
    EXPECT_FALSE(RideSoundSettings::defaultOn("sound.shifts"));
    EXPECT_FALSE(RideSoundSettings::defaultOn("sound.effectsVolume")); // a volume, not a switch
    EXPECT_FALSE(RideSoundSettings::defaultOn("sound.unknown"));
    EXPECT_DOUBLE_EQ(RideSoundSettings::defaultVolume("sound.effectsVolume"), 0.7);
    EXPECT_DOUBLE_EQ(RideSoundSettings::defaultVolume("sound.musicVolume"), 0.35);
    // The other way round: a switch asked for its volume gives 0, not its flag turned into a
    // number.
    EXPECT_DOUBLE_EQ(RideSoundSettings::defaultVolume("sound.effects"), 0.0);
    EXPECT_EQ(RideSoundSettings::defaults().size(), 7u);
    EXPECT_TRUE(RideSoundSettings::muted()); // the test targets mark the run as a test
}

TEST(RideSoundSettings, StoredSwitchesOnlyCountAsFlags)
{
    InMemoryKeyValueStore store;
    store.write("sound.intervals", "false");
    store.write("sound.shifts", "true");
    store.write("sound.rideEvents", "no"); // not a flag: the default holds
    EXPECT_FALSE(RideSoundSettings::isOn("sound.intervals", store));
    EXPECT_TRUE(RideSoundSettings::isOn("sound.shifts", store));
    EXPECT_TRUE(RideSoundSettings::isOn("sound.rideEvents", store));
    EXPECT_TRUE(RideSoundSettings::isOn("sound.music", store));
}

TEST(RideSoundSettings, AudibleFollowsTheSwitches)
{
    const std::vector<RideSound> all(allRideSounds.begin(), allRideSounds.end());
    InMemoryKeyValueStore nothingStored;
    // Shifts are off by default. Dropping the last element works only while shift stands last in
    // allRideSounds.
    std::vector<RideSound> withoutShift(all.begin(), all.end() - 1);
    EXPECT_EQ(RideSoundSettings::audible(all, nothingStored), withoutShift);

    InMemoryKeyValueStore effectsOff;
    effectsOff.write("sound.effects", "false");
    // Switched on to show that the main switch overrides it.
    effectsOff.write("sound.shifts", "true");
    EXPECT_TRUE(RideSoundSettings::audible(all, effectsOff).empty());

    InMemoryKeyValueStore onlyShifts;
    onlyShifts.write("sound.intervals", "false");
    onlyShifts.write("sound.rideEvents", "false");
    onlyShifts.write("sound.shifts", "true");
    // Both shifts stay, since repeated sounds are not merged; start and countdown fall to their
    // own switches.
    EXPECT_EQ(RideSoundSettings::audible({S::shift, S::start, S::shift, S::countdown}, onlyShifts),
              (std::vector {S::shift, S::shift}));
}

TEST(RideSoundSettings, VolumesAreClampedAndMalformedOnesReadAsDefault)
{
    // Two kinds of bad value part ways here: a number out of range moves to the nearer end, so 1.4
    // gives 1.0, while text that is no finite number falls back to 0.7.
    const struct {
        std::optional<std::string> stored;
        double expected;
    } cases[] = {
        {std::nullopt, 0.7},
        {"0.25", 0.25},
        {"1.4", 1.0},
        {"-0.3", 0.0},
        {"1", 1.0},
        {"abc", 0.7},
        {"0.5x", 0.7},
        {"", 0.7},
        {"nan", 0.7},
        {"inf", 0.7},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so no value is left over from the one before.
        InMemoryKeyValueStore store;
        if (c.stored)
            store.write("sound.effectsVolume", *c.stored);
        EXPECT_DOUBLE_EQ(RideSoundSettings::volume("sound.effectsVolume", store), c.expected) << c.stored.value_or("(none)");
    }
}

TEST(MenuMusic, DecisionFromRidingFrontAndSettings)
{
    InMemoryKeyValueStore defaults;
    InMemoryKeyValueStore musicOff;
    musicOff.write("sound.music", "false");
    InMemoryKeyValueStore quiet;
    quiet.write("sound.musicVolume", "0.2");

    // The cases fix the order of the rules. Muted beats everything, even a ride; riding beats the
    // background, so the music stops instead of pausing; only then do the front and the music
    // switch choose between play and pause.
    const struct {
        const char* name;
        bool riding, inFront, muted;
        // Held by reference, so the stores above must outlive the table.
        InMemoryKeyValueStore& store;
        MenuMusic expected;
    } cases[] = {
        {"in front, not riding", false, true, false, defaults, MenuMusic::play(0.35)},
        {"stored volume", false, true, false, quiet, MenuMusic::play(0.2)},
        {"riding in front stops", true, true, false, defaults, MenuMusic::stop()},
        {"riding in the background stops", true, false, false, defaults, MenuMusic::stop()},
        {"background pauses", false, false, false, defaults, MenuMusic::pause()},
        {"music off pauses", false, true, false, musicOff, MenuMusic::pause()},
        {"muted leaves it", false, true, true, defaults, MenuMusic::leave()},
        {"muted while riding leaves it", true, false, true, defaults, MenuMusic::leave()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuMusic::now(c.riding, c.inFront, c.muted, c.store), c.expected) << c.name;

    // The process-wide form reads the muted flag of this test run.
    EXPECT_EQ(MenuMusic::now(false, true, defaults), MenuMusic::leave());
}

} // namespace
} // namespace tarvik
