#pragma once

#include "account/VelmoraSession.h"
#include "foundation/Error.h"

#include <optional>
#include <string>

namespace tarvik {

// The error of every backend and sync operation: one case per way the backend or the sync can
// refuse, each with the text a rider reads.
class VelmoraSyncError : public Error {
public:
    enum class Kind { message, inviteRequired, activityNotFound, temporarilyUnavailable, unauthorized, reviewSignInRequired };

    static VelmoraSyncError message(std::string text) { return VelmoraSyncError(Kind::message, std::move(text)); }
    // Access is by invitation; `waitlisted` tells whether the account already waits for it, and
    // `session` is the session granted with the refusal when the raiser has one.
    static VelmoraSyncError inviteRequired(std::string email, bool waitlisted,
                                           std::optional<VelmoraSession> session = std::nullopt);
    static VelmoraSyncError of(Kind kind) { return VelmoraSyncError(kind, {}); }
    // "Connect your tarvik account in Settings → Integrations first."
    static VelmoraSyncError disconnected();
    // "This sync belongs to another tarvik session. Sign in to the original account and retry."
    static VelmoraSyncError accountChanged();

    Kind kind() const { return errorKind; }
    bool is(Kind kind) const { return errorKind == kind; }
    // The message text, or the invite refusal's e-mail.
    const std::string& text() const { return payload; }
    bool waitlisted() const { return onWaitlist; }
    const std::optional<VelmoraSession>& session() const { return grantedSession; }

    // The message case's own text, or the text of the case.
    std::string description() const override;

    bool operator==(const VelmoraSyncError& other) const
    {
        return errorKind == other.errorKind && payload == other.payload && onWaitlist == other.onWaitlist &&
               grantedSession == other.grantedSession;
    }

private:
    VelmoraSyncError(Kind kind, std::string text) : errorKind(kind), payload(std::move(text)) {}

    Kind errorKind;
    std::string payload;
    bool onWaitlist = false;
    std::optional<VelmoraSession> grantedSession;
};

} // namespace tarvik
