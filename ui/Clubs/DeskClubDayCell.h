#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A cell of the club's month: a blank before the first or after the last day, else the day
// with its marks and the tip that lists its rides.
class DeskClubDayCell {
    Q_GADGET
    QML_VALUE_TYPE(clubDayCell)
    Q_PROPERTY(bool empty MEMBER empty CONSTANT)
    Q_PROPERTY(int day MEMBER day CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool past MEMBER past CONSTANT)
    Q_PROPERTY(bool ridden MEMBER ridden CONSTANT)
    Q_PROPERTY(bool upcoming MEMBER upcoming CONSTANT)
    Q_PROPERTY(bool going MEMBER going CONSTANT)
    Q_PROPERTY(QString tip MEMBER tip CONSTANT)

public:
    bool empty = false;
    int day = 0;
    bool today = false;
    bool past = false;
    bool ridden = false;
    bool upcoming = false;
    bool going = false;
    QString tip;

    bool operator==(const DeskClubDayCell&) const = default;
};

} // namespace tarvik
