#pragma once

#include "DeskClubDayCell.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The shown club's month: its title, the weekdays Monday first and the cells week by week.
class DeskClubMonthView {
    Q_GADGET
    QML_VALUE_TYPE(clubMonthView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QStringList weekdays MEMBER weekdays CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubDayCell> cells MEMBER cells CONSTANT)

public:
    QString title;
    QStringList weekdays;
    QList<DeskClubDayCell> cells;

    bool operator==(const DeskClubMonthView&) const = default;
};

} // namespace tarvik
