#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The app's notifications between the menu bar, the top bar and the home page, which answers
// them: "velmora.ride.openDesktopSettings" (optionally naming a settings pane),
// "velmora.ride.openDesktopNewWorkout" and "velmora.ride.openDesktopUpdates", and the ride
// overlay's "returnToVelmoraRide". One per process.
class DeskNotifications : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DeskNotifications& shared();
    static DeskNotifications* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void postOpenDesktopSettings(const QString& pane = QString()) { emit openDesktopSettings(pane); }
    Q_INVOKABLE void postOpenDesktopNewWorkout() { emit openDesktopNewWorkout(); }
    Q_INVOKABLE void postOpenDesktopUpdates() { emit openDesktopUpdates(); }
    Q_INVOKABLE void postReturnToRide() { emit returnToVelmoraRide(); }

signals:
    // An empty pane: the settings page chooses its own.
    void openDesktopSettings(const QString& pane);
    void openDesktopNewWorkout();
    void openDesktopUpdates();
    // Brings back a ride that is active or saving; hides the ride layer otherwise.
    void returnToVelmoraRide();

private:
    DeskNotifications() = default;
};

} // namespace tarvik
