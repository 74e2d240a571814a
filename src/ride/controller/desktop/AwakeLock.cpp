/*
 * Keeps the computer and display awake by sending one inhibit request to logind and one to the
 * screensaver service, neither of which blocks the caller. Replies come back through the event
 * loop and are stored in a token shared by the lock and its callbacks. Destroying the lock marks
 * the token released and gives back what has arrived; a reply that comes later finds the mark and
 * is let go then.
 */
#include "ride/controller/desktop/AwakeLock.h"

#include "ride/controller/desktop/AwakeLockToken.h"
#include "ride/controller/desktop/RideDesktopLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tarvik {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
// Serves as both the service name and the interface name in the calls below.
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

} // namespace

// Uses the token's own session connection, so a cookie can be returned even after the lock is
// destroyed.
void AwakeLock::Token::unInhibitScreenSaver(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    // Nobody waits for the answer: the hold is gone either way once this process is.
    if (!session.send(call))
        qCWarning(rideDesktopLog) << "keep-awake: screensaver release not sent:" << session.lastError().message();
}

AwakeLock::AwakeLock() : AwakeLock(QDBusConnection::systemBus(), QDBusConnection::sessionBus()) {}

// The token is made first because both requests copy it into their callbacks. The two buses are
// handled independently: a missing one costs only its own hold.
AwakeLock::AwakeLock(const QDBusConnection& systemBus, const QDBusConnection& sessionBus)
    : token(std::make_shared<Token>(sessionBus))
{
    if (systemBus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(logindService, QStringLiteral("/org/freedesktop/login1"),
                                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                                           QStringLiteral("Inhibit"));
        // Logind's arguments in order: what to inhibit, who asks, why, and the mode.
        call << QStringLiteral("sleep:idle") << QString::fromLatin1(application) << QString::fromLatin1(reason)
             << QStringLiteral("block");
        // Captures the token and not the lock, which may be destroyed before the reply arrives.
        ask(systemBus, call, [token = token](const QDBusPendingCall& answer) {
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
            if (reply.isError())
                qCWarning(rideDesktopLog) << "keep-awake: logind inhibitor refused:" << reply.error().message();
            else if (!token->released)
                token->sleepInhibitor = reply.value();
            // Otherwise the descriptor closes with the reply: the hold ended meanwhile.
        });
    } else {
        qCWarning(rideDesktopLog) << "keep-awake: no system bus, the computer may sleep during the ride";
    }

    if (sessionBus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService,
                                                           QStringLiteral("Inhibit"));
        call << QString::fromLatin1(application) << QString::fromLatin1(reason);
        ask(sessionBus, call, [token = token](const QDBusPendingCall& answer) {
            const QDBusPendingReply<uint> reply = answer;
            if (reply.isError())
                qCWarning(rideDesktopLog) << "keep-awake: screensaver inhibit refused:" << reply.error().message();
            else if (token->released)
                token->unInhibitScreenSaver(reply.value());
            else
                token->screenSaverCookie = reply.value();
        });
    } else {
        qCWarning(rideDesktopLog) << "keep-awake: no session bus, the display may blank during the ride";
    }
}

void AwakeLock::ask(const QDBusConnection& bus, const QDBusMessage& call,
                    std::function<void(const QDBusPendingCall&)> answered)
{
    // Has no parent, so it lives past the lock and frees itself once the reply is handled.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    ++token->pendingAnswers;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [token = token, answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         // Counted down before the handler runs, so the handler already sees this
                         // reply as no longer pending.
                         --token->pendingAnswers;
                         answered(*finished);
                         // Deferred because the watcher is still emitting the signal that led
                         // here.
                         finished->deleteLater();
                     });
}

AwakeLock::~AwakeLock()
{
    // Tells replies still on their way that nobody holds the lock any more; without it they would
    // store a hold that nothing gives back explicitly.
    token->released = true;
    token->sleepInhibitor.reset(); // closing our descriptor ends the logind inhibitor
    // Empty when the request was refused, never sent or not yet answered; in the last case the
    // callback returns the cookie.
    if (token->screenSaverCookie) {
        token->unInhibitScreenSaver(*token->screenSaverCookie);
        token->screenSaverCookie.reset();
    }
}

} // namespace tarvik
