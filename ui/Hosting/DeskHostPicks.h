#pragma once

#include "DeskHostRideSheetLogic.h"
#include "desktop/courses/DeskCourses.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the hosting sheet's course step and workout pick read of the sheet and write back: the
// courses and the workout library of the home, the recap of the ride, the draft's workout as
// the pick box shows it, and the course or workout picked.
class DeskHostPicks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskHostRideSheetLogic* sheet READ sheet WRITE setSheet NOTIFY changed)
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses NOTIFY changed)
    // The workout library (a WorkoutLibraryViewModel), or null.
    Q_PROPERTY(QObject* library READ library NOTIFY changed)
    Q_PROPERTY(QString recap READ recap NOTIFY changed)
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY changed)
    Q_PROPERTY(QString workoutLine READ workoutLine NOTIFY changed)
    Q_PROPERTY(QString workoutZwo READ workoutZwo NOTIFY changed)

public:
    explicit DeskHostPicks(QObject* parent = nullptr);

    DeskHostRideSheetLogic* sheet() const { return sheetLogic.data(); }
    void setSheet(DeskHostRideSheetLogic* value);
    DeskCourses* courses() const;
    QObject* library() const;
    QString recap() const;
    QString workoutName() const;
    QString workoutLine() const;
    QString workoutZwo() const;

    // The workout of row `id` of `picker` (a DeskHostWorkoutPickerLogic) becomes the draft's,
    // and the ride lasts as long as it; the picker closes.
    Q_INVOKABLE void pickWorkout(QObject* picker, const QString& id);

signals:
    void changed();

private:
    void loadCourses();

    QPointer<DeskHostRideSheetLogic> sheetLogic;
    QMetaObject::Connection sheetChanged;
    QMetaObject::Connection homeChanged;
};

} // namespace tarvik
