#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The summary beside a week of the month: its title, TSS done and planned, caption, progress
// (-1 without) and duration.
class DeskCalendarWeekSummary {
    Q_GADGET
    QML_VALUE_TYPE(calendarWeekSummary)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString tss MEMBER tss CONSTANT)
    Q_PROPERTY(QString planned MEMBER planned CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)

public:
    QString title;
    QString tss;
    QString planned;
    QString caption;
    double progress = -1;
    QString duration;

    bool operator==(const DeskCalendarWeekSummary&) const = default;
};

} // namespace tarvik
