#pragma once

#include "DeskRideDebriefText.h"
#include "DeskRideFTPCard.h"
#include "DeskRideFitterCard.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What the ride page's coach widgets show, as values for their QML views: the debrief with its
// linked words and evidence cards, the getting-fitter reading and chart, and the FTP suggestion.
// Hovering a debrief phrase or card lights the seconds its claim speaks of.
class DeskRideCoachWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideCoachWidgets(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideCoachWidgets* create(QQmlEngine*, QJSEngine*) { return new DeskRideCoachWidgets; }

    // Whether the ride's insights carry what the widget of that kind draws.
    Q_INVOKABLE bool draws(QObject* host, const QString& kind) const;
    // The debrief, its trend sparks in 72 × 30; empty without a debrief.
    Q_INVOKABLE tarvik::DeskRideDebriefText debrief(QObject* host) const;
    // Entering a phrase or card of a claim lights its seconds (a drift claim clears the page's
    // highlight); leaving clears whatever is lit.
    Q_INVOKABLE void enterClaim(QObject* host, int claim) const;
    Q_INVOKABLE void leaveClaim(QObject* host) const;
    // Empty without repeats.
    Q_INVOKABLE tarvik::DeskRideFitterCard gettingFitter(QObject* host, const QString& widgetID, const QVariant& columns) const;
    // The chart's repeats in width × height.
    Q_INVOKABLE QList<tarvik::DeskRideFitterDot> fitterChart(QObject* host, double width, double height) const;
    // Empty without a suggestion.
    Q_INVOKABLE tarvik::DeskRideFTPCard ftpSuggestion(QObject* host, const QString& widgetID, const QVariant& columns) const;
};

} // namespace tarvik
