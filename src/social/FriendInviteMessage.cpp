/*
 * Picks the sentence that tells the rider how redeeming a code went.
 */
#include "social/FriendInviteMessage.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string friendInviteMessage(const FriendInvite::Outcome& outcome)
{
    switch (outcome.kind) {
    case FriendInvite::Outcome::Kind::sent:
        return localizedText("Request sent to %@. You’ll be friends once they accept.", outcome.text);
    case FriendInvite::Outcome::Kind::friends:
        return localizedText("You and %@ are now friends.", outcome.text);
    // Leaves the switch for the plain return, so a reason containing "%@" is never used as a
    // pattern.
    case FriendInvite::Outcome::Kind::failed:
        break;
    }
    return outcome.text;
}

} // namespace tarvik
