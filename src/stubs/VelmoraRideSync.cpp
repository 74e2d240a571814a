/*
 * Keeps a rider's session and invite state in memory alongside their stored copies. The
 * constructor loads both, and signing in or disconnecting changes the secure store first, then the
 * invite record, then memory. The two private setters are the path for later changes in memory and
 * emit a signal only when the value differs. The asynchronous requests mainly record that they
 * were asked, and two of them can run work supplied from outside.
 */
#include "stubs/VelmoraRideSync.h"

#include "diagnostics/SupportLog.h"
#include "foundation/Error.h"

namespace tarvik {

Json VelmoraRideSync::InviteState::toJson() const
{
    Json j;
    json::put(j, "email", email);
    json::put(j, "waitlisted", waitlisted);
    return j;
}

VelmoraRideSync::InviteState VelmoraRideSync::InviteState::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "email"), json::get<bool>(j, "waitlisted")};
}

VelmoraRideSync::VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                                 std::shared_ptr<VelmoraServing> service, QObject* parent)
    : VelmoraRideSync(std::move(secure), std::move(store), nullptr, std::move(service), parent)
{
}

VelmoraRideSync::VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                                 std::shared_ptr<RideHistoryRepository> history, std::shared_ptr<VelmoraServing> service,
                                 QObject* parent)
    : QObject(parent), secure(std::move(secure)), store(std::move(store)), history(std::move(history)),
      service(std::move(service))
{
    try {
        // The plain names mean the constructor's parameters here, already moved from, so the
        // members must be reached through this.
        current = VelmoraSession::load(*this->secure);
    } catch (...) {
        current.reset();
    }
    if (current) {
        // An invite saved for another account is ignored but stays in the store.
        if (auto saved = savedInvite(*this->store); saved && saved->first == current->userID)
            invite = saved->second;
    }
}

std::map<std::string, Json> VelmoraRideSync::ownedPending() const
{
    if (!current)
        return {};
    auto stored = outbox(*store);
    // An outbox without an account never equals the user ID, so it is refused as well.
    if (!stored || stored->account != current->userID)
        return {};
    return stored->pending;
}

void VelmoraRideSync::acceptSession(const VelmoraSession& session, std::optional<InviteState> state)
{
    session.save(*secure);
    if (state)
        saveInvite(*state, session.userID, *store);
    else {
        // The session is already saved at this point, so failing to drop the old invite must not
        // make the sign-in fail.
        try {
            store->remove(inviteKey);
        } catch (...) {
        }
    }
    // The invite goes first so that whoever handles sessionChanged already sees the invite state
    // that belongs to the new session. Handlers of inviteStateChanged still see the previous
    // session.
    setInvite(std::move(state));
    setSession(session);
}

void VelmoraRideSync::disconnect()
{
    secure->remove(VelmoraSession::key);
    try {
        store->remove(inviteKey);
    } catch (...) {
    }
    setInvite(std::nullopt);
    setSession(std::nullopt);
}

QCoro::Task<> VelmoraRideSync::refreshConnections(std::shared_ptr<VelmoraClient>)
{
    ++asked.refreshConnections;
    if (refreshConnectionsWork) {
        // The copy lives in the coroutine frame, so the callable and its captures outlast a
        // suspension even if the member is reassigned meanwhile.
        auto work = refreshConnectionsWork;
        co_await work();
    }
}

QCoro::Task<> VelmoraRideSync::refreshSession()
{
    ++asked.refreshSession;
    co_return;
}

QCoro::Task<> VelmoraRideSync::retryPending()
{
    ++asked.retryPending;
    if (retryPendingWork) {
        // Copied for the same reason as in refreshConnections.
        auto work = retryPendingWork;
        co_await work();
    }
}

QCoro::Task<> VelmoraRideSync::checkStravaEarlierRides(std::shared_ptr<VelmoraClient>)
{
    ++asked.stravaChecks;
    co_return;
}

QCoro::Task<> VelmoraRideSync::openSignInLink(QUrl url)
{
    if (url.scheme() == QLatin1String("tarvik") && url.host() == QLatin1String("auth"))
        asked.signInLinks.push_back(url);
    co_return;
}

std::optional<VelmoraRideSync::Outbox> VelmoraRideSync::outbox(KeyValueStore& store)
{
    try {
        const auto text = store.read(outboxKey);
        if (!text || text->empty())
            return std::nullopt;
        const Json j = json::decode(*text);
        Outbox result;
        result.account = json::getOptional<std::string>(j, "account");
        const auto pending = j.find("pending");
        // A record without a pending object counts as unreadable, whereas an empty object gives an
        // outbox with no entries.
        if (pending == j.end() || !pending->is_object())
            return std::nullopt;
        for (auto it = pending->begin(); it != pending->end(); ++it)
            result.pending.emplace(it.key(), it.value());
        return result;
    } catch (...) {
        return std::nullopt;
    }
}

void VelmoraRideSync::saveInvite(const InviteState& state, const std::string& account, KeyValueStore& store)
{
    try {
        Json j;
        json::put(j, "account", account);
        json::put(j, "state", state);
        // The account is stored beside the state because the constructor compares it with the
        // session's user before using the invite.
        store.write(inviteKey, json::encode(j));
    } catch (const std::exception& error) {
        const auto* described = dynamic_cast<const Error*>(&error);
        SupportLog::shared().note(SupportLog::Area::app,
                                  "invite state: save failed: " + (described ? described->description() : std::string(error.what())));
    }
}

std::optional<std::pair<std::string, VelmoraRideSync::InviteState>> VelmoraRideSync::savedInvite(KeyValueStore& store)
{
    try {
        const auto text = store.read(inviteKey);
        if (!text)
            return std::nullopt;
        const Json j = json::decode(*text);
        return std::pair {json::get<std::string>(j, "account"), json::get<InviteState>(j, "state")};
    } catch (...) {
        return std::nullopt;
    }
}

void VelmoraRideSync::setSession(std::optional<VelmoraSession> session)
{
    // Accepting a session equal to the current one emits nothing, so listeners cannot count
    // sign-ins by this signal.
    if (current == session)
        return;
    // Assigned before the signal, so a directly connected handler reads the new session.
    current = std::move(session);
    emit sessionChanged();
}

void VelmoraRideSync::setInvite(std::optional<InviteState> state)
{
    if (invite == state)
        return;
    invite = std::move(state);
    emit inviteStateChanged();
}

} // namespace tarvik
