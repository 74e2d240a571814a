/*
 * Builds the readable text of a download error from its kind and, for three kinds, the value that
 * came with it.
 */
#include "updates/client/UpdateDownloadError.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

using Kind = UpdateDownloadError::Kind;

// A kind added to the enum needs a row here and a higher count.
constexpr EnumTable<Kind, 11> kindNames {{{
    {Kind::httpStatus, "httpStatus"},
    {Kind::network, "network"},
    {Kind::storage, "storage"},
    {Kind::insecureURL, "insecureURL"},
    {Kind::unsupportedEncoding, "unsupportedEncoding"},
    {Kind::sizeMismatch, "sizeMismatch"},
    {Kind::tooLarge, "tooLarge"},
    {Kind::truncated, "truncated"},
    {Kind::invalidRange, "invalidRange"},
    {Kind::digestMismatch, "digestMismatch"},
    {Kind::cancelled, "cancelled"},
}}};

} // namespace

std::string UpdateDownloadError::description() const
{
    // The detail is inserted as it stands; quotes inside it are not escaped.
    std::string text(kindNames.toString(errorKind));
    if (errorKind == Kind::httpStatus)
        text += "(" + std::to_string(statusCode) + ")";
    else if (errorKind == Kind::network || errorKind == Kind::storage)
        text += "(\"" + detail + "\")";
    return text;
}

} // namespace tarvik
