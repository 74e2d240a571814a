/*
 * Runs the requests for signing in, asking for access, signing out and deleting the account. Email
 * links, phone codes, web codes and review codes all end the same way: the reply is decoded as a
 * session, and v1/me is asked with its token before the session is handed on. The polled ways
 * start with a challenge, and the matching verifier is sent only with the later poll. Replies are
 * checked for success before they are decoded, with special statuses picked out first where a
 * caller needs them.
 */
#include "account/client/VelmoraClient.h"

#include "account/VelmoraWire.h"
#include "account/client/VelmoraWebSignIn.h"
#include "foundation/FailureNote.h"

namespace tarvik {

namespace {

// Starts from an explicit object, so an empty list gives {} and a repeated key keeps its last
// value.
Json object(std::initializer_list<std::pair<const char*, Json>> members)
{
    Json j = Json::object();
    for (const auto& [key, value] : members)
        j[key] = value;
    return j;
}

// Cuts blanks from both ends and leaves inner ones: " 12 34\n" becomes "12 34". Both loops stop
// where the ends meet, so text of blanks alone gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

} // namespace

// The status is not looked at here, so callers must have validated the reply first. A session
// without a token or a user id counts as unauthorized and is not sent to the backend.
QCoro::Task<VelmoraSession> VelmoraClient::validatedSession(Reply reply)
{
    const auto session = VelmoraSession::fromJson(reply.json());
    if (session.token.empty() || session.userID.empty())
        throw VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
    auto confirming = validateSession(session);
    co_return co_await confirming;
}

// The token is kept from the session passed in, while the id and the email are taken from the
// backend's answer, so outdated values in the session are corrected.
QCoro::Task<VelmoraSession> VelmoraClient::validateSession(VelmoraSession session)
{
    Reply reply;
    try {
        auto call = send(QStringLiteral("v1/me"), "GET", session);
        reply = co_await call;
        validate(reply);
    } catch (const VelmoraSyncError& error) {
        // The refusal is thrown again with the session attached, because the sign-in itself worked
        // and asking for access needs that session. Without a user id it is thrown with none.
        if (error.is(VelmoraSyncError::Kind::inviteRequired))
            throw VelmoraSyncError::inviteRequired(error.text(), error.waitlisted(),
                                                   session.userID.empty() ? std::nullopt
                                                                          : std::optional<VelmoraSession>(session));
        throw;
    }
    const Json me = reply.json();
    const Json& user = json::get<Json>(me, "user");
    const auto id = json::get<std::string>(user, "id");
    const auto email = json::get<std::string>(user, "email");
    if (id.empty())
        throw VelmoraSyncError::message("tarvik returned an invalid account.");
    co_return VelmoraSession {session.token, id, email};
}

QCoro::Task<VelmoraSession> VelmoraClient::exchange(std::string code, std::string verifier)
{
    auto call = send(QStringLiteral("v1/mobile-auth/exchange"), "POST", std::nullopt,
                     object({{"code", code}, {"verifier", verifier}}));
    const Reply reply = co_await call;
    validate(reply);
    auto confirming = validatedSession(reply);
    co_return co_await confirming;
}

// Gives the poll data when polling was asked for and the answer holds it, and nothing otherwise.
// Nothing is not a failure: by then the backend has accepted the request for the email.
QCoro::Task<std::optional<VelmoraSignInPoll>> VelmoraClient::requestPolledSignInLink(std::string email,
                                                                                     std::string state,
                                                                                     std::string challenge, bool poll)
{
    Json body = object({{"email", email}, {"state", state}, {"challenge", challenge}, {"scheme", "tarvik"}});
    // The key is left out when there is no polling, instead of being sent as false.
    if (poll)
        body["poll"] = true;
    Reply reply;
    try {
        auto call = send(QStringLiteral("v1/mobile-auth/magic-link"), "POST", std::nullopt, body);
        reply = co_await call;
        validate(reply);
    } catch (const VelmoraSyncError& error) {
        // Reworded because the rider is waiting for an email at this point; other errors pass
        // through unchanged.
        if (error.is(VelmoraSyncError::Kind::temporarilyUnavailable))
            throw VelmoraSyncError::message("Could not send the sign-in email right now. Try again in a few minutes.");
        throw;
    }
    std::optional<Json> decoded;
    try {
        decoded = reply.json();
    } catch (const std::exception&) {
        // fallback: a body that is not JSON has nothing more to say.
    }
    // Looked at even without polling, since the review answer asks for another way of signing in
    // and must reach both kinds of caller. Only a true flag counts.
    if (decoded && decoded->is_object()) {
        std::optional<bool> review;
        try {
            review = json::getOptional<bool>(*decoded, "review");
        } catch (const std::exception&) {
            // fallback: a review flag of another type reads as none.
        }
        if (review.value_or(false))
            throw VelmoraSyncError::of(VelmoraSyncError::Kind::reviewSignInRequired);
    }
    if (!poll || !decoded)
        co_return std::nullopt;
    try {
        co_return VelmoraSignInPoll::fromJson(*decoded);
    } catch (const std::exception&) {
        // The request has succeeded, so poll data that cannot be read is noted and the caller goes
        // on without polling.
        FailureNote::caughtOnce("decode sign-in poll");
        co_return std::nullopt;
    }
}

// Without polling the result is always nothing and can be dropped, but the errors still reach the
// caller.
QCoro::Task<> VelmoraClient::requestSignInLink(std::string email, std::string state, std::string challenge)
{
    auto requesting = requestPolledSignInLink(std::move(email), std::move(state), std::move(challenge), false);
    co_await requesting;
}

// One question to the backend; repeating it is up to the caller. 202 and 410 are read before the
// status check, which would turn 410 into a general error message. A success is confirmed like any
// other sign-in before it is reported.
QCoro::Task<VelmoraSignIn::PollResult> VelmoraClient::poll(QString path, Json body, bool unauthorizedExpires)
{
    auto call = send(std::move(path), "POST", std::nullopt, std::move(body));
    const Reply reply = co_await call;
    if (reply.status == 202)
        co_return VelmoraSignIn::PollResult::pending();
    if (reply.status == 410 || (unauthorizedExpires && reply.status == 401))
        co_return VelmoraSignIn::PollResult::expired();
    validate(reply);
    auto confirming = validatedSession(reply);
    VelmoraSession confirmed = co_await confirming;
    co_return VelmoraSignIn::PollResult::signedIn(std::move(confirmed));
}

// Here a 401 also means that the link can no longer be used, so it ends the polling as expired
// instead of throwing.
QCoro::Task<VelmoraSignIn::PollResult> VelmoraClient::pollSignInLink(std::string id, std::string verifier)
{
    auto polling = poll(QStringLiteral("v1/mobile-auth/magic-link/poll"), object({{"id", id}, {"verifier", verifier}}), true);
    co_return co_await polling;
}

// The verifier is made here and only its challenge is sent. It travels back in the result, and the
// caller must keep it, because polling has to present it together with the id.
QCoro::Task<VelmoraPhoneSignIn> VelmoraClient::startPhoneSignIn(std::string device)
{
    const std::string verifier = VelmoraWebSignIn::randomValue();
    auto call = send(QStringLiteral("v1/mobile-auth/qr"), "POST", std::nullopt,
                     object({{"challenge", VelmoraWebSignIn::challenge(verifier)}, {"device", device}}));
    const Reply reply = co_await call;
    validate(reply);
    const Json start = reply.json();
    VelmoraPhoneSignIn signIn;
    signIn.id = json::get<std::string>(start, "id");
    signIn.url = velmorawire::getURL(start, "url");
    signIn.interval = json::get<double>(start, "interval");
    signIn.verifier = verifier;
    co_return signIn;
}

// Unlike the email link, a 401 is not read as expired here: it is thrown as unauthorized, and only
// 410 means expired.
QCoro::Task<VelmoraSignIn::PollResult> VelmoraClient::pollPhoneSignIn(VelmoraPhoneSignIn signIn)
{
    auto polling = poll(QStringLiteral("v1/mobile-auth/qr/poll"), object({{"id", signIn.id}, {"verifier", signIn.verifier}}), false);
    co_return co_await polling;
}

// The code is trimmed because pasted text often brings blanks or a line break along.
QCoro::Task<VelmoraSession> VelmoraClient::reviewSignIn(std::string email, std::string code)
{
    auto call = send(QStringLiteral("v1/mobile-auth/review"), "POST", std::nullopt,
                     object({{"email", email}, {"code", trimmed(code)}}));
    const Reply reply = co_await call;
    // These statuses are handled before the general check, whose wording is about sessions and
    // rides: its 404, for example, says that a ride was deleted.
    const int s = reply.status;
    if (s == 400 || s == 401)
        throw VelmoraSyncError::message("That review code didn\u2019t work. Check it and try again.");
    if (s == 404)
        throw VelmoraSyncError::message("Review sign-in isn\u2019t available right now.");
    if (s == 408 || (s >= 500 && s <= 599))
        throw VelmoraSyncError::message("Couldn\u2019t sign in right now. Try again in a few minutes.");
    if (s == 429)
        throw VelmoraSyncError::message("Too many attempts. Try again later.");
    validate(reply);
    auto confirming = validatedSession(reply);
    co_return co_await confirming;
}

QCoro::Task<VelmoraAccessRequest> VelmoraClient::requestAccess(VelmoraSession session)
{
    auto call = send(QStringLiteral("v1/access/request"), "POST", session, Json::object());
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraAccessRequest::fromJson(reply.json());
}

// Gives no value: returning normally means that the backend accepted the request, and a refusal is
// thrown.
QCoro::Task<> VelmoraClient::requestAccountDeletion(VelmoraSession session)
{
    auto call = send(QStringLiteral("api/auth/delete-user"), "POST", session, Json::object());
    const Reply answer = co_await call;
    validate(answer);
}

// Tells only the backend. The session is passed by value and nothing stored on the device is
// cleared here, so forgetting it is up to the caller.
QCoro::Task<> VelmoraClient::signOut(VelmoraSession session)
{
    auto call = send(QStringLiteral("api/auth/sign-out"), "POST", session, Json::object());
    const Reply answer = co_await call;
    validate(answer);
}

} // namespace tarvik
