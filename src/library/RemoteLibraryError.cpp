#include "library/RemoteLibraryError.h"

#include "foundation/TextFormat.h"

namespace tarvik {

std::string RemoteLibraryError::description() const
{
    switch (errorKind) {
    case Kind::requestFailed: return formatText("The workout library request failed (%lld).", static_cast<long long>(code));
    case Kind::unconfigured: return "The shared workout library is not configured.";
    case Kind::invalidResponse: return "The workout library returned an invalid response.";
    case Kind::invalidPayload: return "The workout library returned data this app could not read.";
    }
    return {};
}

std::string RemoteLibraryWriteError::description() const
{
    if (errorKind == Kind::missingIdentity)
        return "Your installation identity is unavailable. Reopen tarvik and try again.";
    switch (code) {
    case 401: return "The library could not verify this installation. Reopen tarvik and try again.";
    case 403: return "This installation does not own that workout. Duplicate it to save your own version.";
    case 404: return "This workout or library action is unavailable. Refresh the library and try again.";
    case 429: return "The library is busy. Please wait a moment before trying again.";
    default: return formatText("The library request failed (%lld). Please try again.", static_cast<long long>(code));
    }
}

} // namespace tarvik
