#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The connected apps of the ride page: the one model of the shown ride's rows (made from the
// page's sync, uploader and install settings), their button presses, the manual upload's save dialog, and the
// desktop's browser and file manager behind the links. Tests put their own opener and revealer.
class DeskRideAppsWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideAppsWidgets(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideAppsWidgets* create(QQmlEngine*, QJSEngine*) { return new DeskRideAppsWidgets; }

    using Opener = std::function<void(const std::string& url)>;
    // None: the desktop's browser (QDesktopServices).
    static void setOpener(Opener opener);
    // None: the folder of the file in the desktop's file manager.
    static void setRevealer(Opener revealer);

    // The RideConnectedApps of the page's ride, kept by the page host; null before a ride.
    Q_INVOKABLE QObject* model(QObject* host) const;
    // A row's button: the manual upload asks for the file first, the others run at once.
    Q_INVOKABLE void perform(QObject* apps, const QString& identifier) const;
    // The Strava card's "View on Strava": the ride's activity page through the current opener.
    Q_INVOKABLE void openStravaActivity(QObject* description) const;
};

} // namespace tarvik
