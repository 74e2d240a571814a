/*
 * Builds the errors that need more than a kind and turns each error into the text a rider reads.
 * The payload's meaning depends on the kind: for a message it is the full text, for an invite
 * refusal the e-mail that description() sets into its sentence.
 */
#include "account/VelmoraSyncError.h"

namespace tarvik {

VelmoraSyncError VelmoraSyncError::inviteRequired(std::string email, bool waitlisted,
                                                  std::optional<VelmoraSession> session)
{
    VelmoraSyncError error(Kind::inviteRequired, std::move(email));
    error.onWaitlist = waitlisted;
    error.grantedSession = std::move(session);
    return error;
}

VelmoraSyncError VelmoraSyncError::disconnected()
{
    // This is a plain message error without a kind of its own, so is() cannot tell it from other
    // messages; only the text differs. The same goes for accountChanged().
    return message("Connect your tarvik account in Settings → Integrations first.");
}

VelmoraSyncError VelmoraSyncError::accountChanged()
{
    return message("This sync belongs to another tarvik session. Sign in to the original account and retry.");
}

std::string VelmoraSyncError::description() const
{
    // There is no default case, so compilers that check enum switches can point out a newly added
    // kind; the return after the switch covers values outside the enumerators.
    switch (errorKind) {
    case Kind::message: return payload;
    case Kind::inviteRequired: return "tarvik is invite-only for now. You\u2019re signed in as " + payload + ".";
    case Kind::activityNotFound:
        return "This ride was deleted from your tarvik account and will not be uploaded again.";
    case Kind::temporarilyUnavailable:
        return "tarvik is temporarily unavailable. Your ride is saved and will upload automatically when the app can connect.";
    case Kind::unauthorized: return "Your tarvik session expired or the sign-in details are incorrect. Sign in again.";
    case Kind::reviewSignInRequired: return "Enter the review code to sign in.";
    }
    return payload;
}

} // namespace tarvik
