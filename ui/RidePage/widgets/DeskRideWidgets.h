#pragma once

#include "DeskRideFitnessCard.h"
#include "DeskRideMetricInfo.h"
#include "DeskRidePeakPowerCard.h"
#include "DeskRideProfileSeries.h"
#include "DeskRideRangeStripContent.h"
#include "DeskRideSplit.h"
#include "DeskRideTimeInZoneChart.h"
#include "DeskRideZoneTable.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What the ride page's list and card widgets show, as values for their QML views, from the
// page host's context: zone rows, time-in-zone bars, peak efforts, metric cards, fitness
// numbers, the profile's series and the range strip; and the page highlights those widgets
// light while the pointer is over one of their rows, segments or cards.
class DeskRideWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideWidgets(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideWidgets* create(QQmlEngine*, QJSEngine*) { return new DeskRideWidgets; }

    Q_INVOKABLE tarvik::DeskRideZoneTable zones(QObject* host, const QString& kind) const;
    // Lights the seconds ridden in a zone of the power (or heart-rate) zone set.
    Q_INVOKABLE void lightZone(QObject* host, bool heartRate, int zone) const;
    // The widget's bars for a bar `width` wide.
    Q_INVOKABLE tarvik::DeskRideTimeInZoneChart timeInZone(QObject* host, const QString& widgetID, const QVariant& columns, double width) const;
    // The card of the hovered segment `key`; not shown when none ("").
    Q_INVOKABLE tarvik::DeskRideZoneCard timeInZoneCard(QObject* host, const QString& widgetID, const QVariant& columns,
                                                        const QString& key, double width) const;
    Q_INVOKABLE tarvik::DeskRidePeakPowerCard peakPower(QObject* host, const QString& widgetID, const QVariant& columns) const;
    Q_INVOKABLE tarvik::DeskRideMetricInfo metric(QObject* host, const QString& kind) const;
    Q_INVOKABLE tarvik::DeskRideFitnessCard fitness(QObject* host) const;
    // Which series the ride can show.
    Q_INVOKABLE tarvik::DeskRideProfileSeries profileSeries(QObject* host) const;
    // The colours of the zones the plan is drawn in, lowest zone first (the plan's legend swatch).
    Q_INVOKABLE QList<QColor> planColors(QObject* host) const;
    Q_INVOKABLE QString smoothingChoice(int seconds) const;
    Q_INVOKABLE QString smoothingCurrent(int seconds) const;
    // The numbers of the selection (or the whole ride) for a strip `width` wide.
    Q_INVOKABLE tarvik::DeskRideRangeStripContent rangeStrip(QObject* host, double width) const;
    // The widget's shown size for the columns its cell spans ("small", "medium", ...).
    Q_INVOKABLE QString shownSize(QObject* host, const QString& widgetID, const QVariant& columns) const;
    // The metric a kind is about ("power", "heartRate", "duration", "cadence" or "").
    Q_INVOKABLE QString metricOf(const QString& kind) const;
    // Whether the ride has a track to map.
    Q_INVOKABLE bool hasTrack(QObject* host) const;
    // "Ride profile: power and heart rate over 1:00:00, on the planned blocks."
    Q_INVOKABLE QString profileLabel(QObject* host) const;
    // Whether the preset on show holds a profile widget with its tools on.
    Q_INVOKABLE bool profileTools(QObject* host) const;
    // The map's and the chart's widths of a split `width` wide.
    Q_INVOKABLE tarvik::DeskRideSplit split(double width) const;
    // What a widget read as one element says: its non-blank parts in order, joined by
    // `separator` (a screen reader pauses at ", ").
    Q_INVOKABLE QString spoken(const QStringList& parts, const QString& separator = QStringLiteral(", ")) const;
};

} // namespace tarvik
