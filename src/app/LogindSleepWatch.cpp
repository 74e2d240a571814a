/*
 * Translates logind's D-Bus signals into Qt signals and holds a file descriptor that delays sleep.
 * Starting subscribes and asks for the descriptor; a sleep announcement runs the handlers and then
 * drops it, and a wake announcement asks for it again. The request is asynchronous, so a flag
 * marks the time between asking and the reply.
 */
#include "app/LogindSleepWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(sleepLog, "tarvik.sleep")

} // namespace

LogindSleepWatch::LogindSleepWatch(QDBusConnection bus, QObject* parent) : QObject(parent), bus(std::move(bus)) {}

LogindSleepWatch::~LogindSleepWatch() = default;

void LogindSleepWatch::start()
{
    // The flag is set only past this check, so a call on an unconnected bus does not count as the
    // one start.
    if (started || !bus.isConnected())
        return;
    started = true;
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                QStringLiteral("PrepareForShutdown"), this, SLOT(prepareForShutdown(bool)));
    takeInhibitor();
}

void LogindSleepWatch::prepareForSleep(bool starting)
{
    if (starting) {
        // Directly connected handlers finish inside this emit, so a held delay still applies while
        // they run; releasing first could let the system sleep before they are done.
        emit willSleep();
        // The ride is secured: the system may go on.
        releaseInhibitor();
        return;
    }
    emit didWake();
    takeInhibitor();
}

void LogindSleepWatch::prepareForShutdown(bool starting)
{
    if (starting)
        emit sessionEnding();
}

void LogindSleepWatch::takeInhibitor()
{
    // At most one request is under way and at most one descriptor is held.
    if (asking || inhibitor.isValid())
        return;
    asking = true;
    auto call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                               QString::fromLatin1(interface), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("tarvik") << QStringLiteral("Securing the ride in progress")
         << QStringLiteral("delay");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Cleared on failure too, so the next wake can ask again.
        asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *done;
        if (reply.isError()) {
            qCInfo(sleepLog) << "no sleep delay:" << reply.error().message();
            return;
        }
        inhibitor = reply.value();
        emit inhibitorChanged();
    });
}

void LogindSleepWatch::releaseInhibitor()
{
    if (!inhibitor.isValid())
        return;
    // Dropping the last copy closes the descriptor, which releases the delay.
    inhibitor = QDBusUnixFileDescriptor();
    emit inhibitorChanged();
}

} // namespace tarvik
