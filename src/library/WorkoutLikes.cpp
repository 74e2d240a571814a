/*
 * Keeps like state in two layers: the id set fetched from the service and, above it, the results
 * of toggles, which state() prefers. load() funnels its callers into one shared task around
 * fetch(), and toggle() does nothing until a fetch has succeeded. Both fetch() and toggle() change
 * their fields and emit changed() before awaiting the service and again afterwards, so a listener
 * sees the pending and then the settled state.
 */
#include "library/WorkoutLikes.h"

#include "library/RemoteLibraryError.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"

#include <algorithm>

namespace tarvik {

QCoro::Task<> WorkoutLikes::load()
{
    const auto self = shared_from_this();
    if (self->loaded)
        co_return;
    if (!self->loadTask)
        self->loadTask = TaskHandle<>::start([self]() -> QCoro::Task<> {
            auto fetching = self->fetch();
            co_await fetching;
        });
    // A copy of the handle, because the first waiter to resume resets the member while others may
    // still need the task.
    const TaskHandle<> running = *self->loadTask;
    auto finished = running.finished();
    co_await finished;
    // Clearing the finished task lets the next call retry after a failure. The isFinished() check
    // spares a newer task that another caller may have started before this waiter resumed.
    if (self->loadTask && self->loadTask->isFinished())
        self->loadTask.reset();
}

QCoro::Task<> WorkoutLikes::fetch()
{
    const auto self = shared_from_this();
    self->loading = true;
    self->loadFailure.reset();
    emit self->changed();
    std::optional<std::string> failure;
    try {
        const std::string owner = self->identity.identifier();
        auto call = self->remote->likedWorkoutIDs(owner);
        self->liked = co_await call;
        self->loaded = true;
    } catch (const RemoteLibraryWriteError& error) {
        // Only a failed request with status 404 gets the "not available" text; a 500, for example,
        // gives the general load failure.
        const bool unavailable = error.kind() == RemoteLibraryWriteError::Kind::requestFailed && error.status() == 404;
        failure = localizedText(unavailable ? unavailableText : loadFailedText);
    } catch (const std::exception&) {
        FailureNote::caught("load workout likes");
        failure = localizedText(loadFailedText);
    }
    self->loadFailure = failure;
    self->loading = false;
    emit self->changed();
}

RemoteWorkoutLikeState WorkoutLikes::state(const std::string& remoteID, std::int64_t count) const
{
    // Once a workout has been toggled, its entry here wins and the caller's `count` is ignored.
    if (const auto it = known.find(remoteID); it != known.end())
        return it->second;
    return {std::max<std::int64_t>(count, 0), liked.contains(remoteID)};
}

QCoro::Task<> WorkoutLikes::toggle(std::string remoteID, std::int64_t count)
{
    const auto self = shared_from_this();
    if (!self->loaded || self->inFlight.contains(remoteID))
        co_return;
    const RemoteWorkoutLikeState before = self->state(remoteID, count);
    const bool wanted = !before.liked;
    // From 4 likes and not liked this shows 5 and liked; taking a like back at a count of 0 stays
    // at 0.
    self->known[remoteID] = {std::max<std::int64_t>(before.count + (before.liked ? -1 : 1), 0), wanted};
    self->inFlight.insert(remoteID);
    self->failures.erase(remoteID);
    emit self->changed();

    std::optional<RemoteWorkoutLikeState> answer;
    try {
        const std::string owner = self->identity.identifier();
        auto call = self->remote->setLike(remoteID, wanted, owner);
        answer = co_await call;
    } catch (const std::exception&) {
        FailureNote::caught("set workout like");
    }
    // The service's count replaces the guess made above. `liked` changes only on an answer, so a
    // rollback has just the `known` entry to restore.
    if (answer) {
        self->known[remoteID] = *answer;
        if (answer->liked)
            self->liked.insert(remoteID);
        else
            self->liked.erase(remoteID);
    } else {
        self->known[remoteID] = before;
        self->failures[remoteID] = localizedText(toggleFailedText);
    }
    self->inFlight.erase(remoteID);
    emit self->changed();
}

} // namespace tarvik
