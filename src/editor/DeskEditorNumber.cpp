/*
 * Assembles the rule sets for durations, message times and counts out of small lambdas. Typed text
 * and button steps pass through the same limits, so both ways of editing end in the same range.
 * Text that can't be read gives nullopt, which apply() answers by leaving the stored value alone.
 * The lambdas own copies of what they capture and outlive the function that made them.
 */
#include "editor/DeskEditorNumber.h"

#include "editor/EditorParseDuration.h"
#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik::DeskEditorNumbers {

namespace {

double clampDuration(double value)
{
    return std::clamp(std::round(value), 5.0, 21600.0);
}

double durationStep(double value)
{
    return value < 60 ? 5 : value < 600 ? 15 : 60;
}

} // namespace

DeskEditorNumber<double> duration()
{
    DeskEditorNumber<double> number;
    number.read = [](double value) { return rideClockTime(value); };
    number.parse = [](const std::string& text) -> std::optional<double> {
        const auto seconds = editorParseDuration(text);
        if (!seconds)
            return std::nullopt;
        return clampDuration(*seconds);
    };
    number.up = [](double value) { return clampDuration(value + durationStep(value)); };
    // The step is chosen for the value just below, so that going down from a threshold uses the
    // finer step: 60 gives 55 and 600 gives 585, while 61 gives 46.
    number.down = [](double value) { return clampDuration(value - durationStep(value - 1)); };
    return number;
}

DeskEditorNumber<double> messageTime(std::function<double()> span)
{
    // The last allowed time is one second before the block's end. The floor of 0 covers a span
    // shorter than a second.
    auto limit = [span] { return std::max(span() - 1, 0.0); };
    auto step = [span] {
        const double s = span();
        return s <= 120 ? 5.0 : s <= 1200 ? 15.0 : 60.0;
    };
    // The limit is asked for anew here, so after a block has shrunk the next edit pulls an old
    // time back inside it.
    auto keep = [limit](double value) { return std::min(std::max(std::round(value), 0.0), limit()); };
    DeskEditorNumber<double> number;
    number.read = [](double value) { return rideClockTime(value); };
    number.parse = [keep](const std::string& text) -> std::optional<double> {
        const auto seconds = editorParseDuration(text);
        if (!seconds)
            return std::nullopt;
        return keep(*seconds);
    };
    number.up = [keep, step](double value) { return keep(value + step()); };
    number.down = [keep, step](double value) { return keep(value - step()); };
    return number;
}

DeskEditorNumber<int> count(int low, int high, int step, std::string unit)
{
    DeskEditorNumber<int> number;
    number.read = [unit](int value) { return std::to_string(value) + unit; };
    number.parse = [low, high](const std::string& text) -> std::optional<int> {
        // Every character but the digits is dropped, a sign or a decimal point included: "12 reps"
        // gives 12, "-3" gives 3 and "1.5" gives 15.
        std::string digits;
        for (const char c : text)
            if (c >= '0' && c <= '9')
                digits += c;
        if (digits.empty())
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // A number too large for int ends here as unreadable and is not clamped to `high`.
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return std::clamp(value, low, high);
    };
    // Each button checks just the bound it moves towards.
    number.up = [high, step](int value) { return std::min(value + step, high); };
    number.down = [low, step](int value) { return std::max(value - step, low); };
    return number;
}

} // namespace tarvik::DeskEditorNumbers
