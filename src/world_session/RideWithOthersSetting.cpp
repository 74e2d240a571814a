/*
 * Reads the switch from the current key, then the older one, then defaults to on.
 */
#include "world_session/RideWithOthersSetting.h"

namespace tarvik {

std::optional<bool> RideWithOthersSetting::boolean(KeyValueStore& store, const char* name)
{
    const auto text = store.read(name);
    // Exact text only: "yes" counts as no value.
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

bool RideWithOthersSetting::isEnabled() const
{
    if (const auto current = boolean(defaults, key))
        return *current;
    return legacy().value_or(true);
}

} // namespace tarvik
