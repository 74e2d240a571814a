/*
 * Keeps the account session, its invite state and their stored copies in step through sign-in,
 * validation, access requests and sign-out. A validated session enters through acceptSession,
 * which also releases outbox entries that waited for a sign-in, and leaves through disconnect,
 * which also cancels running uploads. Refusals from the service are sorted by syncError into a
 * missing invite, an expired sign-in or another failure. After an await the coroutines check that
 * the object still exists and that the same session is current before they change session state.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "diagnostics/SupportLog.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"

#include <QLoggingCategory>
#include <QPointer>

namespace tarvik {

Q_DECLARE_LOGGING_CATEGORY(velmoraStats)

namespace {

std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& described) {
        return described.description();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error.";
    }
}

// Gives the caller a copy to inspect outside the handler. The pointer must not be null, so callers
// test for a failure first.
std::optional<VelmoraSyncError> syncError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VelmoraSyncError& sync) {
        return sync;
    } catch (...) {
        // fallback: any other failure is not a refusal; the caller reads it itself.
        return std::nullopt;
    }
}

// A standard exception from the store is logged and goes no further, so disconnect can still go on
// to cancel the uploads.
void removeInvite(KeyValueStore& store)
{
    try {
        store.remove(VelmoraRideSync::inviteKey);
    } catch (const std::exception& error) {
        const auto* described = dynamic_cast<const Error*>(&error);
        SupportLog::shared().note(SupportLog::Area::app,
                                  std::string("invite state: remove failed: ") + (described ? described->description() : error.what()));
    }
}

} // namespace

// The session is saved to secure storage first; if that throws, no other state has changed. A
// state argument means the account is signed in but still waiting for access, while nullopt clears
// a stored invite.
void VelmoraRideSync::acceptSession(const VelmoraSession& session, std::optional<InviteState> state)
{
    session.save(*secure);
    try {
        if (store->read(signedOutKey))
            store->remove(signedOutKey);
    } catch (const std::exception&) {
        FailureNote::caught("clear an earlier sign-out");
    }
    setReviewSignInEmail(std::nullopt);
    // Data tied to the previous user must not show under a new one; renewing the session of the
    // same user keeps it.
    if (!current || current->userID != session.userID) {
        setStravaExports({});
        integrationConnections->setSnapshot(std::nullopt);
        setStravaEarlierRides({});
    }
    setInviteState(state);
    if (state) {
        saveInvite(*state, session.userID, *store);
    } else {
        try {
            store->remove(inviteKey);
        } catch (const std::exception&) {
            FailureNote::caught("remove invite");
        }
        setAccessError(std::nullopt);
    }
    setSession(session);
    bool waiting = false;
    for (const auto& [ride, e] : ownedPending())
        waiting = waiting || e.needsAuthentication.value_or(false);
    // Only entries stopped by an expired sign-in are released. Those flagged for another reason
    // keep their flag and error.
    if (waiting) {
        if (storageFailure)
            throw VelmoraSyncError::message(*storageFailure);
        Outbox copy = box;
        for (auto& [ride, e] : copy.pending) {
            if (!e.needsAuthentication.value_or(false))
                continue;
            e.needsAuthentication = false;
            e.requiresAttention = false;
            e.retryAfter.reset();
            e.error.reset();
        }
        // Written before setOutbox, so a failed write leaves the outbox in memory as it was.
        writeJSON(*store, outboxKey, copy);
        setOutbox(std::move(copy));
    }
    setAuthenticationRequired(false);
    // Rebuilds the visible error from the first owned entry that still needs attention; with no
    // such entry the old error is cleared.
    std::optional<std::string> shown;
    for (const auto& [ride, e] : ownedPending()) {
        if (e.requiresAttention.value_or(false)) {
            shown = e.error;
            break;
        }
    }
    setLastError(shown);
}

QCoro::Task<> VelmoraRideSync::finishSignIn()
{
    if (!afterSignIn)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    // The callable is copied so that it outlives a change of the member, or the end of this
    // object, while its work is suspended.
    auto work = afterSignIn;
    setFinishing(true);
    auto running = work();
    co_await running;
    if (self)
        self->setFinishing(false);
}

QCoro::Task<> VelmoraRideSync::refreshSession()
{
    if (!current)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession remembered = *current;
    auto service = this->service;
    std::exception_ptr failed;
    try {
        auto call = service->validateSession(remembered);
        const VelmoraSession validated = co_await call;
        if (!self || !self->sameSession(remembered))
            co_return;
        // An answer for a different user is thrown as unauthorized, so it takes the same path
        // below as an expired sign-in and is not accepted.
        if (validated.userID != remembered.userID)
            throw VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
        self->acceptSession(validated, std::nullopt);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!failed || !self)
        co_return;
    const auto error = syncError(failed);
    if (error && error->is(VelmoraSyncError::Kind::inviteRequired)) {
        if (self->sameSession(remembered))
            self->setInvite(InviteState {error->text().empty() ? remembered.email : error->text(), error->waitlisted()});
    } else if (error && error->is(VelmoraSyncError::Kind::unauthorized)) {
        if (self->sameSession(remembered)) {
            self->setAuthenticationRequired(true);
            self->setLastError("Your sign-in expired. Sign in again to sync your saved rides to your account.");
        }
    } else {
        // Failures such as a lost connection leave the session in place, so being offline does not
        // sign the user out.
        qCInfo(velmoraStats, "Session validation deferred; local rides remain available");
    }
}

// Passing nullopt clears the access error even when the invite itself is unchanged. An equal state
// skips the store write. Saving needs a user ID, so without a session the stored invite is removed
// instead.
void VelmoraRideSync::setInvite(std::optional<InviteState> state)
{
    if (!state)
        setAccessError(std::nullopt);
    if (invite == state)
        return;
    setInviteState(state);
    if (state && current)
        saveInvite(*state, current->userID, *store);
    else
        removeInvite(*store);
}

// Handles a refusal that carries a session: the account is signed in with its invite pending.
// False leaves the error to the caller. True means the refusal was taken up, even if acceptSession
// threw, in which case the reason is in the last error.
bool VelmoraRideSync::acceptInvited(std::exception_ptr error)
{
    const auto refused = syncError(error);
    if (!refused || !refused->is(VelmoraSyncError::Kind::inviteRequired) || !refused->session())
        return false;
    const VelmoraSession granted = *refused->session();
    try {
        acceptSession(granted, InviteState {refused->text().empty() ? granted.email : refused->text(), refused->waitlisted()});
    } catch (...) {
        setLastError(describe(std::current_exception()));
    }
    return true;
}

// Validates like refreshSession, but shows failures other than a missing invite as the access
// error, an expired sign-in included, without setting authRequired.
QCoro::Task<> VelmoraRideSync::accessCheck(VelmoraSession checked)
{
    const QPointer<VelmoraRideSync> self(this);
    auto service = this->service;
    std::exception_ptr failed;
    try {
        auto call = service->validateSession(checked);
        const VelmoraSession validated = co_await call;
        if (!self || !self->sameSession(checked))
            co_return;
        if (validated.userID != checked.userID)
            throw VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
        self->acceptSession(validated, std::nullopt);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!failed || !self || !self->sameSession(checked))
        co_return;
    const auto error = syncError(failed);
    if (error && error->is(VelmoraSyncError::Kind::inviteRequired))
        self->setInvite(InviteState {error->text().empty() ? checked.email : error->text(), error->waitlisted()});
    else
        self->setAccessError(describe(failed));
}

QCoro::Task<> VelmoraRideSync::requestAccess()
{
    if (!current || !invite || action)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    setAccessAction(AccessAction::joining);
    setAccessError(std::nullopt);
    const VelmoraSession account = *current;
    // Copied before the await, since the invite can be cleared while the request is running.
    const std::string email = invite->email;
    auto service = this->service;
    std::exception_ptr failed;
    std::optional<VelmoraAccessRequest> answer;
    try {
        auto call = service->requestAccess(account);
        answer = co_await call;
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (self->sameSession(account)) {
        if (answer) {
            // An approval is confirmed by validating the session again; acceptSession then clears
            // the invite. Another status leaves the account waiting, marked as waitlisted.
            if (answer->status == "approved") {
                auto checking = self->accessCheck(account);
                co_await checking;
                if (!self)
                    co_return;
            } else {
                self->setInvite(InviteState {answer->email.value_or(email), true});
            }
        } else {
            // Without an answer the catch above must have run, so failed is not null here.
            const auto error = syncError(failed);
            if (error && error->is(VelmoraSyncError::Kind::inviteRequired))
                self->setInvite(InviteState {error->text().empty() ? email : error->text(), error->waitlisted()});
            else
                self->setAccessError(describe(failed));
        }
    }
    self->setAccessAction(std::nullopt);
}

QCoro::Task<> VelmoraRideSync::checkAccess()
{
    if (!current || action)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    setAccessAction(AccessAction::checking);
    setAccessError(std::nullopt);
    auto checking = accessCheck(*current);
    co_await checking;
    if (self)
        self->setAccessAction(std::nullopt);
}

// The service is told first. An unauthorized reply counts as already signed out and local removal
// goes ahead; another failure is rethrown with the local session kept. The session test protects
// an account that signed in during the call.
QCoro::Task<> VelmoraRideSync::signOut()
{
    if (!current)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto service = this->service;
    try {
        auto call = service->signOut(account);
        co_await call;
    } catch (const VelmoraSyncError& error) {
        if (!error.is(VelmoraSyncError::Kind::unauthorized))
            throw;
    }
    if (self && self->sameSession(account))
        self->disconnect();
}

QCoro::Task<> VelmoraRideSync::signOutWaitingAccount()
{
    if (!current || action)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    setAccessAction(AccessAction::signingOut);
    setAccessError(std::nullopt);
    bool failed = false;
    try {
        auto leaving = signOut();
        co_await leaving;
    } catch (...) {
        FailureNote::caught("sign out");
        failed = true;
    }
    if (!self)
        co_return;
    // Set after signOut has finished, because a successful disconnect clears the access error
    // itself.
    if (failed)
        self->setAccessError("Could not revoke this session. Check your connection and try signing out again.");
    self->setAccessAction(std::nullopt);
}

// Only sends the request: the local session stays, and failures go to the caller.
QCoro::Task<> VelmoraRideSync::requestAccountDeletion()
{
    if (!current)
        throw VelmoraSyncError::disconnected();
    auto service = this->service;
    auto call = service->requestAccountDeletion(*current);
    co_await call;
}

void VelmoraRideSync::disconnect()
{
    // Signed out whatever the keyring does: the mark keeps the session out of the next launch
    // until the keyring confirms its removal (a removal past its deadline still lands later).
    const std::optional<std::string> leaving = current ? std::optional(current->userID) : std::nullopt;
    bool marked = false;
    if (leaving) {
        try {
            // The mark is written before the removal and cleared only after the removal returns.
            // If the removal throws, the mark stays; if the mark cannot be written, the removal is
            // still tried.
            store->write(signedOutKey, *leaving);
            marked = true;
        } catch (const std::exception&) {
            FailureNote::caught("mark sign-out");
        }
    }
    try {
        secure->remove(VelmoraSession::key);
        if (marked)
            store->remove(signedOutKey);
    } catch (const std::exception&) {
        FailureNote::caught("remove session");
    }
    setSession(std::nullopt);
    setStravaExports({});
    integrationConnections->setSnapshot(std::nullopt);
    setStravaEarlierRides({});
    setAuthenticationRequired(false);
    setLastError(std::nullopt);
    setReviewSignInEmail(std::nullopt);
    setInviteState(std::nullopt);
    setAccessError(std::nullopt);
    removeInvite(*store);
    // The session is already cleared at this point, so a late failure does not pass the session
    // test in recordFailure. Map entries are left for upload to erase once its task ends.
    for (auto& [ride, task] : requests)
        task.cancel();
}

} // namespace tarvik
