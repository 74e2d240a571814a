/*
 * Picks the home card's sentence by sign-in state and looks it up by its English text.
 */
#include "social/friends/DeskFriendsEmpty.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskFriendsEmpty::homeCard(bool signedIn)
{
    return StringTable::lookup(signedIn ? "Swap invite codes with riders you know, or add riders you met after a ride."
                                        : "Sign in to add friends and see when they ride.");
}

} // namespace tarvik
