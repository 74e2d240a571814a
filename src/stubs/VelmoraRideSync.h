#pragma once

#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "foundation/SecureStringStore.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraServing.h"
#include "account/VelmoraSession.h"

#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The account service of one rider: its signed-in session, invite state and upload outbox. Only
// what the rider accounts use exists so far; sign-in flows and uploads come with the ride sync,
// which also takes the rider's ride history.
class RideHistoryRepository;

class VelmoraRideSync : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)

public:
    static constexpr const char* inviteKey = "velmora_invite_v1";
    static constexpr const char* outboxKey = "velmora_outbox_v1";

    // A signed-in account that waits for access.
    struct InviteState {
        std::string email;
        bool waitlisted = false;
        bool operator==(const InviteState&) const = default;
        Json toJson() const;
        static InviteState fromJson(const Json& j);
    };

    // The upload outbox of one account; only the fields read here.
    struct Outbox {
        std::optional<std::string> account; // the account the outbox belongs to
        std::map<std::string, Json> pending; // ride id to its upload entry
    };

    // Loads the stored session (an unreadable one counts as none), and the stored invite state
    // when it belongs to that session's account.
    VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                    std::shared_ptr<VelmoraServing> service, QObject* parent = nullptr);
    VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                    std::shared_ptr<RideHistoryRepository> history, std::shared_ptr<VelmoraServing> service,
                    QObject* parent = nullptr);

    // What was asked of this stand-in; the ride sync does the work itself.
    struct Calls {
        int refreshConnections = 0;
        int refreshSession = 0;
        int retryPending = 0;
        int stravaChecks = 0;
        std::vector<QUrl> signInLinks;
    };
    const Calls& calls() const { return asked; }
    // Work a test lets a pending-upload retry take (none: it ends at once).
    std::function<QCoro::Task<>()> retryPendingWork;
    // Work a test lets the connection refresh take; it may throw.
    std::function<QCoro::Task<>()> refreshConnectionsWork;

    // Runs after each completed sign-in, on the main thread.
    std::function<QCoro::Task<>()> afterSignIn;

    const std::optional<VelmoraSession>& session() const { return current; }
    bool signedIn() const { return current.has_value(); }
    // The stored session was refused by the backend; uploads wait for a new sign-in.
    bool authenticationRequired() const { return false; }
    const std::optional<InviteState>& inviteState() const { return invite; }
    bool isFinishingSignIn() const { return false; }
    bool waitsForInvite() const { return current.has_value() && invite.has_value(); }
    // The pending entries of the outbox when it belongs to the signed-in account; none otherwise.
    std::map<std::string, Json> ownedPending() const;

    // A completed sign-in: saves the session (a failure passes on and changes nothing), then
    // keeps or removes the invite state and takes the session.
    void acceptSession(const VelmoraSession& session, std::optional<InviteState> invite);
    // Forgets the session locally: removes it from the secure store (throws when that fails,
    // changing nothing), then clears the session and the invite state.
    void disconnect();

    // The integrations snapshot of the signed-in account; nothing without a session. Throws.
    QCoro::Task<> refreshConnections(std::shared_ptr<VelmoraClient> client);
    // Validates the stored session with the backend; never fails.
    QCoro::Task<> refreshSession();
    // Retries every pending upload that is not parked; never fails.
    QCoro::Task<> retryPending();
    // Whether earlier rides can still be offered for Strava; never fails.
    QCoro::Task<> checkStravaEarlierRides(std::shared_ptr<VelmoraClient> client);
    // An e-mail sign-in link ("tarvik://auth..."); anything else is ignored. Never fails.
    QCoro::Task<> openSignInLink(QUrl url);

    // The outbox under "velmora_outbox_v1"; nothing when absent or unreadable.
    static std::optional<Outbox> outbox(KeyValueStore& store);
    // Stores {account, state} under "velmora_invite_v1"; a failure is only noted in the support log.
    static void saveInvite(const InviteState& state, const std::string& account, KeyValueStore& store);
    // The stored invite record's account and state; nothing when absent or unreadable.
    static std::optional<std::pair<std::string, InviteState>> savedInvite(KeyValueStore& store);

signals:
    void sessionChanged();
    void inviteStateChanged();

private:
    void setSession(std::optional<VelmoraSession> session);
    void setInvite(std::optional<InviteState> state);

    std::shared_ptr<SecureStringStore> secure;
    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<VelmoraServing> service;
    Calls asked;
    std::optional<VelmoraSession> current;
    std::optional<InviteState> invite;
};

} // namespace tarvik
