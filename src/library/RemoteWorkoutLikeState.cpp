/*
 * Reads a like state from JSON, accepting several forms of the count but requiring the key to be
 * present.
 */
#include "library/RemoteWorkoutLikeState.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <charconv>
#include <cmath>

namespace tarvik {

RemoteWorkoutLikeState RemoteWorkoutLikeState::fromJson(const Json& j)
{
    RemoteWorkoutLikeState state;
    const auto count = j.find("count");
    if (count == j.end())
        throw JsonError("Missing count.", "count");
    if (count->is_number_integer()) {
        state.count = count->get<std::int64_t>();
    } else if (count->is_number_float()) {
        // Truncates first, so 3.9 gives 3. The limits are -2^63, which fits, and 2^63, which does
        // not; casting a value outside them would be undefined.
        const double value = std::trunc(count->get<double>());
        if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18)
            throw JsonError("Count out of range.", "count");
        state.count = static_cast<std::int64_t>(value);
    } else if (count->is_string()) {
        std::string_view text = count->get_ref<const std::string&>();
        // from_chars takes no plus sign, so "+12" is stripped to "12".
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Text that is empty, too large or has a leftover such as "12x" counts as 0 and does not
        // throw.
        state.count = (!text.empty() && error == std::errc() && end == text.data() + text.size()) ? value : 0;
    } else {
        throw JsonError("Expected a count but found " + json::typeName(*count) + ".", "count");
    }
    state.liked = json::get<bool>(j, "liked");
    return state;
}

} // namespace tarvik
