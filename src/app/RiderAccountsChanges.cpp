/*
 * Changes who the local riders are: signs a rider in through a temporary account sync, adopts the
 * resulting session as a registry row, follows session changes of the open model, and removes
 * riders with their data. Registry edits are made on a copy of `riders`, handed to setRegistry and
 * then written with persist, so observers see one finished change. Sign-ins from the add-rider
 * cover and from the open model both end in adopt, which stores the session before it touches the
 * registry. A rider's data is reached through `space`, where a null profile means the shared
 * space.
 */
#include "app/RiderAccounts.h"

#include "app/RiderAccountsLog.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/FailureNote.h"
#include "ride/controller/ActiveRideController.h"

#include <QString>

#include <algorithm>

namespace tarvik {

namespace {

// The trim covers a missing half: "Ana" and "" give "Ana", and two empty names give "", which
// noteName takes as no name.
std::string trimmedName(const std::string& first, const std::string& last)
{
    return QString::fromStdString(first + " " + last).trimmed().toStdString();
}

} // namespace

std::shared_ptr<VelmoraRideSync> RiderAccounts::makeAddRiderSync(std::shared_ptr<VelmoraServing> service,
                                                                 std::shared_ptr<Scheduler> scheduler)
{
    // Wholly in memory: a rider being added signs in without touching any stored session.
    auto secure = std::make_shared<InMemorySecureStringStore>(std::make_shared<InMemoryKeyValueStore>());
    return std::make_shared<VelmoraRideSync>(std::move(secure), std::make_shared<InMemoryKeyValueStore>(), nullptr,
                                             std::move(service), std::move(scheduler));
}

// Shared by the three ways into the add-rider cover. Each entry gets a new sync, so a sign-in left
// from an earlier attempt is not picked up again. The sync is announced before the gate changes,
// so the cover appears with the new object already in place.
void RiderAccounts::addRiderBody()
{
    if (!canSwitch())
        return;
    setError(std::nullopt);
    pinReset.reset();
    addSync = makeAddRiderSync(service, scheduler);
    emit addRiderSyncChanged();
    setGate(Gate::addRider);
}

void RiderAccounts::requestAddRider()
{
    whenSwitchAllowed([this] { addRiderBody(); });
}

// Skips the question that requestAddRider puts through whenSwitchAllowed; the canSwitch check in
// addRiderBody still applies.
void RiderAccounts::addRider()
{
    addRiderBody();
}

// The id is set after addRiderBody because that call clears `pinReset`. The PIN itself stays until
// adopt sees a sign-in of this same rider.
void RiderAccounts::forgotPIN(const std::string& id)
{
    addRiderBody();
    pinReset = id;
}

void RiderAccounts::addRiderSignedIn()
{
    const auto session = addSync->session();
    if (!session)
        return;
    const auto invite = addSync->inviteState();
    adopt(*session, false, invite);
}

// Four cases: no active rider yet (adopt in place), signed out, signed in as somebody else, and
// the same account again, which just refreshes the row. The session is copied first, since adopt
// can go on to open another model while still reading it.
void RiderAccounts::sessionChanged()
{
    if (!openModel)
        return;
    const auto session = openModel->velmoraSync().session();
    const auto activeID = riders.activeID;
    if (!activeID) {
        if (session)
            adopt(*session, true, std::nullopt);
        return;
    }
    if (!session) {
        RiderRegistry changed = riders;
        if (auto* row = changed.rider(*activeID))
            row->signedIn = false;
        setRegistry(std::move(changed));
        persist();
        // After a sign-out the row stays, marked signed out. With two or more riders and no ride
        // in progress the picker comes up; a single rider has nobody to switch to and stays in the
        // app.
        if (riders.riders.size() >= 2 && openModel->activeRide().status() == ActiveRideController::Status::idle)
            setGate(Gate::picker);
        return;
    }
    if (session->userID != *activeID) {
        RiderRegistry changed = riders;
        if (auto* row = changed.rider(*activeID)) {
            try {
                space(row).secure->remove(VelmoraSession::key);
            } catch (...) {
                FailureNote::caught("remove the earlier rider's session");
                // The old rider's stale session only costs a sign-in later.
            }
            row->signedIn = false;
        }
        setRegistry(std::move(changed));
        adopt(*session, false, openModel->velmoraSync().inviteState());
        return;
    }
    RiderRegistry changed = riders;
    if (auto* row = changed.rider(*activeID)) {
        row->signedIn = true;
        row->email = session->email;
    }
    setRegistry(std::move(changed));
    persist();
}

// Makes the session's user a rider, or refreshes the row if there is one, then opens it. `inPlace`
// means the session came from a model that was open with no active rider, so its session sits in
// the shared space.
void RiderAccounts::adopt(const VelmoraSession& session, bool inPlace,
                          const std::optional<VelmoraRideSync::InviteState>& invite)
{
    const std::string& userID = session.userID;
    RiderRegistry changed = riders;
    if (!changed.rider(userID)) {
        RiderProfile row;
        row.id = userID;
        row.email = session.email;
        row.lastActive = now();
        row.signedIn = true;
        // Just one rider may own the shared storage, so a new row can claim it only while no other
        // row does. If the check fails, the rider gets a separate space.
        if (!changed.legacyOwner()) {
            try {
                row.usesLegacyStorage = mayClaim(space(nullptr), userID);
            } catch (...) {
                FailureNote::caught("check legacy storage claim");
                row.usesLegacyStorage = false;
            }
        }
        changed.riders.push_back(std::move(row));
    }
    // Looked up after the push_back above, which may move the rows and would leave an earlier
    // pointer dangling.
    auto* row = changed.rider(userID);
    row->email = session.email;
    row->signedIn = true;
    // Signing in proves the account only for its own rider: after a forgotten PIN of rider A, a
    // sign-in as B leaves A's PIN and lockout alone, and the pending reset is dropped below.
    const bool resetsPIN = pinReset == userID;
    if (resetsPIN)
        row->pin.reset();
    // A copy, because `changed` is moved into the registry before the rider is opened.
    const RiderProfile adopted = *row;

    // Until the session is in the rider's space nothing of the adoption is kept: the rider was
    // told it failed, so the rows, the PIN and the pending reset stay as they are.
    std::optional<RiderSpace> riderSpace;
    try {
        riderSpace = space(&adopted);
        session.save(*riderSpace->secure);
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not store a rider session: %s", describeError(error).c_str());
        setError(std::string(sessionNotSavedText));
        return;
    }
    setRegistry(std::move(changed));
    if (resetsPIN)
        clearLockout(userID);
    pinReset.reset();

    // A fresh sign-in without an invite clears the one stored in the rider's space, so an old
    // invite does not outlive it.
    if (invite) {
        VelmoraRideSync::saveInvite(*invite, userID, *riderSpace->store);
    } else if (!inPlace) {
        try {
            riderSpace->store->remove(VelmoraRideSync::inviteKey);
        } catch (...) {
            FailureNote::caught("remove invite");
        }
    }

    if (inPlace) {
        if (adopted.usesLegacyStorage) {
            // The open model already works on this rider's data.
            RiderRegistry claimed = riders;
            claimed.activeID = userID;
            setRegistry(std::move(claimed));
            persist();
            setGate(Gate::none);
            return;
        }
        // The session is already saved in the rider's own space, so dropping the shared copy
        // cannot lose it.
        try {
            space(nullptr).secure->remove(VelmoraSession::key);
        } catch (...) {
            FailureNote::caught("remove shared session");
        }
        persist();
        open(adopted, true, true);
        return;
    }
    // Otherwise the adopted rider stays in the registry with its session stored, but is not opened
    // over the current model.
    if (canSwitch() || !openModel) {
        persist();
        open(adopted, true, true);
        return;
    }
    try {
        openModel->velmoraSync().disconnect();
    } catch (...) {
        FailureNote::caught("disconnect account");
    }
    persist();
    setError(std::string(rideBlocksSwitchText));
}

// An empty name never replaces a known one, and an unchanged name returns early, which saves a
// write to the store.
void RiderAccounts::noteName(const RiderDetails& details, const std::string& id)
{
    const std::string name = trimmedName(details.firstName, details.lastName);
    if (name.empty())
        return;
    const auto* row = riders.rider(id);
    if (row && row->name == name)
        return;
    RiderRegistry changed = riders;
    if (auto* target = changed.rider(id))
        target->name = name;
    setRegistry(std::move(changed));
    persist();
}

void RiderAccounts::setTileStats(std::optional<std::vector<RiderTileStat>> stats, const std::string& id)
{
    RiderRegistry changed = riders;
    if (auto* row = changed.rider(id))
        row->tileStats = std::move(stats);
    setRegistry(std::move(changed));
    persist();
}

// `id` is taken by value so that it lives in the coroutine and does not depend on the caller's
// string or on a row that is erased here.
QCoro::Task<> RiderAccounts::remove(std::string id)
{
    const auto* found = riders.rider(id);
    if (!found)
        co_return;
    if (riders.activeID == id && !canSwitch()) {
        setError(std::string(rideBlocksRemovalText));
        co_return;
    }
    // A copy, because `found` points into `riders`, which setRegistry replaces below.
    const RiderProfile row = *found;
    std::optional<RiderSpace> riderSpace;
    std::optional<VelmoraSession> session;
    // The session has to be read before erase() takes it away, as the backend sign-out at the end
    // needs it. If it cannot be read, the removal goes on without that sign-out.
    try {
        riderSpace = space(&row);
        session = VelmoraSession::load(*riderSpace->secure);
    } catch (...) {
        FailureNote::caught("read rider session");
        session.reset();
    }
    // The open model is shut down and released before its data is erased, so it does not work on
    // storage that is going away.
    if (riders.activeID == id) {
        if (openModel)
            openModel->shutdown();
        setModel(nullptr);
        RiderRegistry changed = riders;
        changed.activeID.reset();
        setRegistry(std::move(changed));
    }
    // A failed erase is reported, yet the row is still removed. The space is asked for again if
    // the first attempt threw.
    try {
        if (!riderSpace)
            riderSpace = space(&row);
        riderSpace->erase();
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not erase rider data: %s", describeError(error).c_str());
        setError(std::string(eraseFailedText));
    }
    RiderRegistry changed = riders;
    std::erase_if(changed.riders, [&id](const RiderProfile& rider) { return rider.id == id; });
    setRegistry(std::move(changed));
    clearLockout(id);
    persist();
    if (!riders.riders.empty()) {
        if (!openModel && currentGate != Gate::picker)
            setGate(Gate::picker);
    } else {
        // With the last rider gone the app returns to a model over the shared space, with no
        // active rider and no cover.
        if (openModel)
            openModel->shutdown();
        try {
            setModel(makeModel(space(nullptr)));
        } catch (const std::exception& error) {
            qCCritical(ridersLog, "Could not open the shared rider: %s", describeError(error).c_str());
            setModel(nullptr);
            setError("Could not open this rider: " + describeError(error));
        }
        setGate(Gate::none);
    }
    if (!session)
        co_return;
    // Nothing of the accounts is touched after this point: they may be gone when it returns.
    auto backend = service;
    if (!backend)
        co_return;
    try {
        co_await backend->signOut(*session);
    } catch (...) {
        FailureNote::caught("sign out on the backend");
        // The local removal is done; a session the backend keeps expires there on its own.
    }
}

// The open rider is counted from the live sync, others from their stored outbox. An outbox without
// an account, or with another rider's, counts as 0, and so does one that cannot be read.
int RiderAccounts::pendingUploads(const std::string& id) const
{
    if (riders.activeID == id && openModel)
        return static_cast<int>(openModel->velmoraSync().ownedPending().size());
    const auto* row = riders.rider(id);
    if (!row)
        return 0;
    try {
        const auto outbox = VelmoraRideSync::outbox(*space(row).store);
        if (!outbox || !outbox->account || *outbox->account != id)
            return 0;
        return static_cast<int>(outbox->pending.size());
    } catch (...) {
        FailureNote::caughtOnce("count rider's pending rides");
        return 0;
    }
}

// Answers true while the riders are not known, since a ride could then be waiting in a space that
// cannot be listed. Otherwise it looks in the open model, the shared space and each rider's own
// space; a store that fails to read counts as holding none and the search goes on.
bool RiderAccounts::hasRecoverableRide() const
{
    if (unreadable || isLoading)
        return true;
    if (openModel) {
        try {
            if (openModel->rideSessionStore().load())
                return true;
        } catch (...) {
            FailureNote::caughtOnce("read ride session");
        }
    }
    auto holdsSession = [](const RiderSpace& riderSpace) {
        try {
            return RideSessionStore {riderSpace.store}.load().has_value();
        } catch (...) {
            FailureNote::caughtOnce("read ride session");
            return false;
        }
    };
    try {
        if (holdsSession(space(nullptr)))
            return true;
    } catch (...) {
        FailureNote::caughtOnce("read ride session");
    }
    for (const auto& row : riders.riders) {
        // This rider's data is in the shared space, which was checked above.
        if (row.usesLegacyStorage)
            continue;
        try {
            if (holdsSession(space(&row)))
                return true;
        } catch (...) {
            FailureNote::caughtOnce("read rider's ride session");
        }
    }
    return false;
}

// The account check keeps the details of a different account from being written as the active
// rider's name, as can happen between a new sign-in and its adoption.
void RiderAccounts::noteName(const AppModel& model)
{
    const auto& session = model.velmoraSync().session();
    if (!riders.activeID || !session || session->userID != *riders.activeID)
        return;
    noteName(model.riderDetails(), *riders.activeID);
}

} // namespace tarvik
