#pragma once

#include "foundation/JsonFwd.h"
#include "localbackend/LocalExchange.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The accounts of the local backend: users, sessions, sign-in links, phone and browser sign-ins,
// the review account, invitations. Kept in the state's "accounts" member. Endpoints of other
// subsystems find the signed-in user through `userOf`.
class LocalAccounts {
public:
    static constexpr const char* reviewEmail = "review@tarvik.local";
    // More addresses the review code signs in, one a line, in the backend's folder: a second
    // computer that joins a running backend with a review account of its own writes its address
    // there (the folder is its user's only), and the backend reads it at each sign-in.
    static constexpr const char* reviewEmailsFile = "review-emails";
    // Wrong review codes taken before every try is refused (429) for a while, as a real backend
    // does rather than let six digits be counted through; a right code clears the count.
    static constexpr int reviewTriesAllowed = 5;
    static constexpr int reviewLockSeconds = 15 * 60;

    explicit LocalAccounts(LocalBackend& backend) : backend(backend) {}

    // Registers the sign-in, session and account endpoints.
    static void install(LocalBackend& backend);

    // The user's id for an e-mail (made on first use).
    std::string userFor(const std::string& email);
    // A new session for the user of `email`: {"token","userID","email"}.
    Json newSession(const std::string& email);
    // The user id of the request's bearer token; none for a missing, unknown or revoked one.
    std::optional<std::string> userOf(const LocalRequest& request);
    Json& user(const std::string& userID);
    // The name other riders see: the profile's name, else its first and last name as the rider
    // gave them in the app, else the e-mail's local part.
    static std::string riderName(const Json& user);
    // Invitation state of an account: `inviteOnly` makes v1/me refuse with invite_required.
    void setInviteOnly(const std::string& email, bool inviteOnly, bool waitlisted = false);

    // Test and tool hooks: the last sign-in link mailed, approving a link poll or a phone sign-in.
    std::optional<std::string> lastLink();
    void approveLink(const std::string& linkID);
    void approvePhone(const std::string& phoneID, const std::string& email);
    void expirePhone(const std::string& phoneID);
    // Where a sign-in link goes that the real backend would mail: the standalone program prints
    // it, since nothing is sent anywhere. Unset in tests (they read `lastLink`).
    std::function<void(const std::string& email, const std::string& link)> mailed;
    // A session the backend accepts from now on (a token a test stored beforehand).
    void adopt(const std::string& token, const std::string& userID, const std::string& email);
    // Makes a token unknown, as an expired session is.
    void revoke(const std::string& token);

    // Whether the review code signs in `email`: the review account, or one named in the file.
    bool isReviewEmail(const std::string& email) const;

    // What the backend takes as now (the system clock unless a test sets one).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };

private:
    Json& accounts();
    std::optional<LocalResponse> refuse(const LocalRequest& request, std::string* userID);
    // A code for `email` bound to a PKCE challenge, exchanged once for a session.
    std::string issueCode(const std::string& email, const std::string& challenge);
    // The answer to a review sign-in of a review address with `code`: a session, 401 for a wrong
    // code, 429 once too many were wrong.
    LocalResponse reviewSignIn(const std::string& email, const std::string& code);

    // The endpoints `install` registers, by what they serve.
    static void routeLinkSignIn(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);
    static void routeQrSignIn(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);
    static void routeBrowserPages(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);
    static void routeProfile(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);
    static void routeIntegrations(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);
    static void routeAppRecords(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared);

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
