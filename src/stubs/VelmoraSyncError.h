#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The error of every backend and sync operation. Only the cases without a payload and the
// message case exist so far; the invitation case comes with the backend client.
class VelmoraSyncError : public Error {
public:
    enum class Kind { message, activityNotFound, temporarilyUnavailable, unauthorized, reviewSignInRequired };

    static VelmoraSyncError message(std::string text) { return VelmoraSyncError(Kind::message, std::move(text)); }
    static VelmoraSyncError of(Kind kind) { return VelmoraSyncError(kind, {}); }
    // "Connect your tarvik account in Settings → Integrations first."
    static VelmoraSyncError disconnected();
    // "This sync belongs to another tarvik session. Sign in to the original account and retry."
    static VelmoraSyncError accountChanged();

    Kind kind() const { return errorKind; }
    // The message case's own text, or the text of the case.
    std::string description() const override;

    bool operator==(const VelmoraSyncError& other) const
    {
        return errorKind == other.errorKind && text == other.text;
    }

private:
    VelmoraSyncError(Kind kind, std::string text) : errorKind(kind), text(std::move(text)) {}

    Kind errorKind;
    std::string text;
};

} // namespace tarvik
