/*
 * Carries one save through two stores in order, the library and then the local repository, and
 * reports failure as text, not as an exception. The ids and the last library content stay in the
 * model between calls, so a later save can update the library or skip it. Only the library step
 * suspends, and the model may be destroyed meanwhile, so its members are touched again only after
 * a check.
 */
#include "editor/session/WorkoutSaveModel.h"

#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "library/RemoteLibraryError.h"

#include <QPointer>

namespace tarvik {

// An edited workout brings its ids along, so its first save replaces the local entry and updates
// the library; otherwise both ids start empty.
WorkoutSaveModel::WorkoutSaveModel(std::shared_ptr<UserWorkoutsRepository> store, std::shared_ptr<RemoteLibraryWriting> library,
                                   std::optional<InstallIdentity> installIdentity, const std::optional<CatalogWorkout>& editing,
                                   std::shared_ptr<const Clock> time, QObject* parent)
    : QObject(parent), repository(std::move(store)), writer(std::move(library)), identity(std::move(installIdentity)),
      clock(std::move(time))
{
    if (editing) {
        local = editing->id;
        remote = editing->remoteId;
    }
}

void WorkoutSaveModel::setSaving(bool value)
{
    if (saving == value)
        return;
    saving = value;
    emit isSavingChanged();
}

void WorkoutSaveModel::setError(std::optional<std::string> value)
{
    if (lastError == value)
        return;
    lastError = std::move(value);
    emit errorChanged();
}

// The error is set before saving ends, so whoever hears isSavingChanged can already read it.
bool WorkoutSaveModel::fail(std::string text)
{
    setError(std::move(text));
    setSaving(false);
    return false;
}

QCoro::Task<bool> WorkoutSaveModel::save(Workout workout, WorkoutVisibility visibility)
{
    // Tested and set before the first suspension, so a second call during the await is refused.
    if (saving)
        co_return false;
    setSaving(true);
    setError(std::nullopt);
    const std::string prefix = localizedText("Could not save workout. ");
    QPointer<WorkoutSaveModel> self(this);
    if (writer) {
        std::string owner;
        try {
            if (!identity)
                throw RemoteLibraryWriteError::missingIdentity();
            owner = identity->identifier();
        } catch (const std::exception& error) {
            co_return fail(prefix + describe(error));
        }
        // Both optionals are empty before the first library write and so equal no value, which
        // forces that write.
        if (!(synchronizedWorkout == workout && synchronizedVisibility == visibility)) {
            // The writer is kept alive across the await; the model is checked after it.
            const std::shared_ptr<RemoteLibraryWriting> library = writer;
            // The failure is kept aside because fail() uses members, and the check of self has to
            // come first.
            std::optional<std::string> failure;
            std::optional<std::string> published;
            try {
                if (remote) {
                    co_await library->update(*remote, workout, visibility, owner);
                } else {
                    published = co_await library->publish(workout, visibility, owner);
                }
            } catch (const std::exception& error) {
                failure = describe(error);
            }
            if (!self)
                co_return false;
            if (failure)
                co_return fail(prefix + *failure);
            // Stored before the local write: if that fails, the library entry is still known and
            // is not published a second time.
            if (published) {
                remote = published;
                emit idsChanged();
            }
            synchronizedWorkout = workout;
            synchronizedVisibility = visibility;
        }
    }
    try {
        const std::string id = repository->save(workout, local, visibility, remote, clock->now());
        // A first save receives its id here; later saves pass it back in.
        if (local != id) {
            local = id;
            emit idsChanged();
        }
    } catch (const std::exception& error) {
        if (remote)
            co_return fail(localizedText("Saved to the library, but not on this device. Keep this editor open and retry saving. ") + describe(error));
        co_return fail(prefix + describe(error));
    }
    setSaving(false);
    co_return true;
}

} // namespace tarvik
