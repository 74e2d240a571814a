#pragma once

#include "diagnostics/InstallIdentity.h"
#include "foundation/qt/TaskHandle.h"
#include "library/RemoteLibraryWriting.h"
#include "library/RemoteWorkoutLikeState.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

// The shared-library workouts this installation has liked (the pages call them saved), keyed by
// the workout's remote id. A toggle shows its result at once, is ignored while pending, and is
// confirmed or rolled back by the service. Nothing is kept on disk. Main thread; hold it in a
// shared_ptr, a load or a toggle keeps it alive until it has finished.
class WorkoutLikes final : public QObject, public std::enable_shared_from_this<WorkoutLikes> {
    Q_OBJECT
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)

public:
    static constexpr const char* unavailableText = "Likes aren\u2019t available on this library server yet.";
    static constexpr const char* loadFailedText = "Could not load your likes. Try again.";
    static constexpr const char* toggleFailedText = "Your like could not be updated. Try again.";

    WorkoutLikes(std::shared_ptr<RemoteLibraryWriting> remote, InstallIdentity identity)
        : remote(std::move(remote)), identity(std::move(identity))
    {
    }

    const std::set<std::string>& likedIDs() const { return liked; }
    const std::map<std::string, RemoteWorkoutLikeState>& states() const { return known; }
    const std::set<std::string>& pending() const { return inFlight; }
    const std::map<std::string, std::string>& errors() const { return failures; }
    bool isLoaded() const { return loaded; }
    bool isLoading() const { return loading; }
    const std::optional<std::string>& loadError() const { return loadFailure; }

    // Fetches the liked set once; concurrent callers share the fetch, a failed one is tried again
    // by the next call.
    QCoro::Task<> load();
    // The like to show for a workout with `count` likes in its catalogue record.
    RemoteWorkoutLikeState state(const std::string& remoteID, std::int64_t count) const;
    // Likes or unlikes; nothing before the first load or while this workout's toggle is pending.
    QCoro::Task<> toggle(std::string remoteID, std::int64_t count);

signals:
    void changed();

private:
    QCoro::Task<> fetch();

    std::shared_ptr<RemoteLibraryWriting> remote;
    InstallIdentity identity;
    std::set<std::string> liked;
    std::optional<TaskHandle<>> loadTask;
    std::map<std::string, RemoteWorkoutLikeState> known;
    std::set<std::string> inFlight;
    std::map<std::string, std::string> failures;
    bool loaded = false;
    bool loading = false;
    std::optional<std::string> loadFailure;
};

} // namespace tarvik
