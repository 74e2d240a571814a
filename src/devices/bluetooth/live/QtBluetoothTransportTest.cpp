/*
 * Runs the Bluetooth transport against a mock BlueZ on a private system bus, and checks the
 * mapping of addresses and manufacturer data without a bus. The mock is started by the first
 * fixture test that needs it, reset before each one and stopped when the program's tests end. Some
 * tests put a small owner of their own behind the transport; others put a real trainer link there
 * and look at its state, its samples and the shared log. Events arrive through Qt's event loop, so
 * a test has to run waitFor() before it can see their effect.
 */
#include "devices/bluetooth/live/QtBluetoothTransport.h"

#include "devices/TrainerServiceError.h"
#include "devices/bluetooth/BluetoothTrainerLink.h"
#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/LiveScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "testing/dbus/DBusMockBus.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QLowEnergyController>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// One private system bus with the mock BlueZ for the whole program: Qt keeps its system bus
// connection once made, and QtBluetooth opens it itself.
struct MockBlueZ {
    std::unique_ptr<testing::DBusMockBus> bus; // made once the application exists
    // Empty when the mock is up. The constructor cannot fail a test itself, so it leaves the
    // reason here for SetUp() to assert on.
    std::string problem;

    // The order is fixed: the application first, then the bus, then its role as the process's
    // system bus, and the mock script last. If Qt opened its system bus before that role was
    // taken, it would stay on the machine's real one.
    MockBlueZ()
    {
        testApplication();
        bus = std::make_unique<testing::DBusMockBus>(QStringLiteral("bluez-system"));
        if (!bus->isUp()) {
            problem = "the private bus did not start";
            return;
        }
        bus->becomeProcessBus(testing::DBusMockBus::Role::system);
        if (!bus->startScript(testing::DBusMockBus::Role::system, qEnvironmentVariable("TARVIK_BLUEZ_MOCK")))
            problem = "the mock BlueZ did not start";
    }
    void stop() { bus->stop(); }
    // Made on first use; the program's end stops its processes (see below).
    static MockBlueZ*& instance()
    {
        // Handing out a reference to the pointer lets shared() fill it in, while the teardown can
        // ask whether a mock exists without starting one.
        static MockBlueZ* made = nullptr;
        return made;
    }
    static MockBlueZ& shared()
    {
        if (!instance())
            instance() = new MockBlueZ();
        return *instance();
    }
    // Adds or removes the adapter "hci0".
    bool adapter(bool present)
    {
        // A D-Bus error reply, such as a refusal by the mock, comes back as false; it does not
        // throw.
        QDBusInterface bluez("org.bluez", "/", "org.bluez.Mock", QDBusConnection::systemBus());
        const auto reply = present ? bluez.call("AddAdapter", "hci0", "tarvik-test") : bluez.call("RemoveAdapter", "hci0");
        return reply.type() != QDBusMessage::ErrorMessage;
    }
    // The BlueZ every test starts from, whatever the one before left: no adapter and no device (the
    // mock makes the devices again once an adapter discovers).
    void reset()
    {
        QDBusInterface bluez("org.bluez", "/", "org.bluez.Mock", QDBusConnection::systemBus());
        // Refused when there is no adapter, which is the state wanted.
        bluez.call("RemoveAdapterWithDevices", "hci0");
    }
};

struct MockBlueZEnvironment : ::testing::Environment {
    void TearDown() override
    {
        // A run in which no fixture test got as far as shared() has no mock, and nothing to stop.
        if (MockBlueZ::instance())
            MockBlueZ::instance()->stop();
    }
};
// Registered while the program's globals are initialised, which is before the tests run, as
// googletest requires. Googletest takes ownership of the object; the variable exists only to make
// the call happen.
[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new MockBlueZEnvironment);

// Runs the event loop until `done` holds, for at most `limit` ms of real time.
bool waitFor(const std::function<bool()>& done, int limit = 15000)
{
    return testing::DBusMockBus::waitUntil(done, limit);
}

struct QtBluetoothTransportTest : ::testing::Test {
    LiveScheduler scheduler;
    Scheduler& timers = scheduler;
    // Filled by the log callbacks of the transport and the link, one entry per line in the order
    // they came; logged() and transcript() read it.
    std::vector<std::string> lines;

    void SetUp() override
    {
        // Has to stand before shared(), whose first call starts the bus and the mock.
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        // Stops here if the mock failed to start, since reset() would then be talking to a bus
        // without it.
        ASSERT_EQ(MockBlueZ::shared().problem, "");
        MockBlueZ::shared().reset();
    }
    // Declared after `scheduler` and `lines`, so it is destroyed before them and its log callback
    // never outlives the list it writes to.
    std::shared_ptr<QtBluetoothTransport> transport;

    // The link and the transport get the same log callback, so their lines interleave in the order
    // of events. The fixture keeps its own share of the transport, which lets a test reach the Qt
    // objects beneath the link.
    std::unique_ptr<BluetoothTrainerLink> makeLink()
    {
        const auto log = [this](std::string_view area, const std::string& line) { lines.push_back(std::string(area) + " " + line); };
        transport = std::make_shared<QtBluetoothTransport>(scheduler, log);
        return std::make_unique<BluetoothTrainerLink>(
            transport, timers, [this] { return scheduler.now(); }, log);
    }
    // Everything the transport and the link logged, for a failure's message.
    std::string transcript() const
    {
        std::string all;
        for (const auto& line : lines)
            all += line + "\n";
        return all;
    }
    // Looks inside one line at a time; a fragment spanning two lines is not found. The area name
    // stands before each line, so "ftms target_power" matches area and text together.
    bool logged(std::string_view fragment) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(fragment) != std::string::npos; });
    }
};

TEST(QtBluetoothTransportIDs, AddressesMapToStableUpperCaseUuidsAndManufacturerDataIsRebuilt)
{
    const QBluetoothAddress address("C4:3A:11:22:33:01");
    const std::string id = QtBluetoothTransport::deviceID(address);
    // 32 hex digits and four hyphens, the length of a UUID without braces.
    EXPECT_EQ(id.size(), 36u);
    // The same address in lower case has to give the same id, and the next one, differing in its
    // last digit, another.
    EXPECT_EQ(id, QtBluetoothTransport::deviceID(QBluetoothAddress("c4:3a:11:22:33:01")));
    EXPECT_NE(id, QtBluetoothTransport::deviceID(QBluetoothAddress("C4:3A:11:22:33:02")));
    EXPECT_EQ(id, QString::fromStdString(id).toUpper().toStdString());

    QBluetoothDeviceInfo info(address, "Zwift Click", 0);
    // Qt keeps the company number apart from the payload. The rebuilt bytes put it back in front,
    // low byte first: 0x094A becomes 4A 09, followed by 0B 01.
    info.setManufacturerData(0x094A, QByteArray::fromHex("0b01"));
    EXPECT_EQ(QtBluetoothTransport::manufacturerBytes(info), (Data {0x4A, 0x09, 0x0B, 0x01}));
}

TEST_F(QtBluetoothTransportTest, NoAdapterIsUnsupportedWithoutACrash)
{
    MockBlueZ::shared().adapter(false);
    auto link = makeLink();
    // The log line and the link's error are awaited separately, as the error may follow the state
    // in a later turn of the event loop.
    ASSERT_TRUE(waitFor([&] { return logged("state=unsupported"); }));
    ASSERT_TRUE(waitFor([&] { return link->connectionError().has_value(); }));
    EXPECT_EQ(link->connectionError(), "Bluetooth is unavailable. Check Bluetooth access in Settings, then try again.");
    try {
        link->startScan();
        // Reached only if startScan() returns normally. FAIL() records the failure and leaves the
        // test, so the handler below sees nothing but what the link threw.
        FAIL() << "the scan started";
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::bluetoothUnavailable);
    }
    EXPECT_THROW(link->connect("6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0001"), TrainerServiceError);
}

// An owner whose every event fails.
struct FailingOwner final : BluetoothTransportOwner {
    // Being [[noreturn]], it lets discoveryFailed(), which has a bool to return, do without a
    // return statement.
    [[noreturn]] static void fail() { throw MessageError("the owner failed"); }
    void radioOn() override { fail(); }
    void radioOff(const std::string&) override { fail(); }
    void restore(const std::string&) override { fail(); }
    void scanStarted() override { fail(); }
    void seen(const std::string&, const std::string&, const std::set<std::string>&, int) override { fail(); }
    void note(const std::string&, const std::string&, const std::string&) override { fail(); }
    void connected(const std::string&) override { fail(); }
    void connectFailed(const std::string&, const std::optional<std::string>&) override { fail(); }
    void disconnected(const std::string&, const std::optional<std::string>&) override { fail(); }
    void discovered(const std::string&, const std::vector<BluetoothService>&) override { fail(); }
    bool discoveryFailed(const std::string&, const std::optional<std::string>&) override { fail(); }
    void subscribed(const std::string&, const std::string&, bool) override { fail(); }
    void received(const std::string&, const std::string&, const std::optional<Data>&) override { fail(); }
    void written(const std::string&, const std::string&, const std::optional<std::string>&) override { fail(); }
};

// Owner callbacks are called from Qt's event loop, which exceptions must not pass through. With no
// adapter the radio is reported off, which is enough to make the owner throw; the transport has to
// catch that and log its text.
TEST_F(QtBluetoothTransportTest, AFailingOwnerEventIsLoggedAndStaysOutOfTheEventLoop)
{
    MockBlueZ::shared().adapter(false);
    FailingOwner owner;
    // A local transport, hiding the fixture's member of that name, because this test puts its own
    // owner where makeLink() would put a link.
    QtBluetoothTransport transport(scheduler, [this](std::string_view area, const std::string& line) {
        lines.push_back(std::string(area) + " " + line);
    });
    transport.setOwner(&owner);
    bool reported = false;
    // The event loop runs inside waitFor(), so this is where an escaping exception would surface.
    // The result is kept in `reported` to tell a timeout from a throw.
    EXPECT_NO_THROW(reported = waitFor([&] { return logged("bluetooth event failed: the owner failed"); }));
    EXPECT_TRUE(reported);
    transport.setOwner(nullptr);
}

// An owner that counts what it is told of devices.
struct CountingOwner final : BluetoothTransportOwner {
    bool radio = false;
    std::set<std::string> listed;
    // Counted per device id. Indexing an id not seen yet creates a zero, so the waits below can
    // compare the count before the first failure.
    std::map<std::string, int> failures;
    void radioOn() override { radio = true; }
    void radioOff(const std::string&) override { radio = false; }
    void restore(const std::string&) override {}
    void scanStarted() override {}
    void seen(const std::string& id, const std::string&, const std::set<std::string>&, int) override { listed.insert(id); }
    void note(const std::string&, const std::string&, const std::string&) override {}
    void connected(const std::string&) override {}
    void connectFailed(const std::string& id, const std::optional<std::string>&) override { ++failures[id]; }
    void disconnected(const std::string&, const std::optional<std::string>&) override {}
    void discovered(const std::string&, const std::vector<BluetoothService>&) override {}
    // True tells the transport to give up the discovery when one service cannot be read.
    bool discoveryFailed(const std::string&, const std::optional<std::string>&) override { return true; }
    void subscribed(const std::string&, const std::string&, bool) override {}
    void received(const std::string&, const std::string&, const std::optional<Data>&) override {}
    void written(const std::string&, const std::string&, const std::optional<std::string>&) override {}
};

TEST_F(QtBluetoothTransportTest, AFailedDeviceIsRetriedAfterThePauseUnlessItIsReleasedMeanwhile)
{
    ASSERT_TRUE(MockBlueZ::shared().adapter(true));
    // Time for the transport moves only when the test advances this scheduler, while the mock
    // answers in real time. The pause can so be stepped through exactly, without sleeping.
    ManualScheduler retries;
    CountingOwner owner;
    QtBluetoothTransport transport(retries);
    transport.setOwner(&owner);
    ASSERT_TRUE(waitFor([&] { return owner.radio; }));
    transport.startScan();
    const std::string unreachable = QtBluetoothTransport::deviceID(QBluetoothAddress("C4:3A:11:22:33:03"));
    ASSERT_TRUE(waitFor([&] { return owner.listed.contains(unreachable); }));
    transport.open(unreachable, DeviceType::trainer);
    ASSERT_TRUE(waitFor([&] { return owner.failures[unreachable] == 1; }));

    // Asked again at once, the attempt waits out the pause.
    const double pause = QtBluetoothTransport::retryMilliseconds / 1000.0;
    transport.reconnect(unreachable);
    // Stops a tenth of a second short of the pause: no attempt may have begun. The next tenth
    // completes it, and the device must then count as linked.
    retries.advance(pause - 0.1);
    EXPECT_FALSE(transport.isLinked(unreachable));
    retries.advance(0.1);
    EXPECT_TRUE(transport.isLinked(unreachable));
    // A second failure shows that the retry really went out to BlueZ and did not just mark the
    // device as linked.
    ASSERT_TRUE(waitFor([&] { return owner.failures[unreachable] == 2; }));

    // Released while it waits, the device is not connected again.
    transport.reconnect(unreachable);
    // close() comes while the retry is still waiting. Advancing by the whole pause would start the
    // attempt if it had not been dropped.
    transport.close(unreachable);
    retries.advance(pause);
    EXPECT_FALSE(transport.isLinked(unreachable));
    transport.stopScan();
    transport.setOwner(nullptr);
}

TEST_F(QtBluetoothTransportTest, FailedServiceDiscoveryFailsTheTrainerInTheRidersWords)
{
    ASSERT_TRUE(MockBlueZ::shared().adapter(true));
    auto link = makeLink();
    std::vector<DiscoveredDevice> listed;
    auto listing = link->discovered().subscribe([&](const auto& list) { listed = list; });
    ASSERT_TRUE(waitFor([&] { return logged("state=on"); }));
    link->startScan();
    const QBluetoothAddress address("C4:3A:11:22:33:04");
    const std::string stuck = QtBluetoothTransport::deviceID(address);
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(listed.begin(), listed.end(), [&](const auto& d) { return d.id == stuck; });
    }));
    link->connect(stuck);
    // The link does not expose its controller, so it is picked from the transport's child objects
    // by remote address. Requiring a state other than unconnected makes the wait last until the
    // attempt is under way.
    QLowEnergyController* controller = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (auto* c : transport->findChildren<QLowEnergyController*>())
            if (c->remoteAddress() == address && c->state() != QLowEnergyController::UnconnectedState)
                controller = c;
        return controller != nullptr;
    }));

    // What Qt reports when the link is up but the trainer's services cannot be read; the mock never
    // resolves them, so the discovery stays open until the error arrives.
    emit controller->connected();
    // The device has to count as connected before the error is raised; only then is the error
    // about reading services and not about a failed connection.
    ASSERT_TRUE(transport->connectedIDs().contains(stuck));
    emit controller->errorOccurred(QLowEnergyController::UnknownError);
    // Five seconds are enough here, since the error is emitted by the test itself and needs no
    // answer from the mock.
    ASSERT_TRUE(waitFor([&] { return link->connectionError().has_value(); }, 5000));
    EXPECT_EQ(link->connectionError(), "Could not read trainer services. Reconnect and try again.");
    EXPECT_TRUE(logged("code=other"));
    link->stopScan();
}

TEST_F(QtBluetoothTransportTest, ScansConnectsTakesErgControlAndReadsPower)
{
    ASSERT_TRUE(MockBlueZ::shared().adapter(true));
    auto link = makeLink();
    std::vector<DiscoveredDevice> listed;
    std::vector<TrainerSample> samples;
    auto listing = link->discovered().subscribe([&](const auto& list) { listed = list; });
    auto sampling = link->samples().subscribe([&](const TrainerSample& s) { samples.push_back(s); });
    ASSERT_TRUE(waitFor([&] { return logged("state=on"); }));
    link->startScan();
    const std::string trainer = QtBluetoothTransport::deviceID(QBluetoothAddress("C4:3A:11:22:33:01"));
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(listed.begin(), listed.end(), [&](const auto& d) { return d.id == trainer; });
    }));
    // `listed` is replaced whenever the link publishes a new list, which would leave this iterator
    // dangling. It is therefore used before the event loop runs again.
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& d) { return d.id == trainer; });
    EXPECT_EQ(found->name, "KICKR CORE 5A1F");
    EXPECT_TRUE(found->services.contains("1826"));

    link->connect(trainer);
    ASSERT_TRUE(waitFor([&] { return link->connectionState() == TrainerConnection::connected; }))
        << transcript();
    EXPECT_TRUE(logged("ready simulation=yes power=0-2000"));
    EXPECT_TRUE(link->connectedDeviceIDs().contains(trainer));

    // The target is 150 W but the sample awaited below is 200 W: the test checks that the command
    // was sent and that bike data come back, not that the power follows the target.
    link->setErgTarget(150);
    ASSERT_TRUE(waitFor([&] { return logged("ftms target_power"); })) << transcript();
    ASSERT_TRUE(waitFor([&] { return !samples.empty() && samples.back().powerWatts == 200; }));
    EXPECT_EQ(samples.back().sources.power, SensorSource::trainer);

    // The trainer vanishes: the link is down, the trainer stays named and nothing has failed.
    QDBusInterface device("org.bluez", "/org/bluez/hci0/dev_C4_3A_11_22_33_01", "org.freedesktop.DBus.Mock",
                          QDBusConnection::systemBus());
    // The object path spells the address with underscores. Clearing both properties in one call
    // makes the drop look like one change by BlueZ, not a request by the app.
    device.call("UpdateProperties", "org.bluez.Device1", QVariantMap {{"ServicesResolved", false}, {"Connected", false}});
    ASSERT_TRUE(waitFor([&] { return link->connectionState() == TrainerConnection::disconnected; }));
    // A lost connection is not a failure: the trainer's id is kept and no error is shown, unlike
    // the refused connection further down.
    EXPECT_EQ(link->connectedTrainerID(), trainer);
    EXPECT_FALSE(link->connectionError());
    EXPECT_TRUE(logged("trainer wahoo disconnected"));
    link->disconnectExtra(trainer, DeviceType::trainer);

    // A trainer BlueZ cannot connect fails in the rider's words.
    const std::string unreachable = QtBluetoothTransport::deviceID(QBluetoothAddress("C4:3A:11:22:33:03"));
    // This device may be listed later than the first one, so it gets its own wait before connect()
    // names it.
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(listed.begin(), listed.end(), [&](const auto& d) { return d.id == unreachable; });
    }));
    link->connect(unreachable);
    ASSERT_TRUE(waitFor([&] { return link->connectionError().has_value(); })) << transcript();
    EXPECT_EQ(link->connectionError(), "Could not connect to the trainer. Wake it up and try again.");
    EXPECT_TRUE(logged("trainer wahoo connect failed"));
    link->stopScan();
}

} // namespace
} // namespace tarvik
