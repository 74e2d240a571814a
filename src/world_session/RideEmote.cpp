/*
 * Maps the emotes to their wire names and button labels through one table. toString() and label()
 * index it by position(), while parse() searches it by wire name.
 */
#include "world_session/RideEmote.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace {

struct Entry {
    RideEmote emote;
    std::string_view wire;
    std::string_view label;
    std::string_view comment;
};

// Rows must stand in the order of the enum, because position() is the index here; a new emote
// needs its row at the matching place.
constexpr Entry entries[] = {
    {RideEmote::rideOn, "rideon", "Ride on!", "Emote: cycling cheer"},
    {RideEmote::wave, "wave", "Hi!", "Emote: greeting"},
    {RideEmote::fire, "fire", "On fire!", "Emote: riding strongly"},
    {RideEmote::strong, "strong", "Keep going!", "Emote: encouragement"},
    {RideEmote::tough, "tough", "Tough one", "Emote: this is hard"},
    {RideEmote::gg, "gg", "Good ride", "Emote: well ridden, at the end"},
};

} // namespace

std::string_view toString(RideEmote emote)
{
    return entries[position(emote)].wire;
}

bool parse(std::string_view wire, RideEmote* out)
{
    // On a name that isn't found, out is left unwritten, so callers must check the result first.
    for (const Entry& e : entries) {
        if (e.wire == wire) {
            *out = e.emote;
            return true;
        }
    }
    return false;
}

std::string label(RideEmote emote)
{
    const Entry& e = entries[position(emote)];
    return localizedTextWithComment(e.label, e.comment);
}

int position(RideEmote emote)
{
    return static_cast<int>(emote);
}

} // namespace tarvik
