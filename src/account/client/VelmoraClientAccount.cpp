/*
 * Reads and writes the account's own records: profile, weight, FTP history, Discord sharing,
 * integrations, ride presence and support log. Each method builds a path and sometimes a body,
 * awaits `send` or `optionalGet`, and decodes a result only after the status has been accepted.
 * Nothing is stored between calls, so what a caller gets comes from that one reply. Connecting a
 * service takes two calls: the authorization URL is requested with a challenge, and
 * `completeIntegration` then hands in the code with the verifier.
 */
#include "account/client/VelmoraClient.h"

#include "account/VelmoraRefusal.h"
#include "account/VelmoraWire.h"
#include "integrations/StravaError.h"

#include <algorithm>

namespace tarvik {

namespace {

// A kind without a provider ends up as an empty identifier, which `pathID` refuses. The calling
// coroutine therefore throws while it is still building its path, before `send` is reached.
QString providerPath(RideIntegration kind)
{
    return VelmoraClient::pathID(provider(kind).value_or(""));
}

} // namespace

QCoro::Task<VelmoraProfile> VelmoraClient::profile(VelmoraSession session) const
{
    auto call = send(QStringLiteral("v1/me"), "GET", session);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraProfile::fromJson(json::get<Json>(reply.json(), "user"));
}

QCoro::Task<> VelmoraClient::updateProfile(Json members, VelmoraSession session) const
{
    // An empty or non-object patch finishes like a successful one but sends nothing, so normal
    // completion does not prove that the backend was contacted.
    if (!members.is_object() || members.empty())
        co_return;
    auto call = send(QStringLiteral("v1/me"), "PATCH", session, members);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<> VelmoraClient::reportOnboardingCompleted(VelmoraSession session) const
{
    // The PATCH carries this one member only, so no other profile field travels with it.
    Json body = Json::object();
    body["onboardingCompleted"] = true;
    auto call = send(QStringLiteral("v1/me"), "PATCH", session, body);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<std::optional<double>> VelmoraClient::latestWeight(VelmoraSession session) const
{
    auto call = send(QStringLiteral("v1/me/weight"), "GET", session);
    const Reply reply = co_await call;
    validate(reply);
    // The first entry is taken as the latest without comparing dates, so the result rests on the
    // backend's order: 71.5 followed by 72.0 gives 71.5. An empty list gives none.
    const auto weights =
        velmorawire::getArray(reply.json(), "entries", [](const Json& e) { return json::get<double>(e, "weightKg"); });
    if (weights.empty())
        co_return std::nullopt;
    co_return weights.front();
}

QCoro::Task<> VelmoraClient::saveWeight(double kilograms, std::string date, VelmoraSession session) const
{
    Json body = Json::object();
    body["date"] = date;
    body["weightKg"] = kilograms;
    auto call = send(QStringLiteral("v1/me/weight"), "POST", session, body);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<std::optional<FTPHistory>> VelmoraClient::ftpHistory(VelmoraSession session) const
{
    auto call = optionalGet(QStringLiteral("v1/me/ftp-history"), session);
    const auto body = co_await call;
    // No history at all (404) is none, which callers can tell apart from a history that exists but
    // has no entries.
    if (!body)
        co_return std::nullopt;
    // The date stays text while the array is decoded and is parsed in the loop below, so an
    // unreadable date costs its own row and not the whole history.
    struct Row {
        std::string date;
        int watts;
    };
    const auto rows = velmorawire::getArray(body->json(), "entries", [](const Json& e) {
        return Row {json::get<std::string>(e, "date"), json::get<int>(e, "watts")};
    });
    FTPHistory history;
    for (const auto& row : rows) {
        if (const auto date = velmorawire::internetDate(row.date))
            history.entries.push_back({row.watts, *date});
    }
    // Oldest first, whatever order the reply had. Being stable, the sort keeps reply order within
    // one date: 250 (3 May), 240 (1 March), 255 (3 May) becomes 240, 250, 255.
    std::stable_sort(history.entries.begin(), history.entries.end(),
                     [](const FTPEntry& a, const FTPEntry& b) { return a.date < b.date; });
    co_return history;
}

QCoro::Task<std::optional<bool>> VelmoraClient::discordShareWkg(VelmoraSession session) const
{
    auto call = optionalGet(QStringLiteral("v1/integrations/discord/settings"), session);
    const auto body = co_await call;
    // None means that the backend has no settings here, which differs from a stored `false`.
    if (!body)
        co_return std::nullopt;
    co_return json::get<bool>(body->json(), "shareWkg");
}

QCoro::Task<bool> VelmoraClient::setDiscordShareWkg(bool wanted, VelmoraSession session) const
{
    Json body = Json::object();
    body["shareWkg"] = wanted;
    auto call = send(QStringLiteral("v1/integrations/discord/settings"), "PUT", session, body);
    const Reply reply = co_await call;
    validate(reply);
    // Answers what the backend says it stored, not `wanted`; a caller should show this value.
    co_return json::get<bool>(reply.json(), "shareWkg");
}

QCoro::Task<VelmoraIntegrationSnapshot> VelmoraClient::integrationSnapshot(VelmoraSession session) const
{
    auto call = send(QStringLiteral("v1/integrations/snapshot"), "GET", session);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraIntegrationSnapshot::fromJson(reply.json());
}

QCoro::Task<QUrl> VelmoraClient::integrationAuthorizationURL(RideIntegration kind, std::string returnTo,
                                                             std::string challenge, VelmoraSession session) const
{
    const QString path = QStringLiteral("v1/integrations/") + providerPath(kind) + QStringLiteral("/authorize");
    QueryItems items {{QStringLiteral("returnTo"), QString::fromStdString(returnTo)},
                      {QStringLiteral("challenge"), QString::fromStdString(challenge)}};
    // The two empty arguments are the JSON body and the raw body, which come before the query in
    // `send`.
    auto call = send(path, "GET", session, std::nullopt, std::nullopt, items);
    const Reply reply = co_await call;
    validate(reply);
    co_return QUrl(QString::fromStdString(velmorawire::getURL(reply.json(), "authorizationURL")));
}

QCoro::Task<> VelmoraClient::completeIntegration(RideIntegration kind, std::string code, std::string verifier,
                                                 VelmoraSession session) const
{
    const QString path = QStringLiteral("v1/integrations/") + providerPath(kind) + QStringLiteral("/complete");
    Json body = Json::object();
    body["code"] = code;
    body["verifier"] = verifier;
    auto call = send(path, "POST", session, body);
    const Reply reply = co_await call;
    // This has to run before `validate`, which knows only the status and the body, not that Strava
    // was being connected. Other services and other 503 answers go on to it unchanged.
    if (kind == RideIntegration::strava && reply.status == 503) {
        bool full = false;
        try {
            full = VelmoraRefusal::fromJson(reply.json()).error == "strava_full";
        } catch (const std::exception&) {
            // fallback: a body that is no refusal leaves the plain 503 to speak.
        }
        // Thrown outside the try block, whose catch could otherwise swallow it.
        if (full)
            throw StravaError(StravaError::Kind::capacityFull);
    }
    validate(reply);
}

QCoro::Task<> VelmoraClient::disconnectIntegration(RideIntegration kind, VelmoraSession session) const
{
    auto call = send(QStringLiteral("v1/integrations/") + providerPath(kind), "DELETE", session);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<> VelmoraClient::endRidePresence(std::string installID, std::optional<VelmoraSession> session) const
{
    // The session may be absent and the request still goes out. The install ID must pass `pathID`,
    // so one with a slash or a space fails first.
    auto call = send(QStringLiteral("v1/presence/ride/") + pathID(installID), "DELETE", session);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<> VelmoraClient::sendSupportLog(std::string text, VelmoraSession session) const
{
    // The bytes are passed on as they are, so the charset label holds only if the caller's text is
    // UTF-8.
    RawBody raw {QByteArray::fromStdString(text), "text/plain; charset=utf-8"};
    auto call = send(QStringLiteral("v1/support-log"), "POST", session, std::nullopt, raw);
    const Reply reply = co_await call;
    validate(reply);
}

} // namespace tarvik
