/*
 * Reads the rider's sound switches and volumes from the key-value store and falls back to one
 * table of defaults. Text passes through a strict reader for flags or numbers, and whatever that
 * refuses is replaced by the default. Nothing is cached except the muted flag, so a changed
 * setting counts from the next call.
 */
#include "ride/controller/desktop/RideSoundSettings.h"

#include "diagnostics/RunEnvironment.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tarvik {

namespace {

std::optional<std::string> stored(std::string_view key, KeyValueStore& store)
{
    try {
        return store.read(key);
    } catch (const Error&) {
        FailureNote::caughtOnce("read the ride sound settings");
        // An unreadable settings file must not silence or change a ride; the default holds.
        return std::nullopt;
    }
}

// Only the exact texts count: "True", "1" or "no" give nothing. An absent value equals neither
// text, so it needs no check of its own.
std::optional<bool> storedFlag(std::string_view key, KeyValueStore& store)
{
    const auto text = stored(key, store);
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<double> storedReal(std::string_view key, KeyValueStore& store)
{
    const auto text = stored(key, store);
    if (!text || text->empty())
        return std::nullopt;
    double value = 0.0;
    const char* end = text->data() + text->size();
    const auto [rest, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "0.5x" stops before the end and is refused. "nan" and "inf"
    // do parse, so they need the finite check, without which a NaN would slip through the clamp in
    // volume.
    if (error != std::errc() || rest != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

const std::map<std::string, RideSoundSettings::Value, std::less<>>& RideSoundSettings::defaults()
{
    // Built on first use and then shared. The transparent std::less<> lets find take a string_view
    // without making a string.
    static const std::map<std::string, Value, std::less<>> values = {
        {std::string(effectsKey), true},
        {std::string(effectsVolumeKey), 0.7},
        {std::string(intervalsKey), true},
        {std::string(rideEventsKey), true},
        {std::string(shiftsKey), false},
        {std::string(musicKey), true},
        {std::string(musicVolumeKey), 0.35},
    };
    return values;
}

bool RideSoundSettings::muted()
{
    static const bool value = RunEnvironment::isTest();
    return value;
}

bool RideSoundSettings::defaultOn(std::string_view key)
{
    const auto it = defaults().find(key);
    if (it == defaults().end())
        return false;
    // Gives null when the key holds a volume, so a volume never reads as a switch that is on.
    const bool* flag = std::get_if<bool>(&it->second);
    return flag && *flag;
}

bool RideSoundSettings::isOn(std::string_view key, KeyValueStore& store)
{
    return storedFlag(key, store).value_or(defaultOn(key));
}

std::vector<RideSound> RideSoundSettings::audible(const std::vector<RideSound>& sounds, KeyValueStore& store)
{
    // The main switch is asked first: while it is off, the switches of the single sounds don't
    // matter.
    if (!isOn(effectsKey, store))
        return {};
    std::vector<RideSound> kept;
    for (RideSound sound : sounds) {
        if (isOn(switchKey(sound), store))
            kept.push_back(sound);
    }
    return kept;
}

double RideSoundSettings::defaultVolume(std::string_view key)
{
    const auto it = defaults().find(key);
    if (it == defaults().end())
        return 0.0;
    const double* volume = std::get_if<double>(&it->second);
    return volume ? *volume : 0.0;
}

double RideSoundSettings::volume(std::string_view key, KeyValueStore& store)
{
    // The clamp comes last: a stored 1.4 gives 1.0 and -0.3 gives 0.0, whereas malformed text
    // gives the default.
    return std::clamp(storedReal(key, store).value_or(defaultVolume(key)), 0.0, 1.0);
}

} // namespace tarvik
