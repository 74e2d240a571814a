#pragma once

#include "DeskHostWorkoutBox.h"
#include "DeskHostWorkoutListRow.h"
#include "training/CatalogWorkout.h"
#include "training/Workout.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarvik {

class WorkoutLibraryViewModel;

// Behind the host's workout picker: the hostable workouts of the rider's library that match the
// search, the chosen one marked, each with what its row shows. Follows the library as it loads.
class DeskHostWorkoutPickerLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The workout library (a WorkoutLibraryViewModel); its items in library order.
    Q_PROPERTY(QObject* library READ library WRITE setLibrary NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The name of the draft's workout; empty: none.
    Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskHostWorkoutListRow> rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit DeskHostWorkoutPickerLogic(QObject* parent = nullptr);

    QObject* library() const;
    void setLibrary(QObject* value);
    QString query() const { return search; }
    void setQuery(const QString& value);
    QString selected() const { return chosen; }
    void setSelected(const QString& value);
    QList<DeskHostWorkoutListRow> rows() const { return listed; }
    QString emptyText() const;

    // The library's items, for a picker not fed by a library model.
    void setWorkouts(std::vector<CatalogWorkout> value);
    // The workout of a listed row, by its catalogue id.
    std::optional<Workout> workout(const QString& id) const;

    // Reports the workout of row `id` through `picked`, with the ride length it gives.
    Q_INVOKABLE void pick(const QString& id);
    // What the pick box shows of row `id`'s workout; empty for no such row.
    Q_INVOKABLE tarvik::DeskHostWorkoutBox box(const QString& id) const;
    static DeskHostWorkoutBox box(const Workout& workout);

signals:
    void changed();
    void picked(const QString& id, const QString& name, int minutes);

private:
    void refresh();

    QPointer<WorkoutLibraryViewModel> model;
    QMetaObject::Connection modelConnection;
    std::vector<CatalogWorkout> items;
    std::vector<CatalogWorkout> shown;
    QString search;
    QString chosen;
    QList<DeskHostWorkoutListRow> listed;
};

} // namespace tarvik
