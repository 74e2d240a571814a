/*
 * Maps the text sizes to stored names, titles and scale factors, and limits a factor to what the
 * window can hold. appliedScale() and limitNote() use the same fit formula, so a change to one
 * must be made in the other.
 */
#include "ride/hud/DeskRideTextSize.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::string_view DeskRideTextSizes::rawValue(DeskRideTextSize s)
{
    switch (s) {
    case DeskRideTextSize::normal: return "normal";
    case DeskRideTextSize::large: return "large";
    case DeskRideTextSize::extraLarge: return "extraLarge";
    }
    return "large";
}

std::optional<DeskRideTextSize> DeskRideTextSizes::parse(std::string_view text)
{
    // Searching through rawValue() keeps reading and writing on the same names; a new size must be
    // added to this list too.
    for (DeskRideTextSize s : {DeskRideTextSize::normal, DeskRideTextSize::large, DeskRideTextSize::extraLarge})
        if (rawValue(s) == text)
            return s;
    return std::nullopt;
}

DeskRideTextSize DeskRideTextSizes::stored(const std::optional<std::string>& text)
{
    return text ? parse(*text).value_or(DeskRideTextSize::large) : DeskRideTextSize::large;
}

std::string_view DeskRideTextSizes::title(DeskRideTextSize s)
{
    switch (s) {
    case DeskRideTextSize::normal: return "Normal";
    case DeskRideTextSize::large: return "Large";
    case DeskRideTextSize::extraLarge: return "Extra large";
    }
    return "";
}

double DeskRideTextSizes::scale(DeskRideTextSize s)
{
    switch (s) {
    case DeskRideTextSize::normal: return 1.0;
    case DeskRideTextSize::large: return 1.2;
    case DeskRideTextSize::extraLarge: return 1.4;
    }
    return 1.0;
}

double DeskRideTextSizes::appliedScale(DeskRideTextSize s, double w, double h)
{
    if (!(w > 0 && h > 0))
        return scale(s);
    // A window of 1584 by 880 with extraLarge has ratios 1.2 and 1.1, so 1.1 applies instead of
    // 1.4. However small the window, the result stays at 1.0 or above.
    return std::min(scale(s), std::max(1.0, std::min(h / 800, w / 1320)));
}

std::optional<std::string> DeskRideTextSizes::limitNote(DeskRideTextSize s, double w, double h, double zoom)
{
    // The floor keeps the divisions below from a zero or negative zoom.
    zoom = std::max(zoom, 0.01);
    w /= zoom;
    h /= zoom;
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    const double shown = std::min(std::max(1.0, std::min(h / 800, w / 1320)), scale(s));
    // The half-percent tolerance drops notes that would name the same figure twice: 1.197 shown of
    // 1.2 reads 120% for both.
    if (!(scale(s) - 0.005 > shown))
        return std::nullopt;
    auto percent = [](double v) { return std::to_string(std::llround(v * 100)) + "%"; };
    return "This window shows the ride at " + percent(shown) + ", the most that fits. Make the window larger to see " +
           percent(scale(s)) + ".";
}

} // namespace tarvik
