#pragma once

#include "account/VelmoraSession.h"
#include "account/VelmoraStravaExport.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraServing.h"
#include "account/sync/VelmoraOutbox.h"
#include "account/sync/VelmoraSignInRecords.h"
#include "diagnostics/UsageAnalytics.h"
#include "foundation/CancelToken.h"
#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "foundation/SecureStringStore.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/recording/outbox/RideAccountSync.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/cache/RemoteRideHistory.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/StravaEarlierRidesOffer.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class VelmoraWebSignIn;

// The rider's account session and ride-upload outbox as one observable model: sign-in by e-mail
// link, review code, phone QR code and browser provider; access and invitations; the upload of
// finished rides through the outbox with back-off; the Strava export through the backend. One per
// open rider space, main thread only. Every observed field notifies only on a real change (the
// outbox on every assignment). Work for an account captures its session and, after each await,
// changes nothing unless the same session (token, user id and e-mail) is still signed in.
class VelmoraRideSync : public QObject, public RideAccountSync, public RemoteRideHistory {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY sessionChanged)
    Q_PROPERTY(bool waitsForInvite READ waitsForInvite NOTIFY inviteStateChanged)
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(bool isFinishingSignIn READ isFinishingSignIn NOTIFY isFinishingSignInChanged)
    Q_PROPERTY(bool authenticationRequired READ authenticationRequired NOTIFY authenticationRequiredChanged)
    Q_PROPERTY(bool isRetrying READ isRetrying NOTIFY isRetryingChanged)
    Q_PROPERTY(QString lastErrorText READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString signInLinkEmailText READ signInLinkEmailText NOTIFY signInLinkEmailChanged)
    Q_PROPERTY(QString reviewSignInEmailText READ reviewSignInEmailText NOTIFY reviewSignInEmailChanged)
    Q_PROPERTY(QUrl phoneSignInAddress READ phoneSignInAddress NOTIFY phoneSignInURLChanged)
    Q_PROPERTY(QString phoneSignInErrorText READ phoneSignInErrorText NOTIFY phoneSignInErrorChanged)
    Q_PROPERTY(QString accessErrorText READ accessErrorText NOTIFY accessErrorChanged)

public:
    using Outbox = VelmoraOutbox;
    using Entry = VelmoraOutboxEntry;
    using Phase = VelmoraUploadPhase;
    using LegacyLedger = VelmoraLegacyLedger;
    using PendingSignInLink = VelmoraPendingSignInLink;
    using InviteState = VelmoraInviteState;
    using SavedInvite = VelmoraSavedInvite;
    using AccessAction = VelmoraAccessAction;

    static constexpr const char* outboxKey = "velmora_outbox_v1";
    static constexpr const char* legacyKey = "velmora_sync_v1";
    static constexpr const char* inviteKey = "velmora_invite_v1";
    static constexpr const char* signInLinkKey = "velmora_sign_in_link_v1";
    // The account a sign-out was made for while the keyring had not yet confirmed the session's
    // removal: its session is never read back, and is removed again at the next launch.
    static constexpr const char* signedOutKey = "velmora_signed_out_v1";
    static constexpr const char* oldSignInCodeKey = "velmora_sign_in_code_v1";
    // Decides the client ids of rides whose ids are not UUIDs: never change it.
    static constexpr const char* clientIDPrefix = "app.tarvik.ride/";

    // Restores the session, invite state, pending sign-in link and outbox; makes no backend call
    // and never fails (problems end in `lastError` and `storageError`). `scheduler` gives the
    // clock and the sleeps of the retries and polls.
    VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                    std::shared_ptr<RideHistoryRepository> history, std::shared_ptr<VelmoraServing> service,
                    std::shared_ptr<Scheduler> scheduler, QObject* parent = nullptr);
    ~VelmoraRideSync() override;

    // State (observed fields).
    const Outbox& outbox() const { return box; }
    const std::optional<std::string>& storageError() const { return storageFailure; }
    bool authenticationRequired() const { return authRequired; }
    const std::set<std::string>& uploading() const { return uploadingRides; }
    const std::optional<VelmoraSession>& session() const { return current; }
    bool signedIn() const { return current.has_value(); }
    bool isConnecting() const { return connecting; }
    bool isFinishingSignIn() const { return finishing; }
    const std::optional<std::string>& lastError() const { return failure; }
    const std::optional<std::string>& signInLinkEmail() const { return linkEmail; }
    const std::optional<std::string>& reviewSignInEmail() const { return reviewEmail; }
    const std::optional<QUrl>& phoneSignInURL() const { return phoneURL; }
    const std::optional<std::string>& phoneSignInError() const { return phoneError; }
    const std::optional<PendingSignInLink>& signInLink() const { return link; }
    bool isRetrying() const { return retrying; }
    const std::optional<InviteState>& inviteState() const { return invite; }
    const std::optional<AccessAction>& accessAction() const { return action; }
    const std::optional<std::string>& accessError() const { return accessFailure; }
    const std::map<std::string, VelmoraStravaExport>& stravaExports() const { return exports; }
    const std::set<std::string>& sendingToStrava() const { return sending; }
    IntegrationConnections& connections() const { return *integrationConnections; }
    const StravaEarlierRidesOffer& stravaEarlierRides() const { return earlierRides; }
    bool waitsForInvite() const { return current.has_value() && invite.has_value(); }
    // The local history the uploads read; none without one.
    const std::shared_ptr<RideHistoryRepository>& historyStore() const { return history; }

    // Called when the signed-in account changes (sign-in, sign-out, switch), not on a new token.
    std::function<void()> socialAccountDidChange;
    // The application's work after a completed sign-in, on the main thread.
    std::function<QCoro::Task<>()> afterSignIn;
    // Told how each upload of a ride ended ("upload_result" for "velmora"); a cancelled upload
    // and a caller joining a running one tell nothing.
    std::shared_ptr<UsageAnalytics> analytics = UsageAnalytics::none();

    // Queries of the outbox.
    std::optional<Entry> entry(const std::string& rideID) const;
    enum class UploadState { failed, idle, uploading, uploaded };
    struct RideUploadState {
        UploadState state = UploadState::idle;
        std::string message; // with failed
        bool operator==(const RideUploadState&) const = default;
    };
    RideUploadState state(const std::string& rideID) const;
    std::map<std::string, Entry> accountEntries() const;
    std::map<std::string, Entry> ownedPending() const;
    std::optional<bool> stravaConnected() const override;
    bool isSignedIn() const override { return signedIn(); }

    // The account's rides for the history.
    QCoro::Task<RemoteHistoryPage> remoteHistoryPage(std::optional<std::string> cursor) override;
    QCoro::Task<VelmoraActivity> remoteActivity(std::string id) override;

    // Sessions.
    void acceptSession(const VelmoraSession& session, std::optional<InviteState> invite);
    QCoro::Task<> finishSignIn();
    virtual QCoro::Task<> refreshSession();

    // E-mail link and review code.
    QCoro::Task<> sendSignInLink(std::string email);
    virtual QCoro::Task<> openSignInLink(QUrl url);
    void cancelSignInLink();
    // The sign-in page's "Use a different email" in review mode: no review address, no error.
    void clearReviewSignIn();
    QCoro::Task<> signInWithReviewCode(std::string code);
    void pollSignInLink(const PendingSignInLink& link);
    // Phone QR code: runs until signed in or `token` is cancelled; never fails.
    QCoro::Task<> signInWithPhone(std::string device, CancelToken token = {});
    // Browser provider ("google" or "apple"); `startBase` is the backend base URL the start
    // address is built on (the live client's when empty).
    QCoro::Task<> signIn(std::string provider, VelmoraWebSignIn* browser, std::optional<QUrl> startBase = std::nullopt,
                         CancelToken token = {});

    // Access, invitations and sign-out.
    void setInvite(std::optional<InviteState> state);
    bool acceptInvited(std::exception_ptr error);
    QCoro::Task<> requestAccess();
    QCoro::Task<> checkAccess();
    QCoro::Task<> signOutWaitingAccount();
    QCoro::Task<> signOut();
    QCoro::Task<> requestAccountDeletion();
    void disconnect();
    static std::optional<SavedInvite> savedInvite(KeyValueStore& store);
    static void saveInvite(const InviteState& state, const std::string& account, KeyValueStore& store);
    // A rider's outbox without a model: the stored outbox, else the legacy ledger converted.
    static std::optional<Outbox> outbox(KeyValueStore& store);

    // Upload of one ride.
    static Uuid clientID(const std::string& rideID);
    static std::string uploadFilename(const Uuid& clientID);
    void check(const VelmoraSession& account, const CancelToken& token = {}) const;
    Entry prepare(const std::string& rideID, const VelmoraSession& account);
    QCoro::Task<> performUpload(std::string rideID, VelmoraSession account, CancelToken token);
    QCoro::Task<VelmoraActivityStatus> remoteStatus(std::string rideID, VelmoraSession account, CancelToken token);
    void mark(const std::string& rideID, Phase phase);

    // The outbox schedule.
    void enqueue(const std::string& rideID, const std::optional<std::string>& course) override;
    QCoro::Task<> upload(std::string rideID);
    QCoro::Task<std::optional<std::string>> syncNow(std::string rideID, int polls, VelmoraSession account);
    QCoro::Task<std::optional<std::string>> followProcessing(std::string rideID, int polls, VelmoraSession account);
    std::optional<std::string> syncedActivityID(const std::string& rideID) const;
    bool isParked(const std::string& rideID) const;
    QCoro::Task<> retryPending() override;
    QCoro::Task<> retryAfterIntervention();
    // Seconds before the retry after `attempts` recorded failures: min(5·2^attempts, 300).
    static double retryDelay(std::int64_t attempts);

    // Strava through the backend.
    QCoro::Task<> sendToStrava(std::string rideID);
    QCoro::Task<> refreshStravaExport(std::string rideID);
    std::optional<Date> stravaUploadedAt(const std::string& rideID) const;
    void recordStravaExport(const VelmoraStravaExport& state, const std::string& rideID);
    virtual QCoro::Task<> refreshConnections(std::shared_ptr<VelmoraClient> client);
    // The earlier-rides offer: fetched once per signed-in account (no request while an invite is
    // pending or this account's state is already known; failures are dropped and tried on the
    // next check).
    virtual QCoro::Task<> checkStravaEarlierRides(std::shared_ptr<VelmoraClient> client);
    // Fetches the state now (a 404 clears it); throws the backend's failure or the account
    // change, and then keeps the offer as it was. None and no request without a session.
    QCoro::Task<std::optional<StravaEarlierRides>> refreshStravaEarlierRides(std::shared_ptr<VelmoraClient> client);
    // Forgets the fetched state and the answer; the checked account stays.
    void clearStravaEarlierRides();
    // The rider has been asked in this run (the question's sheet went away): the offer is not
    // made again until it is cleared. Nothing is sent.
    void markStravaEarlierRidesAnswered();
    // Sends the rider's answer, one at a time (a second while one is on its way returns at once).
    // The rider counts as answered whatever happens; an upload's failure reaches the caller while
    // the same account is signed in, a decline's never does.
    QCoro::Task<> answerStravaEarlierRides(bool upload, std::optional<std::vector<std::string>> activityIds,
                                           std::shared_ptr<VelmoraClient> client);
    // One description decision: the account's default for later exports, then the ride's own
    // export when it already has a backend activity. Runs at once in a task of its own, which
    // logs its failures (no error or identifier in the line) and never fails.
    TaskHandle<> commitStravaDescription(bool enabled, std::string rideID, std::shared_ptr<VelmoraClient> client);

    QString accountEmail() const { return current ? QString::fromStdString(current->email) : QString(); }
    QString lastErrorText() const { return failure ? QString::fromStdString(*failure) : QString(); }
    QString signInLinkEmailText() const { return linkEmail ? QString::fromStdString(*linkEmail) : QString(); }
    QString reviewSignInEmailText() const { return reviewEmail ? QString::fromStdString(*reviewEmail) : QString(); }
    QUrl phoneSignInAddress() const { return phoneURL.value_or(QUrl()); }
    QString phoneSignInErrorText() const { return phoneError ? QString::fromStdString(*phoneError) : QString(); }
    QString accessErrorText() const { return accessFailure ? QString::fromStdString(*accessFailure) : QString(); }

    Scheduler& scheduler() const { return *clockAndTimers; }

signals:
    void outboxChanged();
    void storageErrorChanged();
    void authenticationRequiredChanged();
    void uploadingChanged();
    void sessionChanged();
    void isConnectingChanged();
    void isFinishingSignInChanged();
    void lastErrorChanged();
    void signInLinkEmailChanged();
    void reviewSignInEmailChanged();
    void phoneSignInURLChanged();
    void phoneSignInErrorChanged();
    void isRetryingChanged();
    void inviteStateChanged();
    void accessActionChanged();
    void accessErrorChanged();
    void stravaExportsChanged();
    void sendingToStravaChanged();
    void stravaEarlierRidesChanged();

protected:
    void setSession(std::optional<VelmoraSession> session);
    void setOutbox(Outbox outbox);
    void setStorageError(std::optional<std::string> text);
    void setAuthenticationRequired(bool value);
    void setUploading(std::set<std::string> rides);
    void setConnecting(bool value);
    void setFinishing(bool value);
    void setLastError(std::optional<std::string> text);
    void setSignInLinkEmail(std::optional<std::string> text);
    void setReviewSignInEmail(std::optional<std::string> text);
    void setPhoneSignInURL(std::optional<QUrl> url);
    void setPhoneSignInError(std::optional<std::string> text);
    void setSignInLink(std::optional<PendingSignInLink> link);
    void setRetrying(bool value);
    void setInviteState(std::optional<InviteState> state);
    void setAccessAction(std::optional<AccessAction> value);
    void setAccessError(std::optional<std::string> text);
    void setStravaExports(std::map<std::string, VelmoraStravaExport> states);
    void setSending(std::set<std::string> rides);
    void setStravaEarlierRides(StravaEarlierRidesOffer offer);

private:
    // The copy is written first; the model takes it only when the write succeeded.
    void save(Outbox outbox);
    // An outbox that cannot be read: pauses sync for this run, sets the record aside and starts a
    // fresh one that holds every ride saved so far.
    void setAsideOutbox(const std::exception& error);
    void recordFailure(const std::string& rideID, const VelmoraSession& account, std::exception_ptr error);
    bool sameSession(const VelmoraSession& account) const { return current && *current == account; }
    QCoro::Task<> accessCheck(VelmoraSession checked);
    void cancelLinkPoll();
    Date now() const;

    std::shared_ptr<SecureStringStore> secure;
    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<VelmoraServing> service;
    std::shared_ptr<Scheduler> clockAndTimers;

    Outbox box;
    std::optional<std::string> storageFailure;
    bool authRequired = false;
    std::set<std::string> uploadingRides;
    std::map<std::string, TaskHandle<>> requests;
    std::optional<VelmoraSession> current;
    bool connecting = false;
    bool finishing = false;
    std::optional<std::string> failure;
    std::optional<std::string> linkEmail;
    std::optional<std::string> reviewEmail;
    std::optional<QUrl> phoneURL;
    std::optional<std::string> phoneError;
    std::optional<TaskHandle<>> signInLinkPolling;
    std::optional<PendingSignInLink> link;
    bool retrying = false;
    std::optional<InviteState> invite;
    std::optional<AccessAction> action;
    std::optional<std::string> accessFailure;
    std::map<std::string, VelmoraStravaExport> exports;
    std::set<std::string> sending;
    std::unique_ptr<IntegrationConnections> integrationConnections;
    StravaEarlierRidesOffer earlierRides;
    // Ends the link poll and the upload tasks when the model goes.
    CancelSource lifetime;
};

} // namespace tarvik
