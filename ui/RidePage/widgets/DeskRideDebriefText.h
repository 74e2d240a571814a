#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One word of the debrief's paragraph: its text, whether it links to its claim (whose seconds
// it lights when hovered), the claim, and a mark and suffix after it (empty: none).
class DeskRideDebriefToken {
    Q_GADGET
    QML_VALUE_TYPE(rideDebriefToken)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool linked MEMBER linked CONSTANT)
    Q_PROPERTY(int claim MEMBER claim CONSTANT)
    Q_PROPERTY(QString mark MEMBER mark CONSTANT)
    Q_PROPERTY(QString suffix MEMBER suffix CONSTANT)

public:
    QString text;
    bool linked = false;
    int claim = 0;
    QString mark;
    QString suffix;

    bool operator==(const DeskRideDebriefToken&) const = default;
};

// The evidence card of a claim: its number, figure and caption, its spark ("trend", "fade"
// or ""), the start of the faded step (-1: none) and the trend's points.
class DeskRideDebriefEvidence {
    Q_GADGET
    QML_VALUE_TYPE(rideDebriefEvidence)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString figure MEMBER figure CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString spark MEMBER spark CONSTANT)
    Q_PROPERTY(int stepStart MEMBER stepStart CONSTANT)
    Q_PROPERTY(QList<QPointF> trend MEMBER trend CONSTANT)

public:
    int id = 0;
    QString figure;
    QString caption;
    QString spark;
    int stepStart = -1;
    QList<QPointF> trend;

    bool operator==(const DeskRideDebriefEvidence&) const = default;
};

// What the debrief widget shows: what it reads the ride against (empty: none), its paragraph
// word by word and the evidence cards.
class DeskRideDebriefText {
    Q_GADGET
    QML_VALUE_TYPE(rideDebriefText)
    Q_PROPERTY(QString basis MEMBER basis CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideDebriefToken> words MEMBER words CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideDebriefEvidence> cards MEMBER cards CONSTANT)

public:
    QString basis;
    QList<DeskRideDebriefToken> words;
    QList<DeskRideDebriefEvidence> cards;

    bool operator==(const DeskRideDebriefText&) const = default;
};

} // namespace tarvik
