#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The ride page's way to the share sheet: the ride a page host shows goes into a share sheet
// (RideShareSheet), so the history's "Share ride" shares the ride on screen.
class DeskRideShare : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideShare(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideShare* create(QQmlEngine*, QJSEngine*) { return new DeskRideShare; }

    // Puts the loaded ride of `host` (a RidePageHost) into `sheet`; false when either is missing
    // or the host has no ride.
    Q_INVOKABLE bool showRide(QObject* sheet, QObject* host) const;
};

} // namespace tarvik
