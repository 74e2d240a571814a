/*
 * Carries a ride from the local outbox to the backend in steps that a later attempt can pick up.
 * prepare creates the outbox entry, performUpload reserves a slot, sends metadata and then the FIT
 * file, and mark moves the entry on; once synced it passes from pending to uploaded. A client id
 * that stays the same across attempts and an activity id saved as soon as it is known let a retry
 * continue with the same activity. After a suspension the object pointer is tested before state is
 * touched, and outbox changes are made on a copy that save stores.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "foundation/CancellationError.h"
#include "foundation/FailureNote.h"
#include "ride/analysis/RideHeldTargets.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/recording/FITExportError.h"
#include "ride/recording/FITExporter.h"

#include <QPointer>

#include <openssl/sha.h>

namespace tarvik {

// Rides whose id is not a UUID, such as "ride_42", get one computed from a fixed prefix and the
// id. Changing the name space, the prefix or their order would give known rides new ids, and a
// retry would then ask for a slot under a different one.
Uuid VelmoraRideSync::clientID(const std::string& rideID)
{
    if (const auto parsed = Uuid::parse(rideID))
        return *parsed;
    // A name-based UUID (version 5) in the DNS name space of RFC 4122.
    static const Uuid::Bytes dns {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    std::string input(dns.begin(), dns.end());
    input += clientIDPrefix;
    input += rideID;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    Uuid::Bytes bytes {};
    // SHA-1 yields 20 bytes, of which a UUID takes the first 16.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = digest[i];
    // Puts version and variant in place and keeps the remaining bits: 0xAB in byte 6 becomes 0x5B,
    // 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::string VelmoraRideSync::uploadFilename(const Uuid& id)
{
    return "velmora-" + id.toString() + ".fit";
}

void VelmoraRideSync::check(const VelmoraSession& account, const CancelToken& token) const
{
    // Cancellation is tested first, so work that was stopped ends as cancelled even if the account
    // changed as well.
    if (token.isCancelled() || lifetime.token().isCancelled())
        throw CancellationError();
    if (!sameSession(account))
        throw VelmoraSyncError::accountChanged();
}

VelmoraRideSync::Entry VelmoraRideSync::prepare(const std::string& rideID, const VelmoraSession& account)
{
    if (storageFailure)
        throw VelmoraSyncError::message(*storageFailure);
    if (box.foreign.contains(rideID) || (box.account && *box.account != account.userID))
        throw VelmoraSyncError::accountChanged();
    if (auto existing = entry(rideID))
        return *existing;
    Outbox copy = box;
    Entry fresh;
    copy.pending[rideID] = fresh;
    copy.held.erase(rideID); // the rider sends it: it is theirs from here
    // The first ride prepared claims an outbox without an owner; after that, other accounts are
    // refused above.
    copy.account = account.userID;
    save(std::move(copy));
    return fresh;
}

void VelmoraRideSync::mark(const std::string& rideID, Phase phase)
{
    if (storageFailure)
        throw VelmoraSyncError::message(*storageFailure);
    Outbox copy = box;
    if (const auto it = copy.pending.find(rideID); it != copy.pending.end()) {
        // The id is copied out before erase invalidates the iterator. Without an activity id a
        // synced entry takes the other branch and stays pending, as uploaded needs an id to store.
        if (phase == Phase::synced && it->second.activityID) {
            copy.uploaded[rideID] = *it->second.activityID;
            copy.pending.erase(it);
        } else {
            Entry& e = it->second;
            e.phase = phase;
            e.error.reset();
            e.requiresAttention = false;
            e.retryAfter.reset();
            e.attempts = 0;
        }
    }
    save(std::move(copy));
}

QCoro::Task<VelmoraActivityStatus> VelmoraRideSync::remoteStatus(std::string rideID, VelmoraSession account,
                                                                 CancelToken token)
{
    const auto it = box.pending.find(rideID);
    if (it == box.pending.end() || !it->second.activityID)
        throw VelmoraSyncError::of(VelmoraSyncError::Kind::activityNotFound);
    const std::string known = *it->second.activityID;
    const Uuid id = it->second.clientID.value_or(clientID(rideID));
    const QPointer<VelmoraRideSync> self(this);
    auto service = this->service;
    bool gone = false;
    try {
        auto reading = service->activity(known, account);
        VelmoraActivityStatus status = co_await reading;
        if (!self)
            throw CancellationError();
        self->check(account, token);
        co_return status;
    } catch (const VelmoraSyncError& error) {
        // Other errors go to the caller. The new request comes after the handler because C++ does
        // not allow co_await inside a catch block.
        if (!error.is(VelmoraSyncError::Kind::activityNotFound))
            throw;
        gone = true;
    }
    // The backend no longer knows the activity: ask for the slot again under the same client id.
    if (!self)
        throw CancellationError();
    self->check(account, token);
    auto beginning = service->begin(id, uploadFilename(id), account);
    const VelmoraUploadReceipt receipt = co_await beginning;
    if (!self)
        throw CancellationError();
    if (self->storageFailure)
        throw VelmoraSyncError::message(*self->storageFailure);
    Outbox copy = self->box;
    if (const auto again = copy.pending.find(rideID); again != copy.pending.end())
        again->second.activityID = receipt.activityId;
    // Saved before the session is checked, so the new activity id is not lost if the check throws.
    self->save(std::move(copy));
    self->check(account, token);
    // With "a1" known, an answer of "a1" again brings no replacement and ends as not found, while
    // "a2" is looked up below.
    if (receipt.status == "deleted" || receipt.activityId == known)
        throw VelmoraSyncError::of(VelmoraSyncError::Kind::activityNotFound);
    auto reading = service->activity(receipt.activityId, account);
    VelmoraActivityStatus status = co_await reading;
    if (!self)
        throw CancellationError();
    self->check(account, token);
    (void)gone;
    co_return status;
}

QCoro::Task<> VelmoraRideSync::performUpload(std::string rideID, VelmoraSession account, CancelToken token)
{
    check(account, token);
    const QPointer<VelmoraRideSync> self(this);
    auto service = this->service;
    auto history = this->history;
    const auto found = box.pending.find(rideID);
    if (found == box.pending.end())
        throw VelmoraSyncError::message("The sync record is missing.");
    // A copy of the entry as it was at the start; later decisions use it while the outbox itself
    // moves on.
    const Entry start = found->second;
    const Uuid id = start.clientID.value_or(clientID(rideID));

    if (start.activityID) {
        auto reading = remoteStatus(rideID, account, token);
        const VelmoraActivityStatus status = co_await reading;
        if (!self)
            throw CancellationError();
        self->check(account, token);
        if (status.status == "ready") {
            self->mark(rideID, Phase::synced);
            co_return;
        }
        // A status of "failed" throws if the entry was already in the processing phase. If the
        // entry was still queued or failed, the code goes on to the upload instead.
        if (status.status == "processing" || start.phase == Phase::processing) {
            if (status.status == "failed")
                throw VelmoraSyncError::message("tarvik could not process this ride. Contact support before retrying the file.");
            self->mark(rideID, Phase::processing);
            co_return;
        }
    }
    if (!history)
        throw VelmoraSyncError::message("Ride storage is unavailable.");
    const auto ride = history->ride(rideID);
    if (!ride) {
        // With an activity id the entry is kept as the link to the backend's activity; without one
        // there is nothing left to send and it is removed quietly.
        if (start.activityID)
            throw VelmoraSyncError::message("This local ride is no longer available. Its sync receipt has been retained.");
        if (self->storageFailure)
            throw VelmoraSyncError::message(*self->storageFailure);
        Outbox copy = self->box;
        copy.pending.erase(rideID);
        self->save(std::move(copy));
        co_return;
    }
    if (ride->records.size() < 2)
        throw VelmoraSyncError::message("This ride is too short to upload. It remains saved on this device.");
    const auto encoded = FITExporter::encode(ride->records, ride->summary.distanceKM);
    if (!encoded)
        throw FITExportError::noSamples();
    const QByteArray file(reinterpret_cast<const char*>(encoded->data()), static_cast<qsizetype>(encoded->size()));

    auto beginning = service->begin(id, uploadFilename(id), account);
    const VelmoraUploadReceipt receipt = co_await beginning;
    if (!self)
        throw CancellationError();
    if (self->storageFailure)
        throw VelmoraSyncError::message(*self->storageFailure);
    {
        // Stored before the later steps can fail: the next attempt then finds the activity id and
        // asks for its status first.
        Outbox copy = self->box;
        if (const auto it = copy.pending.find(rideID); it != copy.pending.end())
            it->second.activityID = receipt.activityId;
        self->save(std::move(copy));
    }
    self->check(account, token);
    if (receipt.status == "deleted")
        throw VelmoraSyncError::message("This activity was deleted in tarvik and will not be recreated.");

    auto reading = service->activity(receipt.activityId, account);
    const VelmoraActivityStatus existing = co_await reading;
    if (!self)
        throw CancellationError();
    self->check(account, token);
    if (existing.status == "ready") {
        self->mark(rideID, Phase::synced);
        co_return;
    }
    if (existing.status == "processing" || receipt.status == "already_processing") {
        self->mark(rideID, Phase::processing);
        co_return;
    }
    // A missing receipt status is accepted like "upload_required".
    if (receipt.status && *receipt.status != "upload_required")
        throw VelmoraSyncError::message("tarvik has an existing activity that is not ready. Retry its status later.");
    // A file of exactly maxBytes still passes.
    if (!receipt.uploadUrl || !receipt.maxBytes || file.size() > *receipt.maxBytes)
        throw VelmoraSyncError::message("tarvik did not provide an upload that can accept this ride file.");

    std::optional<std::string> course;
    if (const auto it = self->box.pending.find(rideID); it != self->box.pending.end())
        course = it->second.course;
    // A course name kept in the entry wins over the catalog's. A route that cannot be loaded
    // leaves the name empty and does not stop the upload.
    if (!course && ride->summary.routeID) {
        try {
            course = RouteCatalog::load(*ride->summary.routeID).name;
        } catch (const std::exception&) {
            FailureNote::caught("read course name for upload");
            course.reset();
        }
    }
    VelmoraRideMetadata metadata;
    metadata.name = ride->summary.name;
    metadata.course = course;
    metadata.courseID = ride->summary.routeID;
    metadata.workoutID = ride->summary.workoutID;
    metadata.ftp = ride->summary.ftp;
    metadata.devices = ride->summary.devices;
    metadata.render = ride->summary.render;
    metadata.targets = RideHeldTargets::held(ride->records);
    metadata.banded = ride->summary.banded;
    // Privacy and metadata are set before the file goes up, so the file does not arrive at an
    // activity still lacking them.
    auto describing = service->makePrivate(receipt.activityId, metadata, account);
    co_await describing;
    if (!self)
        throw CancellationError();
    self->check(account, token);
    auto putting = service->put(file, *receipt.uploadUrl);
    co_await putting;
    if (!self)
        throw CancellationError();
    self->check(account, token);
    auto completing = service->complete(receipt.activityId, account);
    co_await completing;
    if (!self)
        throw CancellationError();
    // Marked before the check: the backend has the file by now, and a cancellation or account
    // change must not make the next run upload it again.
    self->mark(rideID, Phase::processing);
    self->check(account, token);
    auto following = self->remoteStatus(rideID, account, token);
    const VelmoraActivityStatus processed = co_await following;
    if (!self)
        throw CancellationError();
    self->check(account, token);
    // Another status, such as "processing", leaves the entry in the processing phase for a later
    // run to settle.
    if (processed.status == "ready")
        self->mark(rideID, Phase::synced);
    else if (processed.status == "failed")
        throw VelmoraSyncError::message("tarvik could not process this ride. Retry its status later.");
}

} // namespace tarvik
