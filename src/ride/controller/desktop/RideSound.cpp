/*
 * Maps each ride sound to its text and back through one table, and to the settings switch that
 * governs it.
 */
#include "ride/controller/desktop/RideSound.h"

#include "foundation/EnumTable.h"
#include "ride/controller/desktop/RideSoundSettings.h"

namespace tarvik {

namespace {

constexpr EnumTable<RideSound, 9> rawValues {{{
    {RideSound::countdown, "countdown"},
    {RideSound::intervalHarder, "interval-harder"},
    {RideSound::intervalEasier, "interval-easier"},
    {RideSound::intervalStart, "interval-start"},
    {RideSound::start, "start"},
    {RideSound::pause, "pause"},
    {RideSound::finish, "finish"},
    {RideSound::cue, "cue"},
    {RideSound::shift, "shift"},
}}};
// Compares the table with allRideSounds while compiling, so a sound added, dropped or moved in
// just one of the two stops the build.
static_assert(rawValues.values() == allRideSounds, "every sound has its text, in order");

} // namespace

// A value outside the enum has no table entry and reads as "cue", whereas parse has no such
// fallback and refuses unknown text.
std::string_view toString(RideSound sound)
{
    const std::string_view raw = rawValues.toString(sound);
    return raw.empty() ? "cue" : raw;
}

bool parse(std::string_view text, RideSound* sound)
{
    return rawValues.parse(text, sound);
}

std::string_view switchKey(RideSound sound)
{
    switch (sound) {
    case RideSound::countdown:
    case RideSound::intervalHarder:
    case RideSound::intervalEasier:
    case RideSound::intervalStart: return RideSoundSettings::intervalsKey;
    case RideSound::start:
    case RideSound::pause:
    case RideSound::finish:
    case RideSound::cue: return RideSoundSettings::rideEventsKey;
    case RideSound::shift: return RideSoundSettings::shiftsKey;
    }
    // Reached only by a value outside the enum. It gets the switch of cue, in line with the
    // fallback in toString.
    return RideSoundSettings::rideEventsKey;
}

} // namespace tarvik
