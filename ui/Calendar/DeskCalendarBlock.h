#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One planned block of a chip's strip in a unit square: its polygon as x, y pairs (y down) and its
// zone.
class DeskCalendarBlock {
    Q_GADGET
    QML_VALUE_TYPE(calendarBlock)
    Q_PROPERTY(QList<double> points MEMBER points CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)

public:
    QList<double> points;
    int zone = 0;

    bool operator==(const DeskCalendarBlock&) const = default;
};

} // namespace tarvik
