/*
 * Reads the overlay's settings from stored text and turns whatever is found into a usable value.
 * Numbers are parsed strictly and then limited to their range, and text that is not recognised
 * falls back to a default instead of failing.
 */
#include "overlay/RideOverlaySettings.h"

#include "foundation/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace tarvik {

namespace {

double within(std::optional<double> stored, double low, double high)
{
    // Parsing accepts "inf" and "nan", so they are caught here; `clamp` would let a NaN through.
    if (!stored || !std::isfinite(*stored))
        return 1.0;
    return std::clamp(*stored, low, high);
}

} // namespace

std::optional<double> RideOverlaySettings::storedNumber(KeyValueStore& defaults, std::string_view key)
{
    const auto text = defaults.read(key);
    if (!text || text->empty())
        return std::nullopt;
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "0.8x" stops before the end and counts as not stored.
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

std::optional<bool> RideOverlaySettings::storedFlag(KeyValueStore& defaults, std::string_view key)
{
    const auto text = defaults.read(key);
    if (text == std::optional<std::string>("true"))
        return true;
    if (text == std::optional<std::string>("false"))
        return false;
    // Other spellings, such as "1" or "True", leave the choice of default to the caller.
    return std::nullopt;
}

std::string RideOverlaySettings::numberText(double value)
{
    char buffer[64];
    // Writes the shortest text that reads back as the same value, whatever the locale.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("1");
}

double RideOverlaySettings::opacity(KeyValueStore& defaults)
{
    // A stored 0.2 becomes 0.65, while a missing value becomes 1. `clampedOpacity` repeats these
    // limits, so change both together.
    return within(storedNumber(defaults, opacityKey), 0.65, 1.0);
}

double RideOverlaySettings::scale(KeyValueStore& defaults)
{
    return within(storedNumber(defaults, scaleKey), 0.6, 1.4);
}

double RideOverlaySettings::clampedOpacity(double opacity)
{
    return std::isfinite(opacity) ? std::clamp(opacity, 0.65, 1.0) : 1.0;
}

OverlayCornerStyle RideOverlaySettings::style(KeyValueStore& defaults)
{
    return defaults.read(styleKey) == std::optional<std::string>("compact") ? OverlayCornerStyle::compact
                                                                            : OverlayCornerStyle::normal;
}

OverlayMode RideOverlaySettings::mode(KeyValueStore& defaults)
{
    // Only the exact word "corner" selects the card; everything else, a missing value included,
    // means the top bar.
    return defaults.read(modeKey) == std::optional<std::string>("corner") ? OverlayMode::corner : OverlayMode::top;
}

} // namespace tarvik
