#include "updates/UpdateTrustError.h"

namespace tarvik {

std::string_view toString(UpdateTrustError::Kind kind)
{
    using Kind = UpdateTrustError::Kind;
    switch (kind) {
    case Kind::malformed: return "malformed";
    case Kind::tooLarge: return "tooLarge";
    case Kind::wrongPurpose: return "wrongPurpose";
    case Kind::unsupportedSchema: return "unsupportedSchema";
    case Kind::untrustedSignature: return "untrustedSignature";
    case Kind::expired: return "expired";
    case Kind::notYetValid: return "notYetValid";
    case Kind::rollback: return "rollback";
    case Kind::equivocation: return "equivocation";
    case Kind::wrongChannel: return "wrongChannel";
    case Kind::notConfigured: return "notConfigured";
    case Kind::unreadableState: return "unreadableState";
    }
    return "unknown";
}

std::string UpdateTrustError::description() const
{
    std::string text(toString(errorKind));
    if (errorKind == Kind::malformed)
        text += "(\"" + malformedSubject + "\")";
    return text;
}

} // namespace tarvik
