#pragma once

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace tarvik {

// For tests: a private D-Bus daemon (standing in for the system or the session bus) with
// python3-dbusmock services on it, so nothing ever reaches the machine's own buses. The daemon
// activates nothing: a service is there only when a test starts its mock.
class DBusMockBus {
public:
    // The Python that can run dbusmock, or empty when none can (the tests are skipped then).
    static QString python()
    {
        static const QString found = [] {
            for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
                const QString program = QStandardPaths::findExecutable(candidate);
                if (program.isEmpty() && !QFile::exists(candidate))
                    continue;
                QProcess probe;
                probe.start(program.isEmpty() ? candidate : program, {"-c", "import dbusmock"});
                if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                    return program.isEmpty() ? candidate : program;
            }
            return QString();
        }();
        return found;
    }

    static bool available() { return !python().isEmpty() && !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

    // Starts the daemon; `name` tells the connections of different buses apart.
    explicit DBusMockBus(const QString& name) : connectionName(name)
    {
        QFile config(folder.filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
        if (!daemon.waitForStarted(10000))
            return;
        QByteArray line;
        const QDeadlineTimer deadline(10000);
        while (!line.contains('\n') && !deadline.hasExpired() && daemon.waitForReadyRead(int(deadline.remainingTime())))
            line += daemon.readAllStandardOutput();
        address = QString::fromUtf8(line.trimmed());
        if (!address.isEmpty())
            bus = QDBusConnection::connectToBus(address, connectionName);
    }

    ~DBusMockBus()
    {
        for (auto& mock : mocks) {
            mock->terminate();
            if (!mock->waitForFinished(5000))
                mock->kill();
        }
        QDBusConnection::disconnectFromBus(connectionName);
        daemon.terminate();
        if (!daemon.waitForFinished(5000))
            daemon.kill();
    }

    bool isUp() const { return bus.isConnected(); }
    const QDBusConnection& connection() const { return bus; }

    // Runs `python3 -m dbusmock <arguments>` against this bus in the given role ("system" or
    // "session") and waits until `service` is on the bus.
    bool startMock(const QString& role, const QStringList& arguments, const QString& service)
    {
        auto& mock = mocks.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(role == "system" ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS", address);
        mock->setProcessEnvironment(environment);
        mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock->start(python(), QStringList {"-m", "dbusmock"} + arguments);
        if (!mock->waitForStarted(10000))
            return false;
        QDBusServiceWatcher watcher(service, bus, QDBusServiceWatcher::WatchForRegistration);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
        QObject::connect(mock.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!bus.interface()->isServiceRegistered(service))
            loop.exec();
        return bus.interface()->isServiceRegistered(service);
    }

    // Calls `method` of dbusmock's control interface on the mock object `path` of `service`.
    QDBusMessage mockCall(const QString& service, const QString& path, const QString& method, const QVariantList& arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        return bus.call(call);
    }

    // The arguments of every call of `method` that mock object has seen, oldest first.
    std::vector<QVariantList> methodCalls(const QString& service, const QString& path, const QString& method) const
    {
        const QDBusMessage reply = mockCall(service, path, QStringLiteral("GetMethodCalls"), {method});
        std::vector<QVariantList> calls;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return calls;
        const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            qulonglong time = 0;
            QVariantList arguments;
            list.beginStructure();
            list >> time >> arguments;
            list.endStructure();
            calls.push_back(arguments);
        }
        list.endArray();
        return calls;
    }

    // Runs the event loop until `done` holds, or gives up after a generous limit. Used for
    // answers from the mock processes; time itself is never checked.
    static bool waitUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer limit(20000);
        while (!done()) {
            if (limit.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

private:
    QString connectionName;
    QTemporaryDir folder;
    QProcess daemon;
    QString address;
    QDBusConnection bus {QString()};
    std::list<std::unique_ptr<QProcess>> mocks;
};

} // namespace tarvik
