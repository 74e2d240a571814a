/*
 * Finds the rider's sentence for a refusal code by searching a short fixed table.
 */
#include "stubs/events/DeskSocialRefusal.h"

#include "foundation/StringTable.h"

#include <utility>

namespace tarvik {

// The status plays no part. Codes must match whole and in case, so "Full" would get the general
// text. The table holds the untranslated keys; the lookup runs anew on each call.
std::string DeskSocialRefusal::description() const
{
    static const std::pair<const char*, const char*> texts[] = {
        {"full", "That ride is full."},
        {"owner_cannot_leave", "Make someone else the owner before you leave."},
        {"forbidden", "Only the club's admins can do that."},
        {"not_found", "That club or ride is gone."},
        {"started", "This ride has started."},
        {"too_many_attempts", "Too many tries. Try again later."},
    };
    for (const auto& [known, text] : texts)
        if (code == known)
            return StringTable::lookup(text);
    return StringTable::lookup("tarvik couldn't do that. Try again.");
}

} // namespace tarvik
