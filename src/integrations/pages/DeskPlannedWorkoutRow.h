#pragma once

// Qt first: moc cannot read the standard library's <chrono> that Date.h brings unless Qt's
// headers came before it.
#include <QObject>
#include <QString>

#include "foundation/Calendar.h"
#include "integrations/PlannedWorkout.h"

namespace tarvik {

// One planned workout of a service page as its view reads it: the row `DeskPlannedRow` builds,
// with the workout's id, and no text for a length or stress the service did not give.
class DeskPlannedWorkoutRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString weekday MEMBER weekday CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString tss MEMBER tss CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)

public:
    QString id;
    QString weekday;
    QString day;
    QString name;
    QString duration; // empty: not given
    QString tss;      // empty: not given
    bool isToday = false;

    bool operator==(const DeskPlannedWorkoutRow&) const = default;

    static DeskPlannedWorkoutRow of(const PlannedWorkout& workout, const Calendar& calendar, Date now);
};

} // namespace tarvik
