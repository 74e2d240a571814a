/*
 * Reads and changes how rides and workouts are shared with Strava and TrainingPeaks through the
 * account's backend. Each call sends one request with the session, turns a bad status into an
 * error and decodes the answer into a typed record. For settings that are read and for earlier
 * Strava rides, a 404 gives an empty result instead of an error, so callers must tell "nothing
 * there" from a failure.
 */
#include "account/client/VelmoraClient.h"

#include "account/VelmoraStravaExport.h"
#include "account/VelmoraWire.h"

namespace tarvik {

namespace {

const QString backfillPath = QStringLiteral("v1/integrations/strava/backfill");

// A backfill reply: none on 404, the status mapping otherwise, then the record.
template<class Read>
auto backfillReply(const VelmoraClient::Reply& reply, Read read) -> std::optional<decltype(read(reply.json()))>
{
    // Comes before the status check, which would turn a 404 into an error about a deleted ride.
    if (reply.status == 404)
        return std::nullopt;
    VelmoraClient::validate(reply);
    // The reader gives a plain value, and the declared return type wraps it in the optional.
    return read(reply.json());
}

} // namespace

// An empty result means that the backend has no such settings; other failures are thrown.
QCoro::Task<std::optional<VelmoraStravaSettings>> VelmoraClient::stravaSettings(VelmoraSession session) const
{
    auto call = optionalGet(integrationPath(RideIntegration::strava, "settings"), std::move(session));
    const auto reply = co_await call;
    if (!reply)
        co_return std::nullopt;
    co_return VelmoraStravaSettings::fromJson(reply->json());
}

// Sends only the fields that have a value, so false and absent differ: false for autoUpload and
// nothing for description sends {"autoUpload": false} and does not mention the description at all.
QCoro::Task<VelmoraStravaSettings> VelmoraClient::updateStravaSettings(std::optional<bool> autoUpload,
                                                                       std::optional<bool> description,
                                                                       VelmoraSession session) const
{
    Json body = Json::object();
    if (autoUpload)
        body["autoUpload"] = *autoUpload;
    if (description)
        body["description"] = *description;
    auto call = send(integrationPath(RideIntegration::strava, "settings"), "PUT", std::move(session), std::move(body));
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraStravaSettings::fromJson(reply.json());
}

QCoro::Task<VelmoraStravaExport> VelmoraClient::setStravaRideDescription(bool enabled, std::string activityID,
                                                                         VelmoraSession session) const
{
    const QString path = QStringLiteral("v1/integrations/strava/activities/") + pathID(activityID) + QStringLiteral("/description");
    auto call = send(path, "PUT", std::move(session), Json {{"enabled", enabled}});
    const Reply reply = co_await call;
    // The reply goes on without a status check of its own; stravaExportOf gets it whole, together
    // with the wording for a change that Strava turned down.
    co_return stravaExportOf(reply, "Strava did not accept the change.");
}

QCoro::Task<std::optional<StravaEarlierRides>> VelmoraClient::stravaEarlierRides(VelmoraSession session) const
{
    auto call = send(backfillPath, "GET", std::move(session));
    const Reply reply = co_await call;
    co_return backfillReply(reply, [](const Json& j) { return StravaEarlierRides::fromJson(j); });
}

// The single rides behind the summary, read from the "rides" array of the answer. An empty array
// gives an empty list, which is not the same as the empty result for a 404.
QCoro::Task<std::optional<std::vector<StravaEarlierRide>>> VelmoraClient::stravaEarlierRideList(VelmoraSession session) const
{
    auto call = send(backfillPath + QStringLiteral("/rides"), "GET", std::move(session));
    const Reply reply = co_await call;
    co_return backfillReply(reply, [](const Json& j) {
        return velmorawire::getArray(j, "rides", [](const Json& ride) { return StravaEarlierRide::fromJson(ride); });
    });
}

// Without a list of ids the body is {}, while an empty list is sent as an empty "activityIds"
// array. The two are different requests, so callers should not swap one for the other.
QCoro::Task<std::optional<StravaEarlierRides>> VelmoraClient::sendStravaEarlierRides(
    VelmoraSession session, std::optional<std::vector<std::string>> activityIds) const
{
    Json body = Json::object();
    if (activityIds)
        body["activityIds"] = *activityIds;
    auto call = send(backfillPath, "POST", std::move(session), std::move(body));
    const Reply reply = co_await call;
    co_return backfillReply(reply, [](const Json& j) { return StravaEarlierRides::fromJson(j); });
}

// Uses the same reader as the summary, so the caller can replace the record it holds with the one
// in the answer.
QCoro::Task<std::optional<StravaEarlierRides>> VelmoraClient::declineStravaEarlierRides(VelmoraSession session) const
{
    auto call = send(backfillPath + QStringLiteral("/prompted"), "POST", std::move(session), Json::object());
    const Reply reply = co_await call;
    co_return backfillReply(reply, [](const Json& j) { return StravaEarlierRides::fromJson(j); });
}

// Nothing found and an unusable answer are kept apart: a 404 gives an empty result, but an answer
// that arrives without TrainingPeaks settings in it is an error.
QCoro::Task<std::optional<IntegrationSettings>> VelmoraClient::trainingPeaksSettings(VelmoraSession session) const
{
    auto call = optionalGet(integrationPath(RideIntegration::trainingPeaks, "settings"), std::move(session));
    const auto reply = co_await call;
    if (!reply)
        co_return std::nullopt;
    const auto settings = IntegrationSettings::Reply::fromJson(reply->json()).settings(RideIntegration::trainingPeaks);
    if (!settings)
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    co_return settings;
}

// An empty result is not possible here. Whether there is no reply or the reply lacks the
// TrainingPeaks settings, the change cannot be confirmed and an error is thrown.
QCoro::Task<IntegrationSettings> VelmoraClient::updateTrainingPeaksSettings(Json changes, VelmoraSession session) const
{
    auto call = updateIntegrationSettings(RideIntegration::trainingPeaks, std::move(changes), std::move(session));
    const auto reply = co_await call;
    const auto settings = reply ? reply->settings(RideIntegration::trainingPeaks) : std::nullopt;
    if (!settings)
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    co_return *settings;
}

// The day comes from the caller and is sent as given, so no clock or time zone is consulted here.
// The result is the "planned" number of the answer.
QCoro::Task<std::int64_t> VelmoraClient::syncTrainingPeaks(std::string today, VelmoraSession session) const
{
    auto call = send(integrationPath(RideIntegration::trainingPeaks, "sync"), "POST", std::move(session),
                     Json {{"today", today}});
    const Reply reply = co_await call;
    // Takes the place of the general status check, so that a failure can be judged for this
    // integration.
    checkIntegration(RideIntegration::trainingPeaks, reply);
    co_return json::get<std::int64_t>(reply.json(), "planned");
}

} // namespace tarvik
