#pragma once

#include "account/sync/VelmoraSignInRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

class VelmoraRideSync;

// The desktop sign-in page's providers and the texts of that page and of its invite gate.
struct DeskSignInFlow {
    enum class Provider { apple, google, email, review };

    // "apple", "google", "email", "review"; none for any other text (the values are lower case).
    static std::optional<Provider> provider(std::string_view rawValue);
    static std::string rawValue(Provider provider);
    // Apple and Google sign in through the web browser, so a running one can be cancelled.
    static bool usesBrowser(Provider provider);
    // "Sign in again" once the session expired, else "Sign in".
    static std::string heading(bool authenticationRequired);
    // The invite gate's state: the session's own, else the signed-in e-mail (not waitlisted),
    // else an empty e-mail.
    static VelmoraInviteState invite(const VelmoraRideSync& sync);
    // "Joining…" while joining, else "Join the waitlist".
    static std::string joinTitle(std::optional<VelmoraAccessAction> busy);
    // "Checking…" while checking, else "Check again".
    static std::string checkTitle(std::optional<VelmoraAccessAction> busy);
};

} // namespace tarvik
