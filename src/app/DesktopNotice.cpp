/*
 * Sends one Notify call over the given D-Bus connection and turns the outcome into a bool.
 */
#include "app/DesktopNotice.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace tarvik {

bool DesktopNotice::show(QDBusConnection bus, const QString& text, int waitMilliseconds)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(service), QStringLiteral("Notify"));
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("tarvik")}};
    // No actions: it only says what happened; the service's own timeout takes it away.
    call << QStringLiteral("tarvik") << uint(0) << QStringLiteral("tarvik") << QStringLiteral("tarvik") << text
         << QStringList() << hints << int(-1);
    // Blocks the caller until the service replies or the wait runs out. A timeout or a missing
    // service comes back as an error message, not a reply, and so gives false.
    return bus.call(call, QDBus::Block, waitMilliseconds).type() == QDBusMessage::ReplyMessage;
}

} // namespace tarvik
