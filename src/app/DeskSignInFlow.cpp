/*
 * Stateless helpers that turn provider names, the running access action and the sync's session
 * into what the sign-in page shows. Texts go through the string table when asked for, and the
 * invite state is worked out from the sync on each call.
 */
#include "app/DeskSignInFlow.h"

#include "account/sync/VelmoraRideSync.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::optional<DeskSignInFlow::Provider> DeskSignInFlow::provider(std::string_view raw)
{
    // Searches by way of rawValue, so each text is spelled once. A new provider must join this
    // list too, or its text gives none.
    for (const auto kind : {Provider::apple, Provider::google, Provider::email, Provider::review})
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

std::string DeskSignInFlow::rawValue(Provider provider)
{
    switch (provider) {
    case Provider::apple: return "apple";
    case Provider::google: return "google";
    case Provider::email: return "email";
    case Provider::review: return "review";
    }
    return {};
}

bool DeskSignInFlow::usesBrowser(Provider provider)
{
    return provider == Provider::apple || provider == Provider::google;
}

std::string DeskSignInFlow::heading(bool authenticationRequired)
{
    return localizedText(authenticationRequired ? "Sign in again" : "Sign in");
}

VelmoraInviteState DeskSignInFlow::invite(const VelmoraRideSync& sync)
{
    if (sync.inviteState())
        return *sync.inviteState();
    if (sync.session())
        return VelmoraInviteState {sync.session()->email, false};
    return VelmoraInviteState {};
}

std::string DeskSignInFlow::joinTitle(std::optional<VelmoraAccessAction> busy)
{
    // An empty busy equals no action, so it shows the resting title.
    return localizedText(busy == VelmoraAccessAction::joining ? "Joining\u2026" : "Join the waitlist");
}

std::string DeskSignInFlow::checkTitle(std::optional<VelmoraAccessAction> busy)
{
    return localizedText(busy == VelmoraAccessAction::checking ? "Checking\u2026" : "Check again");
}

} // namespace tarvik
