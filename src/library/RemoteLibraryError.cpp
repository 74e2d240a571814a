/*
 * Turns the stored kind and status code of a failed library read or write into localized text,
 * where the status shows up just in the messages that have a %lld placeholder.
 */
#include "library/RemoteLibraryError.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string RemoteLibraryError::description() const
{
    switch (errorKind) {
    // The cast matches the int to %lld; a status of 500 ends the text with "(500)".
    case Kind::requestFailed: return localizedText("The workout library request failed (%lld).", static_cast<long long>(code));
    case Kind::unconfigured: return localizedText("The shared workout library is not configured.");
    case Kind::invalidResponse: return localizedText("The workout library returned an invalid response.");
    case Kind::invalidPayload: return localizedText("The workout library returned data this app could not read.");
    }
    // Reached when errorKind holds none of the four enumerators; the result is then empty text.
    return {};
}

std::string RemoteLibraryWriteError::description() const
{
    // Tested before the status because missingIdentity() stores 0 as its code, which would
    // otherwise land in the default message as "(0)".
    if (errorKind == Kind::missingIdentity)
        return localizedText("Your installation identity is unavailable. Reopen tarvik and try again.");
    switch (code) {
    case 401: return localizedText("The library could not verify this installation. Reopen tarvik and try again.");
    case 403: return localizedText("This installation does not own that workout. Duplicate it to save your own version.");
    case 404: return localizedText("This workout or library action is unavailable. Refresh the library and try again.");
    case 429: return localizedText("The library is busy. Please wait a moment before trying again.");
    default: return localizedText("The library request failed (%lld). Please try again.", static_cast<long long>(code));
    }
}

} // namespace tarvik
