#pragma once

#include "DeskCalendarBlock.h"
#include "ride/page/qt/RideMiniProfileData.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The chip of a day cell: its first entry, by its key for the open and remove actions, with the
// strip of its workout's blocks or, for a ride without a workout, the ride's trace.
class DeskCalendarChipRow {
    Q_GADGET
    QML_VALUE_TYPE(calendarChipRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool fromTrainingPeaks MEMBER fromTrainingPeaks CONSTANT)
    Q_PROPERTY(bool removable MEMBER removable CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskCalendarBlock> blocks MEMBER blocks CONSTANT)
    Q_PROPERTY(bool baseline MEMBER baseline CONSTANT)
    Q_PROPERTY(bool hasTrace MEMBER hasTrace CONSTANT)
    // The mini profile's value (a RideMiniProfileData) while hasTrace.
    Q_PROPERTY(QVariant trace READ traceValue CONSTANT)

public:
    QString key;
    QString title;
    QString detail;
    QString kind; // "ridden", "planned" or "missed"
    bool fromTrainingPeaks = false;
    bool removable = false;
    QString accessibleName;
    QList<DeskCalendarBlock> blocks;
    bool baseline = false; // a ride without a workout: a dashed line until its trace is in
    bool hasTrace = false;
    RideMiniProfileData trace;

    QVariant traceValue() const { return hasTrace ? QVariant::fromValue(trace) : QVariant(); }
    // The trace counts: rows equal but for a trace that came in are another month to the views,
    // which would otherwise keep drawing the dashed line they had.
    bool operator==(const DeskCalendarChipRow& other) const
    {
        return key == other.key && title == other.title && detail == other.detail && kind == other.kind &&
               fromTrainingPeaks == other.fromTrainingPeaks && removable == other.removable &&
               accessibleName == other.accessibleName && blocks == other.blocks && baseline == other.baseline &&
               hasTrace == other.hasTrace && trace.trace == other.trace.trace && trace.zones == other.trace.zones;
    }
};

} // namespace tarvik
