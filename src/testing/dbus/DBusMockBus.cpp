/*
 * Runs a private dbus-daemon as a child process, connects to it, and starts further child
 * processes that find it through an environment variable. The constructor writes a configuration,
 * starts the daemon and reads its address from standard output; if a step fails it returns early
 * and the object stays unconnected, which callers see through isUp(). The start methods share
 * startProcess, which keeps each child in one list, and then wait either for a bus name or for a
 * line of output. Stopping ends those children first, then drops the connection, then ends the
 * daemon.
 */
#include "testing/dbus/DBusMockBus.h"

#include <QDBusArgument>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

namespace tarvik::testing {
namespace {

// Limits for processes to start and answer; generous, as a loaded machine can be slow, and never
// what a test asserts on.
constexpr int startLimit = 20000;
constexpr int stopLimit = 5000;

const char* addressVariable(DBusMockBus::Role role)
{
    return role == DBusMockBus::Role::system ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS";
}

// Asks politely first and kills only after stopLimit, so one stubborn process can take up to two
// such waits. A process that never started or has already ended returns at once.
void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(stopLimit)) {
        process.kill();
        process.waitForFinished(stopLimit);
    }
}

} // namespace

QString DBusMockBus::python()
{
    return QStringLiteral("/usr/bin/python3");
}

QString DBusMockBus::missingTool()
{
    // Worked out on the first call and kept for the life of the process, so the Python probe runs
    // at most once and tools installed meanwhile go unnoticed.
    static const QString missing = [] {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return QStringLiteral("dbus-daemon is not installed");
        if (!QFile::exists(python()))
            return QStringLiteral("python3 is not installed");
        QProcess probe;
        probe.start(python(), {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        // waitForFinished is also false when Python could not be started, so a failed start, a
        // timeout, a crash and a failed import all give the same answer.
        if (!probe.waitForFinished(startLimit) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return QStringLiteral("python3-dbusmock is not installed");
        return QString();
    }();
    return missing;
}

DBusMockBus::DBusMockBus(const QString& name) : connectionName(name)
{
    QFile config(folder.filePath(QStringLiteral("bus.conf")));
    if (!folder.isValid() || !config.open(QIODevice::WriteOnly))
        return;
    // A session-type bus of its own that anyone on it may own any name and talk to anyone: the
    // mocks claim system services on it.
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                 "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    // Closing flushes the text to disk, which has to happen before the daemon reads the file.
    config.close();
    // Without forking, the daemon stays the direct child that end() can stop. It prints its
    // address on descriptor 1, the output read below.
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                 QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                                 QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(startLimit))
        return;
    QByteArray line;
    const QDeadlineTimer deadline(startLimit);
    // The address may arrive in pieces, so reading goes on until the newline. All reads share one
    // deadline, and the loop also ends when waitForReadyRead fails, as it does once the daemon has
    // quit.
    while (!line.contains('\n') && !deadline.hasExpired() && daemon.waitForReadyRead(int(deadline.remainingTime())))
        line += daemon.readAllStandardOutput();
    busAddress = QString::fromUtf8(line.trimmed());
    if (!busAddress.isEmpty())
        bus = QDBusConnection::connectToBus(busAddress, connectionName);
}

DBusMockBus::~DBusMockBus()
{
    stop();
}

void DBusMockBus::stop()
{
    // The mocks end while their bus is still there; ending the daemon first would cut their
    // connections under them.
    for (auto& mock : mocks)
        end(*mock);
    mocks.clear();
    // A non-empty address marks a connection that was opened. Clearing it below makes a second
    // stop(), such as the destructor's after an explicit call, skip this block.
    if (!busAddress.isEmpty()) {
        // Qt closes a connection only when its last reference is gone, so the member lets go of it
        // before the name is removed.
        bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(connectionName);
        busAddress.clear();
    }
    end(daemon);
}

void DBusMockBus::becomeProcessBus(Role role) const
{
    qputenv(addressVariable(role), busAddress.toUtf8());
}

QProcess& DBusMockBus::startProcess(Role role, const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& extra)
{
    // The list owns the process through a pointer, so the returned reference stays valid until
    // stop() clears the list. A process that fails to start stays listed too.
    auto& process = *mocks.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(addressVariable(role)), busAddress);
    // Inserted last, so an entry in `extra` wins over the inherited environment and even over the
    // bus address set above.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    // Errors show in the test's own output, while standard output stays readable for
    // startScript().
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process;
}

bool DBusMockBus::waitForService(QProcess& process, const QString& service)
{
    if (!process.waitForStarted(startLimit))
        return false;
    // The watcher exists before the first check, so a name registered between that check and the
    // loop still ends the loop. The process finishing or the time limit ends it as well.
    QDBusServiceWatcher watcher(service, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(startLimit, &loop, &QEventLoop::quit);
    if (!bus.interface()->isServiceRegistered(service))
        loop.exec();
    // The loop does not tell which of the three events ended it, so the bus is asked again and its
    // answer decides.
    return bus.interface()->isServiceRegistered(service);
}

bool DBusMockBus::startMock(Role role, const QStringList& arguments, const QString& service)
{
    return waitForService(startProcess(role, python(), QStringList {QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments), service);
}

bool DBusMockBus::startService(Role role, const QString& program, const QStringList& arguments, const QString& service,
                               const QProcessEnvironment& environment, const QByteArray& input)
{
    QProcess& process = startProcess(role, program, arguments, environment);
    if (!process.waitForStarted(startLimit))
        return false;
    process.write(input);
    // The process sees the end of its input after these bytes, so a service that reads to the end
    // can go on.
    process.closeWriteChannel();
    return waitForService(process, service);
}

bool DBusMockBus::startScript(Role role, const QString& script)
{
    if (!QFile::exists(script))
        return false;
    QProcess& mock = startProcess(role, python(), {script});
    if (!mock.waitForStarted(startLimit))
        return false;
    const QDeadlineTimer deadline(startLimit);
    // Only the first full line counts. A script that exits without printing one makes
    // waitForReadyRead fail, so the call returns then and does not use up the limit.
    while (!mock.canReadLine()) {
        if (deadline.hasExpired() || !mock.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return mock.readLine().startsWith("ready");
}

// The condition is tested before the deadline, so it is checked at least once even with a limit of
// 0, and one that already holds returns without running any events.
bool DBusMockBus::waitUntil(const std::function<bool()>& done, int limit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

QDBusMessage DBusMockBus::mockCall(const QString& service, const QString& path, const QString& method,
                                   const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(arguments);
    // Blocks until the reply arrives; a failure comes back as a message of type ErrorMessage,
    // which the caller has to check.
    return bus.call(call);
}

std::vector<QVariantList> DBusMockBus::methodCalls(const QString& service, const QString& path, const QString& method) const
{
    const QDBusMessage reply = mockCall(service, path, QStringLiteral("GetMethodCalls"), {method});
    std::vector<QVariantList> calls;
    // A failed call gives an empty list, which a caller can't tell from a method that was never
    // called.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return calls;
    // Being const selects the reading overloads of beginStructure() and its kin; the non-const
    // ones are for writing.
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        list.beginStructure();
        // Fields have to be read in order, so the time is taken out only to reach the arguments
        // behind it.
        list >> time >> arguments;
        list.endStructure();
        calls.push_back(arguments);
    }
    list.endArray();
    return calls;
}

} // namespace tarvik::testing
