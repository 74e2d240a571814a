#pragma once

#include "DeskRideFitnessCard.h"
#include "DeskRideZoneTable.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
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
    // {size, caption, bars: [{title, unit, segments: [{zone, width, x, chip, percent, chipText,
    // percentText, key}], accessibility}]} for a bar `width` wide.
    Q_INVOKABLE QVariantMap timeInZone(QObject* host, const QString& widgetID, const QVariant& columns, double width) const;
    // The card of a hovered segment: {chip, name, range, line, left}; empty when none.
    Q_INVOKABLE QVariantMap timeInZoneCard(QObject* host, const QString& widgetID, const QVariant& columns,
                                           const QString& key, double width) const;
    // {compact, efforts: [{label, watts, perKilo, ofFTP, start, end}]}
    Q_INVOKABLE QVariantMap peakPower(QObject* host, const QString& widgetID, const QVariant& columns) const;
    // {value, unit, text, sources: [{value, label}]}
    Q_INVOKABLE QVariantMap metric(QObject* host, const QString& kind) const;
    Q_INVOKABLE tarvik::DeskRideFitnessCard fitness(QObject* host) const;
    // {power, heartRate, cadence, plan}: which series the ride can show.
    Q_INVOKABLE QVariantMap profileSeries(QObject* host) const;
    Q_INVOKABLE QString smoothingChoice(int seconds) const;
    Q_INVOKABLE QString smoothingCurrent(int seconds) const;
    // {whole, eyebrow, title, span, cells: [{title, value, unit, color}]} of the selection (or
    // the whole ride) for a strip `width` wide.
    Q_INVOKABLE QVariantMap rangeStrip(QObject* host, double width) const;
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
    // The map's and the chart's widths of a split `width` wide: {content, map}.
    Q_INVOKABLE QVariantMap split(double width) const;
    // What a widget read as one element says: its non-blank parts in order, joined by
    // `separator` (a screen reader pauses at ", ").
    Q_INVOKABLE QString spoken(const QVariantList& parts, const QString& separator = QStringLiteral(", ")) const;
};

} // namespace tarvik
