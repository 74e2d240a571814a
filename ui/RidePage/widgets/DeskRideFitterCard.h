#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the getting-fitter widget shows: the repeats it reads, its number, the words since when,
// the pace and the chart's height (0 for a widget without repeats).
class DeskRideFitterCard {
    Q_GADGET
    QML_VALUE_TYPE(rideFitterCard)
    Q_PROPERTY(QString trailing MEMBER trailing CONSTANT)
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QString since MEMBER since CONSTANT)
    Q_PROPERTY(QString pace MEMBER pace CONSTANT)
    Q_PROPERTY(double chartHeight MEMBER chartHeight CONSTANT)

public:
    QString trailing;
    QString number;
    QString since;
    QString pace; // empty: none
    double chartHeight = 0;

    bool operator==(const DeskRideFitterCard&) const = default;
};

// One repeat on the getting-fitter chart: where it stands, its heart rate and label, and
// whether it is the latest.
class DeskRideFitterDot {
    Q_GADGET
    QML_VALUE_TYPE(rideFitterDot)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(int bpm MEMBER bpm CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool latest MEMBER latest CONSTANT)

public:
    double x = 0;
    double y = 0;
    int bpm = 0;
    QString label;
    bool latest = false;

    bool operator==(const DeskRideFitterDot&) const = default;
};

} // namespace tarvik
