#pragma once

#include "DeskPenState.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

struct DeskEvent;
class Date;

// What the start-pen overlay shows for an event at a moment. An event comes from QML as the event
// layer's DeskPenEvent, or as a plain object {title, kind: "groupRide" | "workoutTogether" |
// "race", startsAt (seconds since 2001-01-01 UTC), going (optional), riders: [{id, name, initials}]}.
class DeskPen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskPen(QObject* parent = nullptr) : QObject(parent) {}
    static DeskPen* create(QQmlEngine*, QJSEngine*) { return new DeskPen; }

    Q_INVOKABLE tarvik::DeskPenState state(const QVariant& event, int warming, double now) const;
    // Now, in seconds since 2001-01-01 UTC, for the overlay's own clock.
    Q_INVOKABLE double wallClock() const;

    static DeskEvent eventOf(const QVariant& event);
    static DeskPenState state(const DeskEvent& event, int warming, Date now);
};

} // namespace tarvik
