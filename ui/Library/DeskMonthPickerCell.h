#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One cell of the month picker's grid: a blank before the first or after the last day, or a
// day with its number and its start (seconds since 1970).
class DeskMonthPickerCell {
    Q_GADGET
    QML_VALUE_TYPE(monthPickerCell)
    Q_PROPERTY(bool empty MEMBER empty CONSTANT)
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(double day MEMBER day CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool past MEMBER past CONSTANT)

public:
    bool empty = true;
    int number = 0;
    double day = 0;
    bool selected = false;
    bool today = false;
    bool past = false;

    bool operator==(const DeskMonthPickerCell&) const = default;
};

} // namespace tarvik
