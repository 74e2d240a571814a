#pragma once

#include "DeskRideClimbTableCard.h"
#include "DeskRideDetailsCard.h"
#include "DeskRideEventCardValues.h"
#include "DeskRideHeroCard.h"
#include "DeskRideVerdict.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What the ride page's summary widgets show, as values for their QML views, from the page
// host's context: the hero card, the details grid and the verdict line with its fact chips, whose
// hover lights the fact's seconds on the page.
class DeskRideSummaryWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideSummaryWidgets(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideSummaryWidgets* create(QQmlEngine*, QJSEngine*) { return new DeskRideSummaryWidgets; }

    // Empty before the ride is loaded.
    Q_INVOKABLE tarvik::DeskRideHeroCard hero(QObject* host, const QString& widgetID, bool editing) const;
    Q_INVOKABLE tarvik::DeskRideDetailsCard details(QObject* host, const QString& widgetID, const QVariant& columns, bool editing) const;
    Q_INVOKABLE tarvik::DeskRideVerdict verdict(QObject* host) const;
    // Hovering a fact chip: its seconds lit and its second pinned; leaving clears both.
    Q_INVOKABLE void enterFact(QObject* host, const QString& factID) const;
    Q_INVOKABLE void leaveFact(QObject* host) const;
    // Empty without climbs. Watts per kilogram at the ride's weight, 75 kg without one.
    Q_INVOKABLE tarvik::DeskRideClimbTableCard climbs(QObject* host) const;
    // The climb rows' focus: hovering lights its stretch (leaving clears it while still lit),
    // a click selects the climb for the page or clears it when it is selected already.
    Q_INVOKABLE void enterRange(QObject* host, int start, int end) const;
    Q_INVOKABLE void leaveRange(QObject* host, int start, int end) const;
    Q_INVOKABLE void toggleClimb(QObject* host, const QString& id) const;
    // The card of the event the ride belonged to.
    Q_INVOKABLE tarvik::DeskRideEventCardValues eventCard(QObject* host) const;
    // "Open event": the event waits for the home and events pages to open it.
    Q_INVOKABLE void openEvent(const QString& eventID) const;
    // "Report a problem" of the ride summary: the feedback window opens for this origin.
    Q_INVOKABLE void reportProblem() const;
    // What the hero's outline art draws, a course in a variant for the course outline view: the
    // ride's track, else the course; empty without either.
    Q_INVOKABLE QVariant heroCourse(QObject* host) const;
};

} // namespace tarvik
