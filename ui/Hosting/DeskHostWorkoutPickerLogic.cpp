/*
 * Keeps the rows the picker draws and the workouts behind them in step. A new library, item list,
 * search or selection ends in refresh(), which rebuilds both from `items` and emits changed().
 * Picks and the box look an id up among the rebuilt workouts, so one that the search has filtered
 * out is not found.
 */
#include "DeskHostWorkoutPickerLogic.h"

#include "design/WorkoutLengthAndLoad.h"
#include "hosting/DeskHostWorkoutPick.h"
#include "library/WorkoutLibraryViewModel.h"
#include "training/ZWOCodec.h"

#include <exception>

namespace tarvik {

DeskHostWorkoutPickerLogic::DeskHostWorkoutPickerLogic(QObject* parent) : QObject(parent) {}

QObject* DeskHostWorkoutPickerLogic::library() const { return model.data(); }

void DeskHostWorkoutPickerLogic::setLibrary(QObject* value)
{
    // An object of another type casts to null and so clears the library.
    auto* library = qobject_cast<WorkoutLibraryViewModel*>(value);
    if (library == model.data())
        return;
    // Without this, the former library's changes would still trigger a reload here.
    QObject::disconnect(modelConnection);
    model = library;
    if (library)
        modelConnection = connect(library, &WorkoutLibraryViewModel::changed, this, [this] {
            // `model` turns null when the library is destroyed, hence the check.
            items = model ? model->allItems() : std::vector<CatalogWorkout> {};
            refresh();
        });
    // The signal reports later changes only, so what the library already holds is fetched now.
    items = library ? library->allItems() : std::vector<CatalogWorkout> {};
    refresh();
}

void DeskHostWorkoutPickerLogic::setQuery(const QString& value)
{
    if (value == search)
        return;
    search = value;
    refresh();
}

void DeskHostWorkoutPickerLogic::setSelected(const QString& value)
{
    if (value == chosen)
        return;
    chosen = value;
    refresh();
}

void DeskHostWorkoutPickerLogic::setWorkouts(std::vector<CatalogWorkout> value)
{
    // If a library is set too, its next change replaces these items.
    items = std::move(value);
    refresh();
}

QString DeskHostWorkoutPickerLogic::emptyText() const
{
    // No items at all and items without a match get different texts; items.empty() tells them
    // apart.
    return listed.isEmpty() ? QString::fromStdString(DeskHostWorkoutPick::emptyText(items.empty())) : QString();
}

std::optional<Workout> DeskHostWorkoutPickerLogic::workout(const QString& id) const
{
    const std::string key = id.toStdString();
    for (const CatalogWorkout& item : shown)
        if (item.id == key)
            return item.workout;
    return std::nullopt;
}

void DeskHostWorkoutPickerLogic::pick(const QString& id)
{
    // An unknown id emits nothing. The local `picked` hides the signal of that name, so `this->`
    // is needed.
    if (const auto picked = workout(id))
        emit this->picked(id, QString::fromStdString(picked->name), DeskHostWorkoutPick::minutes(*picked));
}

DeskHostWorkoutBox DeskHostWorkoutPickerLogic::box(const QString& id) const
{
    const auto found = workout(id);
    return found ? box(*found) : DeskHostWorkoutBox();
}

DeskHostWorkoutBox DeskHostWorkoutPickerLogic::box(const Workout& workout)
{
    QString zwo;
    try {
        zwo = QString::fromStdString(ZWOCodec::encode(workout));
    } catch (const std::exception&) {
        // fallback: drawn without a profile.
    }
    return {QString::fromStdString(workout.name), QString::fromStdString(DeskHostWorkoutPick::boxLine(workout)), zwo};
}

void DeskHostWorkoutPickerLogic::refresh()
{
    // Selection goes by name, not id: two workouts both called "Sweet Spot Builder" are both
    // marked.
    const std::optional<std::string> selectedName =
        chosen.isEmpty() ? std::nullopt : std::optional<std::string>(chosen.toStdString());
    shown.clear();
    QList<DeskHostWorkoutListRow> next;
    for (const DeskHostWorkoutRow& row : DeskHostWorkoutPick::rows(items, search.toStdString(), selectedName)) {
        QString zwo;
        try {
            zwo = QString::fromStdString(ZWOCodec::encode(row.item.workout));
        } catch (const std::exception&) {
            // fallback: a workout that cannot be written draws no profile; the row still offers it.
        }
        next.append({QString::fromStdString(row.item.id), QString::fromStdString(row.item.workout.name),
                     QString::fromStdString(workoutLengthAndLoad(row.item)), zwo, row.selected});
        // Filled in the same pass as the rows, so each listed id can be found by workout().
        shown.push_back(row.item);
    }
    // Both lists are complete before changed() goes out, so a slot that reads back sees matching
    // rows and workouts.
    listed = next;
    emit changed();
}

} // namespace tarvik
