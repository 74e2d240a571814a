#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Texts of the 2D ride map for QML.
class DeskRideMap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideMap(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideMap* create(QQmlEngine*, QJSEngine*) { return new DeskRideMap; }

    // "Map of <course>, <whole metres into the lap> metres in".
    Q_INVOKABLE QString label(const QString& routeID, double lapDistanceMeters) const;
    // A winding 12 km course of our own with every grade band, for the ride screen gallery.
    Q_INVOKABLE QVariant galleryRoute() const;
};

} // namespace tarvik
