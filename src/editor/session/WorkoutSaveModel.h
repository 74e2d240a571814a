#pragma once

#include "diagnostics/InstallIdentity.h"
#include "foundation/Clock.h"
#include "library/RemoteLibraryWriting.h"
#include "library/UserWorkoutsRepository.h"
#include "training/CatalogWorkout.h"
#include "training/Workout.h"
#include "training/WorkoutVisibility.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// Saves what the editor built: first to the shared library when there is a writer (publish once,
// update afterwards), then to the rider's own workouts on this computer. It keeps the ids both
// writes returned and what it last wrote to the library, so a retry after a failed local write
// does not write to the library twice. Main thread; one per editor session.
class WorkoutSaveModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)

public:
    WorkoutSaveModel(std::shared_ptr<UserWorkoutsRepository> repository, std::shared_ptr<RemoteLibraryWriting> remote,
                     std::optional<InstallIdentity> identity, const std::optional<CatalogWorkout>& editing,
                     std::shared_ptr<const Clock> clock, QObject* parent = nullptr);

    // True when the workout is now in the local store (and, with a writer, in the library).
    // Never throws: failures end in `error`.
    QCoro::Task<bool> save(Workout workout, WorkoutVisibility visibility);

    bool isSaving() const { return saving; }
    const std::optional<std::string>& error() const { return lastError; }
    QString errorText() const { return lastError ? QString::fromStdString(*lastError) : QString(); }
    const std::optional<std::string>& localID() const { return local; }
    const std::optional<std::string>& remoteID() const { return remote; }
    bool hasWriter() const { return writer != nullptr; }

signals:
    void isSavingChanged();
    void errorChanged();
    void idsChanged();

private:
    void setSaving(bool value);
    void setError(std::optional<std::string> value);
    bool fail(std::string text);

    std::shared_ptr<UserWorkoutsRepository> repository;
    std::shared_ptr<RemoteLibraryWriting> writer;
    std::optional<InstallIdentity> identity;
    std::shared_ptr<const Clock> clock;
    std::optional<std::string> local;
    std::optional<std::string> remote;
    std::optional<Workout> synchronizedWorkout;
    std::optional<WorkoutVisibility> synchronizedVisibility;
    bool saving = false;
    std::optional<std::string> lastError;
};

} // namespace tarvik
