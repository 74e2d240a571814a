/*
 * Turns a Ready phase into a desktop notification, and a click on it into openUpdatesRequested().
 * follow() sends Notify without waiting, and the reply stores the number the service gave in
 * `shown`. That number is then both the notification the next Notify replaces and the filter in
 * actionInvoked(). Replies and signals arrive through the Qt event loop, so it has to run.
 */
#include "updates/client/UpdateNotifications.h"

#include "updates/UpdateLog.h"
#include "updates/client/UpdateCopy.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <variant>

namespace tarvik {

UpdateNotifications::UpdateNotifications(QDBusConnection connection, QObject* parent) : QObject(parent), bus(std::move(connection))
{
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(service), QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
}

void UpdateNotifications::follow(const AppUpdaterPhase& phase)
{
    const auto* ready = std::get_if<AppUpdaterPhase::Ready>(&phase.value);
    // The bus is tested before `notified` is set, so a version met while disconnected does not
    // count as announced.
    if (!ready || notified == ready->version || !bus.isConnected())
        return;
    // Set on sending, not on the reply: a second Ready for the same version sends nothing while
    // the first call is pending, nor after it failed.
    notified = ready->version;
    // Notify takes its eight arguments in a fixed order with fixed D-Bus types, hence the explicit
    // uint and int below. A `shown` of 0 asks for a new notification, and -1 leaves the expiry to
    // the service.
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(service), QStringLiteral("Notify"));
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("tarvik")},
                             {QStringLiteral("category"), QStringLiteral("x-tarvik.update")}};
    // The one action, "default", is what a click on the notification chooses.
    call << QStringLiteral("tarvik") << uint(shown) << QStringLiteral("tarvik")
         << QString::fromStdString(UpdateCopy::barTitle(phase).value_or("")) << QString::fromStdString(UpdateCopy::status(phase))
         << QStringList {QStringLiteral("default"), QStringLiteral("Updates")} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError())
            UpdateLog::note("no desktop notification of the ready update: " + reply.error().message().toStdString());
        else
            shown = reply.value();
        // Deferred, because the watcher is still emitting finished() here.
        done->deleteLater();
    });
}

void UpdateNotifications::actionInvoked(uint id, const QString& action)
{
    // The service also signals about other programs' notifications, so the number must match;
    // before the first answer `shown` is 0 and nothing matches.
    if (shown != 0 && id == shown && action == QStringLiteral("default"))
        emit openUpdatesRequested();
}

} // namespace tarvik
