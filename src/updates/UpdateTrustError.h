#pragma once

#include "foundation/Error.h"

#include <string>
#include <string_view>

namespace tarvik {

// The one error of the update trust model. `malformed` names what failed to read: "envelope",
// "UpdateKeyset", "UpdateReleaseManifest", "public key" or "ready record".
class UpdateTrustError : public Error {
public:
    enum class Kind {
        malformed,
        tooLarge,
        wrongPurpose,
        unsupportedSchema,
        untrustedSignature,
        expired,
        notYetValid,
        rollback,
        equivocation,
        wrongChannel,
        notConfigured,
        unreadableState,
    };

    explicit UpdateTrustError(Kind kind) : errorKind(kind) {}
    static UpdateTrustError malformed(std::string subject) { return UpdateTrustError(Kind::malformed, std::move(subject)); }

    Kind kind() const { return errorKind; }
    // The text of a `malformed` error; empty for every other kind.
    const std::string& subject() const { return malformedSubject; }

    // No rider reads these: they name the case as the log shows it, `malformed("envelope")`.
    std::string description() const override;

    friend bool operator==(const UpdateTrustError& a, const UpdateTrustError& b)
    {
        return a.errorKind == b.errorKind && a.malformedSubject == b.malformedSubject;
    }

private:
    UpdateTrustError(Kind kind, std::string subject) : errorKind(kind), malformedSubject(std::move(subject)) {}

    Kind errorKind;
    std::string malformedSubject;
};

std::string_view toString(UpdateTrustError::Kind kind);

} // namespace tarvik
