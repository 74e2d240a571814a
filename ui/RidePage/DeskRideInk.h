#pragma once

#include "ride/page/RidePageInk.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The colours of the ride page's data series and roles: power in the standard orange, heart rate
// in the palette's pink, cadence in the standard blue, zones from the palette's seven zone colours
// (indexes wrap), and the desktop inks. QML reads `DeskRideInk.power` or `DeskRideInk.color("zone2")`.
class DeskRideInk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor power READ power NOTIFY appearanceChanged)
    Q_PROPERTY(QColor heartRate READ heartRate NOTIFY appearanceChanged)
    Q_PROPERTY(QColor cadence READ cadence NOTIFY appearanceChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ok READ ok NOTIFY appearanceChanged)

public:
    explicit DeskRideInk(QObject* parent = nullptr);
    static DeskRideInk* create(QQmlEngine*, QJSEngine*);

    static QColor color(const RidePageInk& ink, bool dark);
    static QColor zone(int index);
    // A role by its name ("power", "zone3", "ink2", ...); ink for an unknown name.
    static RidePageInk parse(const QString& name);

    QColor power() const;
    QColor heartRate() const;
    QColor cadence() const;
    QColor warning() const;
    QColor ok() const;
    Q_INVOKABLE QColor color(const QString& name) const;
    Q_INVOKABLE QColor zoneColor(int index) const { return zone(index); }
    // The on-target colour of a share of a target: ok within 0.05 of 1, warning otherwise.
    Q_INVOKABLE QColor share(double fraction) const;

signals:
    void appearanceChanged();
};

} // namespace tarvik
