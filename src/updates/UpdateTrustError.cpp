/*
 * Gives trust errors their text form: a fixed name for each kind, followed by the quoted subject
 * when the kind is malformed.
 */
#include "updates/UpdateTrustError.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

// Each Kind has one row, and 12 is the number of rows, so a new Kind needs both a row and a higher
// count.
constexpr EnumTable<UpdateTrustError::Kind, 12> rawValues {{{
    {UpdateTrustError::Kind::malformed, "malformed"},
    {UpdateTrustError::Kind::tooLarge, "tooLarge"},
    {UpdateTrustError::Kind::wrongPurpose, "wrongPurpose"},
    {UpdateTrustError::Kind::unsupportedSchema, "unsupportedSchema"},
    {UpdateTrustError::Kind::untrustedSignature, "untrustedSignature"},
    {UpdateTrustError::Kind::expired, "expired"},
    {UpdateTrustError::Kind::notYetValid, "notYetValid"},
    {UpdateTrustError::Kind::rollback, "rollback"},
    {UpdateTrustError::Kind::equivocation, "equivocation"},
    {UpdateTrustError::Kind::wrongChannel, "wrongChannel"},
    {UpdateTrustError::Kind::notConfigured, "notConfigured"},
    {UpdateTrustError::Kind::unreadableState, "unreadableState"},
}}};

} // namespace

std::string_view toString(UpdateTrustError::Kind kind)
{
    return rawValues.toString(kind);
}

std::string UpdateTrustError::description() const
{
    std::string text(toString(errorKind));
    // Only malformed carries a subject: "public key" gives malformed("public key"), while expired
    // stays the bare word.
    if (errorKind == Kind::malformed)
        text += "(\"" + malformedSubject + "\")";
    return text;
}

} // namespace tarvik
