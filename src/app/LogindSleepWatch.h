#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace tarvik {

// The system's sleep and shutdown as logind announces them on the system bus. While it runs it
// holds a sleep delay inhibitor, so the system waits (up to logind's limit) until the handlers of
// `willSleep` have secured the ride; the inhibitor is released right after them and taken again
// on wake. Without logind nothing is announced and nothing fails. Main thread only.
class LogindSleepWatch final : public QObject {
    Q_OBJECT
    friend struct LogindSleepWatchInternals;

public:
    static constexpr const char* service = "org.freedesktop.login1";
    static constexpr const char* path = "/org/freedesktop/login1";
    static constexpr const char* interface = "org.freedesktop.login1.Manager";

    explicit LogindSleepWatch(QDBusConnection bus, QObject* parent = nullptr);
    ~LogindSleepWatch() override;

    void start();

signals:
    void willSleep();
    void didWake();
    // The system is about to power off or restart: the user session ends.
    void sessionEnding();
    void inhibitorChanged();

private slots:
    void prepareForSleep(bool starting);
    void prepareForShutdown(bool starting);

private:
    void takeInhibitor();
    void releaseInhibitor();

    QDBusConnection bus;
    QDBusUnixFileDescriptor inhibitor;
    bool asking = false;
    bool started = false;
};

} // namespace tarvik
