#pragma once

#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "foundation/SecureStringStore.h"
#include "stubs/VelmoraServing.h"
#include "stubs/VelmoraSession.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The account service of one rider: its signed-in session, invite state and upload outbox. Only
// what the rider accounts use exists so far; sign-in flows and uploads come with the ride sync,
// which also takes the rider's ride history.
class VelmoraRideSync : public QObject {
    Q_OBJECT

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

    const std::optional<VelmoraSession>& session() const { return current; }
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
    std::shared_ptr<VelmoraServing> service;
    std::optional<VelmoraSession> current;
    std::optional<InviteState> invite;
};

} // namespace tarvik
