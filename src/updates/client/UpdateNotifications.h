#pragma once

#include "updates/UpdateVersion.h"
#include "updates/client/AppUpdaterPhase.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

namespace tarvik {

// Tells the rider on the desktop that an update is ready, through the desktop's notification
// service (org.freedesktop.Notifications on the session bus): once for each version that becomes
// ready in this run, since a check of a ready update finds it ready again. Choosing the
// notification asks for the Updates page. Without a notification service nothing is shown and
// nothing fails. Main thread.
class UpdateNotifications : public QObject {
    Q_OBJECT
    friend struct UpdateNotificationsInternals;

public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";

    explicit UpdateNotifications(QDBusConnection bus, QObject* parent = nullptr);

    // The updater's phase, each time it changes.
    void follow(const AppUpdaterPhase& phase);

signals:
    // The rider chose the notification.
    void openUpdatesRequested();

private slots:
    void actionInvoked(uint id, const QString& action);

private:
    QDBusConnection bus;
    std::optional<UpdateVersion> notified;
    uint shown = 0;
};

} // namespace tarvik
