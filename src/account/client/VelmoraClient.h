#pragma once

#include "account/AthleteProfile.h"
#include "account/VelmoraIntegrationConnection.h"
#include "account/VelmoraProfile.h"
#include "account/VelmoraSignInPoll.h"
#include "account/VelmoraSyncError.h"
#include "account/client/UrlDataLoading.h"
#include "account/client/VelmoraServing.h"
#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntegrationSettings.h"
#include "integrations/IntervalsAccountSettings.h"
#include "integrations/PlannedWorkout.h"
#include "integrations/RideIntegration.h"
#include "integrations/StravaEarlierRide.h"
#include "integrations/StravaEarlierRides.h"
#include "integrations/VelmoraIntegrationExport.h"
#include "integrations/VelmoraStravaSettings.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "training/FTPHistory.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

class Bundle;

// Whether the backend has a status endpoint per uploaded activity; shared by all copies of one
// client, asked once and then kept.
class VelmoraCapabilities {
public:
    std::optional<bool> activityStatus() const
    {
        std::lock_guard guard(lock);
        return status;
    }
    void setActivityStatus(bool value)
    {
        std::lock_guard guard(lock);
        status = value;
    }

private:
    mutable std::mutex lock;
    std::optional<bool> status;
};

// The HTTPS client of the account backend. Every request goes through `send`, which adds the
// client, display and bearer headers; `validate` maps the status. A copy shares the loaders and
// the capability cache. It keeps no session: the caller passes it with each call.
class VelmoraClient final : public VelmoraServing {
public:
    // The body, the status and the body's JSON (`json()`), read off the main thread.
    using Reply = HttpReply;
    struct RawBody {
        QByteArray data;
        QByteArray contentType;
    };
    using QueryItems = std::vector<std::pair<QString, std::optional<QString>>>;

    // The base URL of a build without "VelmoraAPIBaseURL": a host that never resolves, which
    // `send` refuses before any traffic.
    static constexpr const char* placeholderHost = "not-configured.tarvik.invalid";

    VelmoraClient(QUrl baseURL, std::shared_ptr<UrlDataLoading> loader,
                  std::shared_ptr<UrlDataLoading> fileLoader = nullptr);
    // From the bundle's "VelmoraAPIBaseURL" with a new network loader and capability cache.
    static std::shared_ptr<VelmoraClient> live();
    static std::shared_ptr<VelmoraClient> live(const Bundle& bundle);

    const QUrl& baseURL() const { return base; }
    const std::shared_ptr<VelmoraCapabilities>& capabilities() const { return caps; }

    // One request; the status is not looked at. Fails with "not configured" for a base URL that
    // is not https or has no real host, and passes transport failures on.
    QCoro::Task<Reply> send(QString path, QByteArray method, std::optional<VelmoraSession> session,
                            std::optional<Json> body = std::nullopt, std::optional<RawBody> raw = std::nullopt,
                            QueryItems queryItems = {}) const;
    // Raw bytes (an image) through the ordinary loader, with the client and bearer headers but
    // no display header: the club logo upload. Fails with "not configured" for a base URL that
    // is not https or has no host; the status is not looked at.
    QCoro::Task<Reply> upload(QString path, QByteArray method, VelmoraSession session, RawBody raw) const;
    // Throws the VelmoraSyncError of a status other than 2xx; `body` may be absent.
    static void validate(int status, const QByteArray* body);
    static void validate(const Reply& reply) { validate(reply.status, &reply.body); }
    // GET whose 404 is "nothing there".
    QCoro::Task<std::optional<Reply>> optionalGet(QString path, VelmoraSession session) const;
    // Letters, marks, numbers, "-" and "_" only, not empty; else "invalid activity identifier".
    static std::string safeID(const std::string& id);
    // `safeID`, percent-encoded for a path (non-ASCII included).
    static QString pathID(const std::string& id);
    static std::string clientHeader(const std::string& platform, const std::optional<std::string>& version);
    static std::optional<VelmoraSyncError> inviteRequired(const QByteArray& body);
    // The largest answer taken from `path` (no query): lists and activity details, which grow
    // with the rider's history, get more room than single records; all well under the
    // loader's body limit.
    static qint64 answerLimit(const QString& path);
    static constexpr qint64 recordAnswerBytes = 2 * 1024 * 1024;
    static constexpr qint64 listAnswerBytes = 8 * 1024 * 1024;
    // The longest a request may take as a whole; uploads of ride files get longer.
    static constexpr double requestDeadlineSeconds = 60;
    static constexpr double uploadDeadlineSeconds = 300;

    // Sign-in and session.
    QCoro::Task<VelmoraSession> exchange(std::string code, std::string verifier) override;
    QCoro::Task<std::optional<VelmoraSignInPoll>> requestPolledSignInLink(std::string email, std::string state,
                                                                          std::string challenge, bool poll);
    QCoro::Task<> requestSignInLink(std::string email, std::string state, std::string challenge) override;
    QCoro::Task<VelmoraSignIn::PollResult> pollSignInLink(std::string id, std::string verifier) override;
    QCoro::Task<VelmoraPhoneSignIn> startPhoneSignIn(std::string device) override;
    QCoro::Task<VelmoraSignIn::PollResult> pollPhoneSignIn(VelmoraPhoneSignIn signIn) override;
    QCoro::Task<VelmoraSession> reviewSignIn(std::string email, std::string code) override;
    QCoro::Task<VelmoraSession> validateSession(VelmoraSession session) override;
    QCoro::Task<VelmoraAccessRequest> requestAccess(VelmoraSession session) override;
    QCoro::Task<> requestAccountDeletion(VelmoraSession session) override;
    QCoro::Task<> signOut(VelmoraSession session) override;

    // Activities and uploads.
    QCoro::Task<VelmoraUploadReceipt> begin(Uuid clientID, std::string filename, VelmoraSession session) override;
    QCoro::Task<bool> supportsActivityStatus(VelmoraSession session) const;
    QCoro::Task<VelmoraActivityStatus> activity(std::string id, VelmoraSession session) override;
    QCoro::Task<VelmoraActivityPage> activities(std::optional<std::string> cursor, VelmoraSession session) override;
    QCoro::Task<VelmoraActivity> activityDetail(std::string id, VelmoraSession session) override;
    QCoro::Task<> makePrivate(std::string id, VelmoraRideMetadata metadata, VelmoraSession session) override;
    static Json rideMetadata(const VelmoraRideMetadata& metadata);
    QCoro::Task<> put(QByteArray file, std::string url) override;
    QCoro::Task<> complete(std::string id, VelmoraSession session) override;
    QCoro::Task<VelmoraStravaExport> stravaExport(std::string id, VelmoraSession session) override;
    QCoro::Task<VelmoraStravaExport> requestStravaExport(std::string id, VelmoraSession session) override;
    static std::string stravaRefusal(const std::string& reason, const std::optional<std::string>& code);
    // The export a Strava call answers with; a refusal (409, 502) fails with the backend's text,
    // or `fallback` when the answer carries none.
    static VelmoraStravaExport stravaExportOf(const Reply& reply, const std::string& fallback);
    static std::string stravaReason(const std::string& reason);

    // The account itself.
    QCoro::Task<VelmoraProfile> profile(VelmoraSession session) const;
    QCoro::Task<> updateProfile(Json members, VelmoraSession session) const;
    QCoro::Task<> reportOnboardingCompleted(VelmoraSession session) const;
    QCoro::Task<std::optional<double>> latestWeight(VelmoraSession session) const;
    QCoro::Task<> saveWeight(double kilograms, std::string date, VelmoraSession session) const;
    QCoro::Task<std::optional<FTPHistory>> ftpHistory(VelmoraSession session) const;
    QCoro::Task<std::optional<bool>> discordShareWkg(VelmoraSession session) const;
    QCoro::Task<bool> setDiscordShareWkg(bool wanted, VelmoraSession session) const;
    QCoro::Task<VelmoraIntegrationSnapshot> integrationSnapshot(VelmoraSession session) const;
    QCoro::Task<QUrl> integrationAuthorizationURL(RideIntegration kind, std::string returnTo, std::string challenge,
                                                  VelmoraSession session) const;
    QCoro::Task<> completeIntegration(RideIntegration kind, std::string code, std::string verifier,
                                      VelmoraSession session) const;
    QCoro::Task<> disconnectIntegration(RideIntegration kind, VelmoraSession session) const;
    // "v1/integrations/<provider>/<suffix>"; throws the invalid-identifier message for a kind
    // without a provider (Apple Health) before any request.
    static QString integrationPath(RideIntegration kind, std::string_view suffix);
    // A refusal body on 409/502 carries the service's own text (an Intervals.icu 409 as
    // IntervalsIcuError), an Intervals.icu 404 means not connected; the rest is `validate`.
    static void checkIntegration(RideIntegration kind, const Reply& reply);
    // The service's profile with its zone sets; the zones are best effort and never fail it.
    QCoro::Task<AthleteProfile> integrationAthlete(RideIntegration kind, VelmoraSession session) const;
    // The service's power and heart-rate sets that validate; others are left out.
    QCoro::Task<TrainingZoneSets> integrationZones(RideIntegration kind, VelmoraSession session) const;
    // PUT of a service's settings; a reply that does not read is none, the update stands.
    QCoro::Task<std::optional<IntegrationSettings::Reply>> updateIntegrationSettings(RideIntegration kind, Json body,
                                                                                     VelmoraSession session) const;

    // Intervals.icu through the backend. The API key goes to the backend in the request body only;
    // a refusal (400, 502) carries the backend's text as IntervalsIcuError.
    QCoro::Task<> connectIntervals(std::string apiKey, std::optional<bool> importActivities,
                                   VelmoraSession session) const;
    // None while the account keeps no Intervals.icu settings (404).
    QCoro::Task<std::optional<IntervalsAccountSettings>> intervalsSettings(VelmoraSession session) const;
    // The planned events of the days holding `from` to `to` in `calendar`, in reply order; events
    // whose start does not read are dropped.
    QCoro::Task<std::vector<PlannedWorkout>> intervalsEvents(Date from, Date to, VelmoraSession session,
                                                             Calendar calendar = Calendar::systemLocal(2)) const;
    // The ZWO text of one event's workout; noStructuredWorkout for a 404 or an empty or non-UTF-8
    // body.
    QCoro::Task<std::string> intervalsWorkoutZWO(std::string eventID, VelmoraSession session) const;
    // An event's "startDateLocal": an ISO 8601 instant with its zone, else local wall time
    // ("yyyy-MM-ddTHH:mm:ss", the first 19 characters), else a local day (the first 10).
    static std::optional<Date> scheduledDate(const std::string& text, const Calendar& calendar);
    // POST (`forward`) or GET of "v1/integrations/intervals/activities/<id>/upload": the export
    // state of one backend activity at Intervals.icu.
    QCoro::Task<VelmoraIntegrationExport> intervalsUpload(std::string activityID, bool forward,
                                                          VelmoraSession session) const;
    // Strava through the backend: the account's settings (none on 404), their update with only
    // the given members, and the app's lines in one exported ride's description; a refusal
    // (409, 502) fails with the backend's text as `stravaRefusal` makes it.
    QCoro::Task<std::optional<VelmoraStravaSettings>> stravaSettings(VelmoraSession session) const;
    QCoro::Task<VelmoraStravaSettings> updateStravaSettings(std::optional<bool> autoUpload, std::optional<bool> description,
                                                            VelmoraSession session) const;
    QCoro::Task<VelmoraStravaExport> setStravaRideDescription(bool enabled, std::string activityID,
                                                              VelmoraSession session) const;
    // The backfill of rides from before the Strava connection; a 404 is none, not an error.
    QCoro::Task<std::optional<StravaEarlierRides>> stravaEarlierRides(VelmoraSession session) const;
    QCoro::Task<std::optional<std::vector<StravaEarlierRide>>> stravaEarlierRideList(VelmoraSession session) const;
    // The chosen rides ({} without a list: the backend's own choice).
    QCoro::Task<std::optional<StravaEarlierRides>> sendStravaEarlierRides(VelmoraSession session,
                                                                          std::optional<std::vector<std::string>> activityIds) const;
    QCoro::Task<std::optional<StravaEarlierRides>> declineStravaEarlierRides(VelmoraSession session) const;

    // TrainingPeaks through the backend: its settings (none on 404; an unusable reply is the
    // invalid-response error), their update, and the copy of the rider's plan into the account's
    // scheduled workouts as of the rider's day "yyyy-MM-dd", which answers the number planned.
    QCoro::Task<std::optional<IntegrationSettings>> trainingPeaksSettings(VelmoraSession session) const;
    QCoro::Task<IntegrationSettings> updateTrainingPeaksSettings(Json changes, VelmoraSession session) const;
    QCoro::Task<std::int64_t> syncTrainingPeaks(std::string today, VelmoraSession session) const;

    QCoro::Task<> endRidePresence(std::string installID, std::optional<VelmoraSession> session) const;
    QCoro::Task<> sendSupportLog(std::string text, VelmoraSession session) const;
    // PATCH "v1/me/ride-social-preferences" with the given flags.
    QCoro::Task<> updateRideSocialPreferences(Json flags, VelmoraSession session) const;

    // The rider's own rows (zone sets, workouts, scheduled workouts), one request per row.
    enum class RowsPush { pushed,
                          conflicted,
                          deferred };
    // The current JSON object of a row, or none once the row is gone locally (sent as a delete).
    using RowBody = std::function<std::optional<Json>(const std::string& id)>;
    // Sends the pending edits of the ledger under `editsKey`, oldest first, to `path` + "/" + the
    // id, settling each in the ledger after its answer. A ledger of no or another account is bound
    // to the session's first, every local row without an edit becoming one. Stops with `deferred`
    // at a row worth trying later (network failure, 403, 404, 408, 429, 5xx: its edit is queued);
    // fails on 401, other send failures and ledger read or write failures.
    // `now` dates the edits that binding adds.
    QCoro::Task<RowsPush> pushRows(QString path, std::string editsKey, std::shared_ptr<KeyValueStore> store,
                                   std::vector<std::string> localIDs, VelmoraSession session, RowBody body,
                                   Date now) const;
    // One path segment: the characters of a URL path other than "/" kept, the rest percent-encoded.
    static QString pathComponent(const std::string& id);

private:
    // The request URL of `path` (percent-encoded, under the base) with its query; throws "not
    // configured" or the invalid-URL error as send and upload report them.
    QUrl urlFor(const QString& path, const QueryItems& queryItems) const;
    // A session reply made into a session confirmed by "v1/me".
    QCoro::Task<VelmoraSession> validatedSession(Reply reply);
    QCoro::Task<VelmoraSignIn::PollResult> poll(QString path, Json body, bool unauthorizedExpires);

    QUrl base;
    std::shared_ptr<UrlDataLoading> loader;
    std::shared_ptr<UrlDataLoading> fileLoader;
    std::shared_ptr<VelmoraCapabilities> caps;
};

} // namespace tarvik
