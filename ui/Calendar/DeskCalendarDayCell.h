#pragma once

#include "DeskCalendarChipRow.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A day cell of the month: its number, whether it is in the shown month or today, its first entry
// as a chip and how many more it has.
class DeskCalendarDayCell {
    Q_GADGET
    QML_VALUE_TYPE(calendarDayCell)
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(bool inMonth MEMBER inMonth CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(int more MEMBER more CONSTANT)
    Q_PROPERTY(bool hasChip MEMBER hasChip CONSTANT)
    Q_PROPERTY(tarvik::DeskCalendarChipRow chip MEMBER chip CONSTANT)

public:
    int number = 0;
    bool inMonth = false;
    bool isToday = false;
    int more = 0;
    bool hasChip = false;
    DeskCalendarChipRow chip;

    bool operator==(const DeskCalendarDayCell&) const = default;
};

} // namespace tarvik
