#pragma once

#include "testing/MissingTool.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace tarvik::testing {

// For tests: a private D-Bus daemon standing in for the system or the session bus, with mock
// services on it (python3-dbusmock templates or a script of the test's own), so nothing ever
// reaches the machine's own buses. The daemon activates nothing: a service is there only when a
// test starts its mock. A test that finds the tools missing skips (fails under CI=true) through
// TARVIK_SKIP_WITHOUT_DBUS_MOCK(); a bus or mock that does not come up with the tools installed
// is a failure, never a skip.
class DBusMockBus {
public:
    // The bus a mock serves as: it finds this bus's address under DBUS_SYSTEM_BUS_ADDRESS or
    // DBUS_SESSION_BUS_ADDRESS.
    enum class Role { system,
                      session };

    // What is missing to run mocks (dbus-daemon, python3-dbusmock), or empty when nothing is.
    static QString missingTool();
    // The Python that runs dbusmock: the system one, where Debian installs it.
    static QString python();

    // Starts the daemon; `name` tells the connections of different buses apart.
    explicit DBusMockBus(const QString& name);
    ~DBusMockBus();
    DBusMockBus(const DBusMockBus&) = delete;
    DBusMockBus& operator=(const DBusMockBus&) = delete;

    bool isUp() const { return bus.isConnected(); }
    const QDBusConnection& connection() const { return bus; }
    const QString& address() const { return busAddress; }

    // Makes this bus the process's own bus in `role`, for code that opens
    // QDBusConnection::systemBus() or sessionBus() itself (Qt keeps that connection once made, so
    // call this before the first use).
    void becomeProcessBus(Role role) const;

    // Runs `python3 -m dbusmock <arguments>` against this bus in `role` and waits until
    // `service` is on the bus.
    bool startMock(Role role, const QStringList& arguments, const QString& service);
    // Runs a mock script of the test's own with the system Python against this bus in `role` and
    // waits until it prints a line starting with "ready".
    bool startScript(Role role, const QString& script);
    // Runs a real service, `program` with `arguments`, against this bus in `role`, with
    // `environment` over the process's own and `input` on its standard input, and waits until
    // `service` is on the bus. It ends with the bus.
    bool startService(Role role, const QString& program, const QStringList& arguments, const QString& service,
                      const QProcessEnvironment& environment = {}, const QByteArray& input = {});

    // Calls `method` of dbusmock's control interface on the mock object `path` of `service`.
    QDBusMessage mockCall(const QString& service, const QString& path, const QString& method,
                          const QVariantList& arguments) const;
    // The arguments of every call of `method` that mock object has seen, oldest first.
    std::vector<QVariantList> methodCalls(const QString& service, const QString& path, const QString& method) const;

    // Ends the mocks and the daemon; the destructor does it too.
    void stop();

    // Runs the event loop until `done` holds, or gives up after a generous limit (milliseconds).
    // Used for answers from the mock processes; time itself is never checked.
    static bool waitUntil(const std::function<bool()>& done, int limit = 20000);

private:
    QProcess& startProcess(Role role, const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment = {});
    bool waitForService(QProcess& process, const QString& service);

    QString connectionName;
    QTemporaryDir folder;
    QProcess daemon;
    QString busAddress;
    QDBusConnection bus {QString()};
    std::list<std::unique_ptr<QProcess>> mocks;
};

} // namespace tarvik::testing

// Skips the current test when dbus-daemon or python3-dbusmock is missing, or fails it in CI.
#define TARVIK_SKIP_WITHOUT_DBUS_MOCK()                                                    \
    do {                                                                                   \
        if (const QString missingDBusTool = ::tarvik::testing::DBusMockBus::missingTool(); \
            !missingDBusTool.isEmpty())                                                    \
            TARVIK_SKIP_WITHOUT_TOOL(missingDBusTool.toStdString());                       \
    } while (false)
