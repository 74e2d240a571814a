#pragma once

#include "ride/hud/live/RideHUDCardDetail.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// One card of the display's card row, the power card or a stat card, as the card views read it.
// The optional readings are undefined in QML (an invalid QVariant) when there are none.
class RideHUDMetricCard {
    Q_GADGET
    Q_PROPERTY(QString metric MEMBER metric CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString shortTitle MEMBER shortTitle CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QVariant secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(bool showsUnit MEMBER showsUnit CONSTANT)
    Q_PROPERTY(QVariant missing MEMBER missing CONSTANT)
    Q_PROPERTY(QVariant trailing MEMBER trailing CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)
    Q_PROPERTY(QString modeHelp MEMBER modeHelp CONSTANT)
    Q_PROPERTY(bool warning MEMBER warning CONSTANT)
    Q_PROPERTY(bool alert MEMBER alert CONSTANT)
    Q_PROPERTY(QVariant zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString zoneText MEMBER zoneText CONSTANT)
    Q_PROPERTY(QVariant zoneSlot MEMBER zoneSlot CONSTANT)
    Q_PROPERTY(int zoneCount MEMBER zoneCount CONSTANT)
    Q_PROPERTY(QList<double> zoneOpacities MEMBER zoneOpacities CONSTANT)
    Q_PROPERTY(QString footer MEMBER footer CONSTANT)
    Q_PROPERTY(QVariant gauge MEMBER gauge CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDCardDetail> details MEMBER details CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    QString metric; // a stat card's metric ("heartRate"); empty on the power card
    QString title;
    QString shortTitle;
    QString symbol;
    QString color;
    QVariant value;     // text, or none
    QVariant secondary; // the target's text, or none
    QString unit;
    bool showsUnit = true;
    QVariant missing; // what stands for a missing value ("no signal"), or none
    // The power card's reading against its target ("+12"), its tone, mode and gauge.
    QVariant trailing;
    QString tone;
    QString mode;
    QString modeHelp;
    bool warning = false; // the cadence is off the step's goal
    bool alert = false;   // the heart rate monitor fell silent
    QVariant zone;        // 0-based zone index, or none
    QString zoneText;
    QVariant zoneSlot;
    int zoneCount = 0;
    // The power card's zone strip, one opacity a zone: the lit one whole.
    QList<double> zoneOpacities;
    QString footer; // "gauge", "strip" or nothing
    QVariant gauge; // 0 to 1, or none
    QList<RideHUDCardDetail> details;
    bool expanded = false;
    double width = 0;
    QString spoken;

    bool operator==(const RideHUDMetricCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDMetricCard)
