/*
 * Signs riders in and answers for their accounts, with everything kept in the "accounts" section
 * of the backend's state. A sign-in starts with a magic link, a QR code or the review code and
 * ends in newSession(), which ties a fresh token to a user id. Later requests bring that token as
 * bearer, and userOf() or the stricter refuse() turns it back into the user. The link and QR ways
 * store a challenge at the start and ask for the matching verifier at the end. The route functions
 * share one LocalAccounts object, which install() creates and provides.
 */
#include "localbackend/LocalAccounts.h"

#include "foundation/Base64.h"
#include "foundation/Sha256.h"
#include "localbackend/LocalBackend.h"

#include <openssl/rand.h>

#include <algorithm>
#include <fstream>

namespace tarvik::localbackend {

namespace {

// Random bytes as base64 in the URL alphabet, with '-' and '_' for '+' and '/' and without
// padding, so the text can stand in a path or a query unescaped. The argument counts bytes, not
// characters: 9 give 12 characters, 24 give 32, and 32 give 43.
std::string randomText(int bytes)
{
    Data raw(static_cast<std::size_t>(bytes));
    RAND_bytes(raw.data(), bytes);
    std::string out;
    for (const char c : base64::encode(raw)) {
        if (c == '+')
            out += '-';
        else if (c == '/')
            out += '_';
        else if (c != '=')
            out += c;
    }
    return out;
}

// An address as typed, trimmed and in lower case, as the review accounts are compared.
std::string addressOf(std::string text)
{
    // Text of blanks alone finds no first character and becomes empty. The '\r' is trimmed as
    // well, so lines of a file with CRLF endings compare equal: "\tAB \r" becomes "ab".
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // Lowers A to Z alone and leaves other bytes as they are, so the result doesn't depend on the
    // locale and UTF-8 sequences stay whole.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return text;
}

// The challenge that belongs to a verifier, in the form of PKCE's S256 method: the SHA-256 digest
// as unpadded URL base64, 43 characters for the 32 bytes. A client that pads its challenge or uses
// '+' and '/' would not match.
std::string challengeOf(const std::string& verifier)
{
    const auto digest = Sha256::of(verifier);
    std::string out;
    for (const char c : base64::encode(Data(digest.begin(), digest.end()))) {
        if (c == '+')
            out += '-';
        else if (c == '/')
            out += '_';
        else if (c != '=')
            out += c;
    }
    return out;
}

// A missing member and one that is not a string both come back as empty text, so the handlers have
// one case to test for a required field.
std::string text(const Json& j, const char* key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The way to the stored accounts for all methods here. Each call makes sure that the five members
// are objects, so callers can index and search them without tests of their own. The result refers
// to the state itself, and writes through it are kept.
Json& LocalAccounts::accounts()
{
    Json& a = backend.section("accounts");
    for (const char* member : {"users", "sessions", "links", "codes", "phone"}) {
        if (!a.contains(member) || !a[member].is_object())
            a[member] = Json::object();
    }
    // Drawn once and then kept in the state, so later calls find the same code.
    if (!a.contains("reviewCode")) {
        unsigned char bytes[4] = {};
        RAND_bytes(bytes, 4);
        // The casts come before the shifts: a byte would otherwise be promoted to int, and a shift
        // by 24 could run into the sign bit.
        const unsigned value = (unsigned(bytes[0]) << 24) | (unsigned(bytes[1]) << 16) | (unsigned(bytes[2]) << 8) | bytes[3];
        // Always six digits without a leading zero, from 100000 to 999999. A value of 1234567
        // leaves 334567 after the modulo and gives 434567.
        a["reviewCode"] = std::to_string(100000 + value % 900000);
    }
    return a;
}

// Finds the user by address, or creates one with an empty profile. The comparison is exact, so
// spellings that differ in case are different users unless the caller normalizes them.
std::string LocalAccounts::userFor(const std::string& email)
{
    Json& users = accounts()["users"];
    for (auto& [id, user] : users.items()) {
        if (user["email"] == email)
            return id;
    }
    // The id follows from the address: "u-" and the first 12 hex digits of its hash, so the same
    // address gets the same id when the state starts anew. The search above still comes first,
    // because an adopted user can have another id.
    const std::string id = "u-" + Sha256::hexOf(email).substr(0, 12);
    users[id] = Json {{"id", id}, {"email", email}, {"profile", Json::object()}};
    return id;
}

Json& LocalAccounts::user(const std::string& userID)
{
    // Indexing creates an empty entry for an unknown id, so pass an id that came from userFor() or
    // from a session.
    return accounts()["users"][userID];
}

// Creates the user at the first sign-in. Earlier tokens of the same user stay valid, so several
// devices can be signed in at once.
Json LocalAccounts::newSession(const std::string& email)
{
    const std::string id = userFor(email);
    const std::string token = "t-" + randomText(24);
    accounts()["sessions"][token] = id;
    return Json {{"token", token}, {"userID", id}, {"email", email}};
}

// A request without a bearer token and one with an unknown token give the same empty result, which
// callers answer with 401.
std::optional<std::string> LocalAccounts::userOf(const LocalRequest& request)
{
    const auto token = request.bearer();
    if (!token)
        return std::nullopt;
    const Json& sessions = accounts()["sessions"];
    const auto it = sessions.find(*token);
    if (it == sessions.end())
        return std::nullopt;
    return it->get<std::string>();
}

void LocalAccounts::setInviteOnly(const std::string& email, bool inviteOnly, bool waitlisted)
{
    // Going through userFor() lets the flags be set before the address has ever signed in.
    // refuse() reads both of them at each request, so a change also reaches sessions that are
    // already open.
    Json& u = user(userFor(email));
    u["inviteOnly"] = inviteOnly;
    u["waitlisted"] = waitlisted;
}

std::optional<std::string> LocalAccounts::lastLink()
{
    // The member appears with the first mailed link and is overwritten by each later one, whoever
    // asked for it.
    const Json& a = accounts();
    if (!a.contains("lastLink"))
        return std::nullopt;
    return a["lastLink"].get<std::string>();
}

void LocalAccounts::approveLink(const std::string& linkID)
{
    // The id must be one the magic-link handler stored. Indexing with another would create an
    // entry without the challenge that the poll handler reads.
    accounts()["links"][linkID]["approved"] = true;
}

void LocalAccounts::approvePhone(const std::string& phoneID, const std::string& email)
{
    // The presence of this member is the approval, and its value decides which account the waiting
    // device is signed in to. As with links, the id must be a stored one.
    accounts()["phone"][phoneID]["approvedEmail"] = email;
}

void LocalAccounts::expirePhone(const std::string& phoneID)
{
    // The entry stays with a mark on it. The poll tests the mark first, so it answers 410 even if
    // the sign-in was approved before.
    accounts()["phone"][phoneID]["expired"] = true;
}

// Makes a given token and user id known here as if they had been issued here. A user that already
// exists keeps its address and profile; the token is pointed at the id in either case.
void LocalAccounts::adopt(const std::string& token, const std::string& userID, const std::string& email)
{
    Json& users = accounts()["users"];
    if (!users.contains(userID))
        users[userID] = Json {{"id", userID}, {"email", email}, {"profile", Json::object()}};
    accounts()["sessions"][token] = userID;
}

void LocalAccounts::revoke(const std::string& token)
{
    // Ends this one session. Other tokens of the user stay, and an unknown token changes nothing.
    accounts()["sessions"].erase(token);
}

// 401 without a known session; 403 invite_required for an account that waits.
std::optional<LocalResponse> LocalAccounts::refuse(const LocalRequest& request, std::string* userID)
{
    // An empty result means the request may go on, with the user's id in *userID. The id is
    // written before the invite test, so it is set for a 403 as well and left alone for a 401.
    const auto id = userOf(request);
    if (!id)
        return LocalResponse::error(401, "unauthorized");
    *userID = *id;
    const Json& u = user(*id);
    if (u.value("inviteOnly", false)) {
        Json body {{"error", "invite_required"}, {"email", u["email"]}, {"waitlisted", u.value("waitlisted", false)}};
        return LocalResponse::of(body, 403);
    }
    return std::nullopt;
}

bool LocalAccounts::isReviewEmail(const std::string& email) const
{
    const std::string wanted = addressOf(email);
    // Without this test an empty address would match any blank line of the file below.
    if (wanted.empty())
        return false;
    if (wanted == reviewEmail)
        return true;
    // Read again at each call, so an edited list counts without a restart. If the file can't be
    // opened the loop gets no line, and just the built-in address is left.
    std::ifstream listed(backend.caFile().parent_path() / reviewEmailsFile);
    for (std::string line; std::getline(listed, line);) {
        if (addressOf(line) == wanted)
            return true;
    }
    return false;
}

// Each handler holds a copy of the shared pointer, so the object stays alive as long as the routes
// that use it.
void LocalAccounts::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalAccounts>(backend);
    shared->accounts(); // the review code exists from the start
    routeLinkSignIn(backend, shared);
    routeQrSignIn(backend, shared);
    routeBrowserPages(backend, shared);
    routeProfile(backend, shared);
    routeIntegrations(backend, shared);
    routeAppRecords(backend, shared);
    backend.provide(shared);
}

std::string LocalAccounts::issueCode(const std::string& email, const std::string& challenge)
{
    const std::string code = randomText(32);
    // Stored with the challenge of the request that caused it, so the code alone is not enough at
    // the exchange: the verifier has to fit too.
    accounts()["codes"][code] = Json {{"email", email}, {"challenge", challenge}};
    return code;
}

void LocalAccounts::routeLinkSignIn(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    // One request opens two ways to finish: the code inside the mailed link, for the exchange
    // route, and the link's id, for a client that polls. Both are bound to the same challenge.
    backend.route("POST", "v1/mobile-auth/magic-link", [shared](LocalRequest& r) {
        const Json body = r.json();
        const std::string email = text(body, "email");
        if (email.empty() || text(body, "state").empty() || text(body, "challenge").empty())
            return LocalResponse::error(400, "email, state and challenge are required");
        // A review address gets no link and no code; the client is told to ask for the review code
        // instead.
        if (shared->isReviewEmail(email))
            return LocalResponse::of(Json {{"review", true}});
        const std::string code = shared->issueCode(email, text(body, "challenge"));
        const std::string id = "l-" + randomText(9);
        shared->accounts()["links"][id] = Json {{"email", email}, {"challenge", text(body, "challenge")}};
        const std::string scheme = text(body, "scheme").empty() ? "tarvik" : text(body, "scheme");
        shared->accounts()["lastLink"] = scheme + "://auth/callback?state=" + text(body, "state") + "&code=" + code;
        // The hook is optional, so it is tested before the call. The link is stored by then, and
        // lastLink() already returns it inside the hook.
        if (shared->mailed)
            shared->mailed(email, shared->accounts()["lastLink"].get<std::string>());
        // A client that didn't ask to poll gets an empty object and learns no link id.
        if (body.value("poll", false))
            return LocalResponse::of(Json {{"id", id}, {"interval", 2}});
        return LocalResponse::of(Json::object());
    });

    backend.route("POST", "v1/mobile-auth/exchange", [shared](LocalRequest& r) {
        const Json body = r.json();
        Json& codes = shared->accounts()["codes"];
        const auto it = codes.find(text(body, "code"));
        if (it == codes.end())
            return LocalResponse::error(401, "unknown code");
        // Copied because erasing ends the iterator. The code is erased before the verifier is
        // tested, so each code allows a single try, and a wrong verifier uses it up.
        const Json entry = *it;
        codes.erase(it);
        if (challengeOf(text(body, "verifier")) != entry["challenge"].get<std::string>())
            return LocalResponse::error(401, "verifier does not match");
        return LocalResponse::of(shared->newSession(entry["email"].get<std::string>()));
    });

    backend.route("POST", "v1/mobile-auth/magic-link/poll", [shared](LocalRequest& r) {
        const Json body = r.json();
        Json& links = shared->accounts()["links"];
        const auto it = links.find(text(body, "id"));
        // The order decides the answer: 410 for an unknown id, 401 for a wrong verifier, 202 while
        // approval is pending. A wrong verifier leaves the entry in place, unlike at the exchange.
        if (it == links.end())
            return LocalResponse::error(410, "expired");
        if (challengeOf(text(body, "verifier")) != (*it)["challenge"].get<std::string>())
            return LocalResponse::error(401, "verifier does not match");
        if (!it->value("approved", false))
            return LocalResponse::empty(202);
        // The address is copied out before the entry goes. A link gives one session, and the next
        // poll with its id gets 410.
        const std::string email = (*it)["email"].get<std::string>();
        links.erase(it);
        return LocalResponse::of(shared->newSession(email));
    });

    backend.route("POST", "v1/mobile-auth/review", [shared](LocalRequest& r) {
        const Json body = r.json();
        const std::string email = text(body, "email");
        // Tested before the code, so an address that isn't a review address does not add to the
        // count of wrong tries.
        if (!shared->isReviewEmail(email))
            return LocalResponse::error(401, "review code refused");
        return shared->reviewSignIn(email, text(body, "code"));
    });
}

LocalResponse LocalAccounts::reviewSignIn(const std::string& email, const std::string& code)
{
    // One count for the one code, whichever review address tries it: more addresses must not
    // mean more guesses.
    Json& a = accounts();
    if (!a.contains("reviewTries") || !a["reviewTries"].is_object())
        a["reviewTries"] = Json::object();
    Json& tries = a["reviewTries"];
    const QDateTime now = clock();
    if (tries.contains("lockedUntil") && tries["lockedUntil"].is_string()) {
        const QDateTime until = QDateTime::fromString(QString::fromStdString(tries["lockedUntil"].get<std::string>()), Qt::ISODateWithMs);
        // While locked, the right code is refused as well and no try is counted. A time that can't
        // be read keeps the lock. At the very moment of lockedUntil the lock is over, and the
        // count starts from zero.
        if (!until.isValid() || now < until)
            return LocalResponse::error(429, "too many attempts");
        tries = Json::object();
    }
    if (code != a["reviewCode"].get<std::string>()) {
        const int wrong = tries.value("wrong", 0) + 1;
        tries["wrong"] = wrong;
        // The wrong code that reaches the limit still gets 401 here; the lock shows as 429 from
        // the next try on.
        if (wrong >= reviewTriesAllowed)
            tries["lockedUntil"] = now.addSecs(reviewLockSeconds).toString(Qt::ISODateWithMs).toStdString();
        return LocalResponse::error(401, "review code refused");
    }
    tries = Json::object();
    // The normalized address is used, so different spellings of a review address end in the same
    // account.
    return LocalResponse::of(newSession(addressOf(email)));
}

void LocalAccounts::routeQrSignIn(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    // The backend is captured by reference for building the URL, so it must outlive this route.
    backend.route("POST", "v1/mobile-auth/qr", [shared, &backend](LocalRequest& r) {
        const Json body = r.json();
        if (text(body, "challenge").empty())
            return LocalResponse::error(400, "challenge is required");
        const std::string id = "q-" + randomText(9);
        shared->accounts()["phone"][id] = Json {{"challenge", text(body, "challenge")}, {"device", text(body, "device")}};
        return LocalResponse::of(
            Json {{"id", id}, {"url", backend.url(QStringLiteral("phone/") + QString::fromStdString(id)).toString().toStdString()}, {"interval", 2}});
    });

    backend.route("POST", "v1/mobile-auth/qr/poll", [shared](LocalRequest& r) {
        const Json body = r.json();
        Json& phone = shared->accounts()["phone"];
        const auto it = phone.find(text(body, "id"));
        // Unknown and expired ids look the same to the client and tell it to start over. The
        // verifier is tested next, so the approval state is shown just to the device that began
        // the sign-in.
        if (it == phone.end() || it->value("expired", false))
            return LocalResponse::error(410, "expired");
        if (challengeOf(text(body, "verifier")) != (*it)["challenge"].get<std::string>())
            return LocalResponse::error(401, "verifier does not match");
        if (!it->contains("approvedEmail"))
            return LocalResponse::empty(202);
        const std::string email = (*it)["approvedEmail"].get<std::string>();
        // Erased once used, so an approval gives one session.
        phone.erase(it);
        return LocalResponse::of(shared->newSession(email));
    });
}

// The handlers that use refuse() are closed to an account waiting for its invite. Requesting
// access, signing out and asking for deletion go through userOf() instead, so a waiting rider can
// still do these.
void LocalAccounts::routeProfile(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    backend.route("GET", "v1/me", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& u = shared->user(id);
        // A copy, so the id and address added next don't get into the stored profile. They are set
        // last and win over profile members of the same name.
        Json user = u["profile"];
        user["id"] = id;
        user["email"] = u["email"];
        return LocalResponse::of(Json {{"user", user}});
    });

    backend.route("PATCH", "v1/me", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& u = shared->user(id);
        const Json body = r.json();
        // Merges member by member: what the body leaves out stays as it was. "onboardingCompleted"
        // goes beside the profile, not into it, so the GET above doesn't return it.
        for (const auto& [key, value] : body.items()) {
            if (key == "onboardingCompleted")
                u["onboardingCompleted"] = value;
            else
                u["profile"][key] = value;
        }
        return LocalResponse::empty(204);
    });

    backend.route("POST", "v1/access/request", [shared](LocalRequest& r) {
        const auto id = shared->userOf(r);
        if (!id)
            return LocalResponse::error(401, "unauthorized");
        Json& u = shared->user(*id);
        // An account that needs no invite is reported as approved and left unchanged.
        if (!u.value("inviteOnly", false))
            return LocalResponse::of(Json {{"status", "approved"}, {"email", u["email"]}});
        u["waitlisted"] = true;
        return LocalResponse::of(Json {{"status", "waitlisted"}, {"email", u["email"]}});
    });

    backend.route("POST", "api/auth/sign-out", [shared](LocalRequest& r) {
        const auto token = r.bearer();
        // The token has to belong to a session, so a second sign-out with the same token gets 401.
        if (!token || !shared->userOf(r))
            return LocalResponse::error(401, "unauthorized");
        shared->revoke(*token);
        return LocalResponse::empty(204);
    });

    backend.route("POST", "api/auth/delete-user", [shared](LocalRequest& r) {
        const auto id = shared->userOf(r);
        if (!id)
            return LocalResponse::error(401, "unauthorized");
        // Sets a mark and leaves the account's data and sessions in place.
        shared->user(*id)["deletionRequested"] = true;
        return LocalResponse::empty(204);
    });

    backend.route("GET", "v1/me/weight", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        const Json& u = shared->user(id);
        return LocalResponse::of(Json {{"entries", u.value("weights", Json::array())}});
    });

    backend.route("POST", "v1/me/weight", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& u = shared->user(id);
        const Json body = r.json();
        // The date must be a non-empty string, which text() tests together with its presence; the
        // weight may be a whole or a fractional number.
        if (!body.contains("weightKg") || !body["weightKg"].is_number() || text(body, "date").empty())
            return LocalResponse::error(400, "date and weightKg are required");
        Json weights = u.value("weights", Json::array());
        // Inserted at the front, so the list runs from the latest upload to the earliest, whatever
        // dates the entries carry.
        weights.insert(weights.begin(), Json {{"date", body["date"]}, {"weightKg", body["weightKg"]}});
        u["weights"] = weights;
        return LocalResponse::empty(204);
    });

    backend.route("GET", "v1/me/ftp-history", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        const Json& u = shared->user(id);
        // A missing history and an empty one differ: the first is a 404, the second a 200 with no
        // entries.
        if (!u.contains("ftpHistory"))
            return LocalResponse::error(404, "no FTP history");
        return LocalResponse::of(Json {{"entries", u["ftpHistory"]}});
    });
}

void LocalAccounts::routeIntegrations(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    backend.route("GET", "v1/integrations/discord/settings", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        const Json& u = shared->user(id);
        // A linked Discord account shares nothing until the rider turns it on.
        const bool linked = u.contains("integrations") && u["integrations"].contains("discord");
        // A linked account that has no saved choice gets 200 with false. A saved choice is still
        // reported after the link is gone, and 404 is left for users with neither.
        if (!u.contains("discordShareWkg") && !linked)
            return LocalResponse::error(404, "discord is not connected");
        return LocalResponse::of(Json {{"shareWkg", u.value("discordShareWkg", false)}});
    });

    backend.route("PUT", "v1/integrations/discord/settings", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& u = shared->user(id);
        // A locked user gets false whatever was asked. The answer carries the stored value, not
        // the requested one, so the client can see that the change did not take.
        u["discordShareWkg"] = r.json().value("shareWkg", false) && !u.value("discordLocked", false);
        return LocalResponse::of(Json {{"shareWkg", u["discordShareWkg"]}});
    });

    backend.route("GET", "v1/integrations/snapshot", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json connections = Json::array();
        const Json& u = shared->user(id);
        // Kept in a variable because value() returns a temporary, and items() in the loop refers
        // to the object it is called on.
        const Json integrations = u.value("integrations", Json::object());
        for (const auto& [provider, connection] : integrations.items()) {
            // A connection stored without a state counts as connected.
            Json entry {{"provider", provider}, {"state", connection.value("state", "connected")}};
            if (connection.contains("providerAccountName"))
                entry["providerAccountName"] = connection["providerAccountName"];
            connections.push_back(entry);
        }
        // Strava always; the services the integrations stand-ins offer on top (for trying the app).
        Json catalog = Json::array({Json {{"provider", "strava"}}});
        const Json& services = shared->backend.section("services");
        if (services.is_object() && services.contains("offered") && services["offered"].is_array())
            for (const Json& provider : services["offered"])
                catalog.push_back(Json {{"provider", provider}});
        return LocalResponse::of(Json {{"connections", connections}, {"catalog", catalog}});
    });

    // A connected service's athlete profile and zones, as the account keeps them under
    // integrations.<provider>.profile and .zones; 404 while the service is not connected.
    for (const char* part : {"profile", "zones"}) {
        // Serves both as the member read from the connection and as the key of the answer, so the
        // zones come as {"zones": ...}.
        const std::string member = part;
        backend.route("GET", QStringLiteral("v1/integrations/{provider}/") + QString::fromStdString(member),
                      [shared, member](LocalRequest& r) {
                          std::string id;
                          if (auto refused = shared->refuse(r, &id))
                              return *refused;
                          const Json& u = shared->user(id);
                          // The iterator found next points into this copy, which therefore has to
                          // last until the answer is built.
                          const Json integrations = u.value("integrations", Json::object());
                          const auto connection = integrations.find(r.param("provider"));
                          if (connection == integrations.end())
                              return LocalResponse::error(404, "not connected");
                          // A connected service without this part gives an empty object and 200,
                          // which keeps it apart from the 404 above.
                          return LocalResponse::of(Json {{member, connection->value(member, Json::object())}});
                      });
    }

    backend.route("DELETE", "v1/integrations/{provider}", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& u = shared->user(id);
        // Tested first so that a user without integrations doesn't get an empty member.
        // Disconnecting a service that isn't connected answers 204 too.
        if (u.contains("integrations"))
            u["integrations"].erase(r.param("provider"));
        return LocalResponse::empty(204);
    });
}

void LocalAccounts::routeAppRecords(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    backend.route("DELETE", "v1/presence/ride/{install}", [shared](LocalRequest& r) {
        Json& ended = shared->accounts()["presenceEnded"];
        // accounts() prepares no member for these records, so the array is made at first use. Each
        // call appends, and a repeated request shows up as a second entry.
        if (!ended.is_array())
            ended = Json::array();
        ended.push_back(r.param("install"));
        return LocalResponse::empty(204);
    });

    backend.route("POST", "v1/support-log", [shared](LocalRequest& r) {
        std::string id;
        if (auto refused = shared->refuse(r, &id))
            return *refused;
        Json& logs = shared->accounts()["supportLogs"];
        if (!logs.is_array())
            logs = Json::array();
        // Stored as the raw text of the body, without parsing, so a log in any format is accepted.
        logs.push_back(r.body.toStdString());
        return LocalResponse::empty(204);
    });
}

// Takes the first that is not empty: the profile's name, then first and last name, then the part
// of the address before '@'. A user that is not an object, or has none of these, gives empty text.
std::string LocalAccounts::riderName(const Json& user)
{
    // Hides the helper of the same name above and tests for an object itself, because the profile
    // may hold any JSON value.
    const auto text = [](const Json& object, const char* key) {
        return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                     : std::string();
    };
    const Json profile = user.is_object() && user.contains("profile") ? user["profile"] : Json::object();
    if (std::string name = text(profile, "name"); !name.empty())
        return name;
    std::string name = text(profile, "firstName");
    // The space is added just between two parts: "A" and "B" give "A B", and a last name alone
    // gets no leading space.
    if (const std::string last = text(profile, "lastName"); !last.empty())
        name += (name.empty() ? "" : " ") + last;
    if (!name.empty())
        return name;
    const std::string email = text(user, "email");
    // An address without '@' comes back whole, because find() then returns npos and substr() takes
    // everything.
    return email.substr(0, email.find('@'));
}

} // namespace tarvik::localbackend
