#pragma once

#include "DeskCalendarDayCell.h"
#include "DeskCalendarWeekSummary.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A row of the month: its seven day cells and the week's summary.
class DeskCalendarWeekRow {
    Q_GADGET
    QML_VALUE_TYPE(calendarWeekRow)
    Q_PROPERTY(QList<tarvik::DeskCalendarDayCell> days MEMBER days CONSTANT)
    Q_PROPERTY(tarvik::DeskCalendarWeekSummary week MEMBER week CONSTANT)

public:
    QList<DeskCalendarDayCell> days;
    DeskCalendarWeekSummary week;

    bool operator==(const DeskCalendarWeekRow&) const = default;
};

} // namespace tarvik
