#pragma once

#include "DeskRideNumber.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the hero widget shows: the ride's name and date, the course, the pills, the art behind
// it ("outline", "still" or "none") and its numbers. Every text empty for a widget the page
// does not hold.
class DeskRideHeroCard {
    Q_GADGET
    QML_VALUE_TYPE(rideHeroCard)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString course MEMBER course CONSTANT)
    Q_PROPERTY(QStringList pills MEMBER pills CONSTANT)
    Q_PROPERTY(QString art MEMBER art CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideNumber> numbers MEMBER numbers CONSTANT)

public:
    QString name;
    QString date;
    QString course; // empty: none
    QStringList pills;
    QString art;
    QList<DeskRideNumber> numbers;

    bool operator==(const DeskRideHeroCard&) const = default;
};

} // namespace tarvik
