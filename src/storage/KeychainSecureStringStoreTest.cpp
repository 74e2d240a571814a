#include "storage/KeychainSecureStringStore.h"

#include "storage/CachedSecureStringStore.h"
#include "foundation/SecureStoreError.h"
#include "testing/TestPaths.h"
#include "testing/dbus/DBusMockBus.h"
#include "storage/testing/CachedSecureStringStoreInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// Qt's `signals` keyword is a name in GIO's headers; nothing below declares Qt signals.
#undef signals
#include <libsecret/secret.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <unistd.h>

namespace tarvik {
namespace {

std::int32_t statusOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SecureStoreError& error) {
        return error.status();
    }
    return 0;
}

// The one application of the process, for the suites that wait on a private bus.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "keychain-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// libsecret and GIO keep the first session bus connection of a process for its whole life, so
// one suite per process may bring a bus of its own; ctest runs each test in a process of its own.
bool claimSessionBus(const std::string& suite)
{
    static std::string owner;
    if (owner.empty())
        owner = suite;
    return owner == suite;
}

constexpr const char* busTakenReason = "another suite of this process has the session bus: run it alone (ctest does)";

// Lets the process outlive the private bus: libsecret's connection would end it when its bus goes.
void keepTheProcessWhenTheBusGoes()
{
    if (GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(session, FALSE);
        g_object_unref(session);
    }
}

TEST(KeychainSecureStringStore, RefusesKeysAndValuesTheServiceCannotCarry)
{
    // Checked before any bus call, so this needs no Secret Service.
    KeychainSecureStringStore store("app.tarvik.tests");
    const std::string nulKey("a\0b", 3);
    const std::string badUtf8 = "\xff\xfe";
    EXPECT_EQ(statusOf([&] { store.read(nulKey); }), -50);
    EXPECT_EQ(statusOf([&] { store.write(badUtf8, "v"); }), -50);
    EXPECT_EQ(statusOf([&] { store.write("k", badUtf8); }), -50);
    EXPECT_EQ(statusOf([&] { store.write("k", "\xed\xa0\x80"); }), -50); // a UTF-16 surrogate
    EXPECT_EQ(statusOf([&] { store.remove(nulKey); }), -50);
    EXPECT_EQ(statusOf([&] { KeychainSecureStringStore(nulKey).allKeys(); }), -50);
}

TEST(KeychainSecureStringStore, WithoutASecretServiceEveryOperationFails)
{
    // No plaintext fallback: a missing session bus is an error, never a silent success.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvik-test-bus", 1);
    KeychainSecureStringStore store("app.tarvik.tests");
    EXPECT_EQ(statusOf([&] { store.read("k"); }), KeychainSecureStringStore::statusNotAvailable);
    EXPECT_EQ(statusOf([&] { store.write("k", "v"); }), KeychainSecureStringStore::statusNotAvailable);
    EXPECT_EQ(statusOf([&] { store.remove("k"); }), KeychainSecureStringStore::statusNotAvailable);
    EXPECT_EQ(statusOf([&] { store.allKeys(); }), KeychainSecureStringStore::statusNotAvailable);
}

// Against a real Secret Service: gnome-keyring on a private session bus, with a throw-away
// "login" keyring in a folder of the suite's own, created and unlocked with a test password, so
// the rider's own keyrings are never touched.
class KeychainLive : public ::testing::Test {
protected:
    static QString missingTool()
    {
        if (const QString missing = tarvik::testing::DBusMockBus::missingTool(); !missing.isEmpty())
            return missing;
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
            return QStringLiteral("gnome-keyring is not installed");
        return QString();
    }
    static void SetUpTestSuite()
    {
        if (!missingTool().isEmpty())
            return;
        busTaken = !claimSessionBus("KeychainLive");
        if (busTaken)
            return;
        application();
        home = new QTemporaryDir();
        bus = new tarvik::testing::DBusMockBus(QStringLiteral("keychain-live"));
        bus->becomeProcessBus(tarvik::testing::DBusMockBus::Role::session);
        QDir(home->path()).mkpath(QStringLiteral("data"));
        QDir(home->path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home->filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home->path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home->filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home->filePath(QStringLiteral("runtime")));
        // --unlock reads the password from standard input and creates the login keyring with it.
        serviceUp = home->isValid() && bus->isUp() &&
                    bus->startService(tarvik::testing::DBusMockBus::Role::session, QStringLiteral("gnome-keyring-daemon"),
                                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")},
                                      QStringLiteral("org.freedesktop.secrets"), environment, "testpassword");
    }
    static void TearDownTestSuite()
    {
        if (bus)
            keepTheProcessWhenTheBusGoes();
        delete bus;
        bus = nullptr;
        delete home;
        home = nullptr;
    }
    void SetUp() override
    {
        if (const QString missing = missingTool(); !missing.isEmpty())
            TARVIK_SKIP_WITHOUT_TOOL(missing.toStdString());
        if (busTaken)
            GTEST_SKIP() << busTakenReason;
        ASSERT_TRUE(serviceUp) << "gnome-keyring did not come up on the private bus";
    }

    static inline bool busTaken = false;
    static inline QTemporaryDir* home = nullptr;
    static inline tarvik::testing::DBusMockBus* bus = nullptr;
    static inline bool serviceUp = false;

    // A service of its own per test, so tests never see each other's items.
    static std::string serviceFor(const char* name)
    {
        return std::string("app.tarvik.tests.") + name + "." + std::to_string(getpid());
    }

    static std::vector<std::string> sorted(std::vector<std::string> keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Stores raw bytes the way another program could, bypassing the store's own checks.
    static void plantBytes(const std::string& service, const std::string& account, const std::string& bytes,
                           const char* schemaName = KeychainSecureStringStore::schemaName)
    {
        SecretSchema schema {};
        schema.name = schemaName;
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        SecretValue* value = secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
        GError* error = nullptr;
        secret_password_store_binary_sync(&schema, SECRET_COLLECTION_DEFAULT, "planted", value, nullptr, &error,
                                          "service", service.c_str(), "account", account.c_str(), nullptr);
        secret_value_unref(value);
        ASSERT_EQ(error, nullptr) << error->message;
    }
};

TEST_F(KeychainLive, WritesReadsOverwritesAndRemoves)
{
    KeychainSecureStringStore store(serviceFor("roundTrip"));
    EXPECT_EQ(store.read("riders_v1"), std::nullopt);
    EXPECT_EQ(store.allKeys(), std::vector<std::string> {});

    store.write("riders_v1", "one");
    EXPECT_EQ(store.read("riders_v1"), "one");
    store.write("riders_v1", "two");
    EXPECT_EQ(store.read("riders_v1"), "two");
    // The overwrite replaced the item rather than adding a second one.
    EXPECT_EQ(store.allKeys(), std::vector<std::string> {"riders_v1"});

    const std::pair<std::string, std::string> values[] = {
        {"empty", ""},
        {"unicode", "Zürich — 東京 🚴"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"rider.3f2a.velmora_session_v1", R"({"token":"abc\/def"})"},
    };
    for (const auto& [key, value] : values) {
        store.write(key, value);
        EXPECT_EQ(store.read(key), value) << key;
    }

    store.remove("riders_v1");
    EXPECT_EQ(store.read("riders_v1"), std::nullopt);
    store.remove("riders_v1");
    store.remove("never written");
    EXPECT_EQ(sorted(store.allKeys()),
              (std::vector<std::string> {"embedded NUL", "empty", "rider.3f2a.velmora_session_v1", "unicode"}));
}

TEST_F(KeychainLive, ItemsThatAreNotUtf8FailWithTheDecodeStatus)
{
    auto service = serviceFor("decode");
    plantBytes(service, "bad", std::string("\xff\xfe\x00\x01", 4));
    KeychainSecureStringStore store(service);
    try {
        store.read("bad");
        FAIL() << "read an item that is not UTF-8";
    } catch (const SecureStoreError& error) {
        EXPECT_EQ(error.status(), -26275);
        EXPECT_EQ(error.description(), "Secure storage could not be accessed (-26275).");
    }
    EXPECT_EQ(store.allKeys(), std::vector<std::string> {"bad"});
    store.remove("bad");
    EXPECT_EQ(store.read("bad"), std::nullopt);
}

TEST_F(KeychainLive, ServicesAndSchemasAreKeptApart)
{
    KeychainSecureStringStore first(serviceFor("first"));
    KeychainSecureStringStore second(serviceFor("second"));
    first.write("shared", "first");
    first.write("onlyFirst", "1");
    second.write("shared", "second");
    // Same attributes under another schema: a different program's item, never ours.
    plantBytes(first.service(), "foreign", "x", "org.example.Other");

    EXPECT_EQ(first.read("shared"), "first");
    EXPECT_EQ(second.read("shared"), "second");
    EXPECT_EQ(second.read("onlyFirst"), std::nullopt);
    EXPECT_EQ(first.read("foreign"), std::nullopt);
    EXPECT_EQ(sorted(first.allKeys()), (std::vector<std::string> {"onlyFirst", "shared"}));
    EXPECT_EQ(second.allKeys(), std::vector<std::string> {"shared"});

    second.remove("shared");
    EXPECT_EQ(first.read("shared"), "first");
}

TEST_F(KeychainLive, TheCacheWarmsUpFromTheKeychain)
{
    auto keychain = std::make_shared<KeychainSecureStringStore>(serviceFor("cache"));
    keychain->write("riders_v1", "[]");
    keychain->write("rider.a.velmora_session_v1", "token");

    CachedSecureStringStore cache(keychain, true);
    ASSERT_TRUE(CachedSecureStringStoreInternals::hasWarmUp(cache));
    cache.waitForWarmUp();
    // Removed behind the cache's back: the warmed values are answered from memory.
    keychain->remove("riders_v1");
    EXPECT_EQ(cache.read("riders_v1"), "[]");
    EXPECT_EQ(cache.read("rider.a.velmora_session_v1"), "token");
    keychain->write("late", "x");
    EXPECT_EQ(cache.read("late"), std::nullopt);
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// A keyring that is locked when the program starts, as the Secret Service of
// testdata/dbus/secret_service.py plays it on a private session bus: its prompt unlocks or is
// dismissed as the test says. libsecret keeps its one bus connection for the life of the
// process, so every test of the suite shares one bus and one service.
class KeychainLocked : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!tarvik::testing::DBusMockBus::missingTool().isEmpty())
            return;
        busTaken = !claimSessionBus("KeychainLocked");
        if (busTaken)
            return;
        application();
        bus = new tarvik::testing::DBusMockBus(QStringLiteral("keychain-locked"));
        bus->becomeProcessBus(tarvik::testing::DBusMockBus::Role::session);
        const QString script = QString::fromStdString(tarvik::testing::testDataDir() + "/dbus/secret_service.py");
        serviceUp = bus->isUp() &&
                    bus->startMock(tarvik::testing::DBusMockBus::Role::session, {QStringLiteral("--template"), script},
                                   QStringLiteral("org.freedesktop.secrets"));
    }
    static void TearDownTestSuite()
    {
        if (bus)
            keepTheProcessWhenTheBusGoes();
        delete bus;
        bus = nullptr;
    }
    void SetUp() override
    {
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        if (busTaken)
            GTEST_SKIP() << busTakenReason;
        ASSERT_TRUE(serviceUp) << "the mock Secret Service did not come up";
        control(QStringLiteral("AnswerPrompts"), {QStringLiteral("unlock")});
    }
    static QDBusMessage control(const QString& method, const QVariantList& arguments = {})
    {
        auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                   QStringLiteral("/org/freedesktop/secrets"),
                                                   QStringLiteral("app.tarvik.test.SecretService"), method);
        call.setArguments(arguments);
        return bus->connection().call(call);
    }
    static unsigned prompts() { return control(QStringLiteral("PromptCount")).arguments().value(0).toUInt(); }
    // The keyring is locked, as after a restart, and the rider answers its prompt with `answer`.
    static void lockAndAnswer(const char* answer)
    {
        control(QStringLiteral("Lock"));
        control(QStringLiteral("AnswerPrompts"), {QString::fromLatin1(answer)});
    }

    static inline bool busTaken = false;
    static inline tarvik::testing::DBusMockBus* bus = nullptr;
    static inline bool serviceUp = false;
};

TEST_F(KeychainLocked, AReadOfALockedItemAsksTheServiceToUnlockItWithItsPrompt)
{
    KeychainSecureStringStore store("app.tarvik.tests.unlock");
    store.write("riders_v1", "ana");
    lockAndAnswer("unlock");
    const unsigned before = prompts();
    EXPECT_EQ(store.read("riders_v1"), std::optional<std::string>("ana"));
    EXPECT_EQ(prompts(), before + 1);
    // Unlocked now: no second prompt.
    EXPECT_EQ(store.read("riders_v1"), std::optional<std::string>("ana"));
    EXPECT_EQ(prompts(), before + 1);
    EXPECT_EQ(store.read("absent"), std::nullopt);
}

TEST_F(KeychainLocked, ADismissedPromptFailsAndNeverReadsAsAMissingItem)
{
    KeychainSecureStringStore store("app.tarvik.tests.dismiss");
    store.write("riders_v1", "ana");
    lockAndAnswer("dismiss");
    EXPECT_EQ(statusOf([&] { store.read("riders_v1"); }), KeychainSecureStringStore::statusUserCanceled);
    // Nothing was removed either: the removal of a locked item that stays locked fails.
    EXPECT_EQ(statusOf([&] { store.remove("riders_v1"); }), KeychainSecureStringStore::statusUserCanceled);
    EXPECT_EQ(store.allKeys(), std::vector<std::string> {"riders_v1"});
    // A key that has no item needs no unlock and reads as absent.
    EXPECT_EQ(store.read("absent"), std::nullopt);

    lockAndAnswer("unlock");
    EXPECT_EQ(store.read("riders_v1"), std::optional<std::string>("ana"));
    store.remove("riders_v1");
    EXPECT_EQ(store.read("riders_v1"), std::nullopt);
}

// A first-ever keyring: the service has no collection until the rider has chosen the new
// keyring's password in its prompt.
class KeychainFirstUse : public KeychainLocked {
protected:
    void SetUp() override
    {
        KeychainLocked::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        control(QStringLiteral("Forget"));
    }
    static bool hasKeyring() { return control(QStringLiteral("HasKeyring")).arguments().value(0).toBool(); }
    // Pumps the mock until it has shown `count` prompts; the guard only ends a hang.
    static bool promptsReach(unsigned count)
    {
        for (int round = 0; round < 100000; ++round)
            if (prompts() >= count)
                return true;
        return false;
    }
    // A write on a thread of its own (a write waits for the prompt's answer); 0 or its status.
    static std::thread writing(SecureStringStore& store, std::string key, std::string value, std::int32_t& status)
    {
        return std::thread([&store, key, value, &status] { status = statusOf([&] { store.write(key, value); }); });
    }
};

TEST_F(KeychainFirstUse, AWriteWaitsForTheNewKeyringsPromptAndThenStores)
{
    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("hold")});
    const unsigned before = prompts();
    KeychainSecureStringStore keychain("app.tarvik.tests.first");
    std::int32_t firstStatus = -1;
    std::thread first = writing(keychain, "rider.a.velmora_session_v1", "token", firstStatus);
    ASSERT_TRUE(promptsReach(before + 1)) << "no prompt for the new keyring";
    EXPECT_FALSE(hasKeyring());

    // The app's store gives a slow keyring no time at all here, and the prompt still shows:
    // its write waits for the rider rather than failing as locked.
    CachedSecureStringStore cache(std::make_shared<KeychainSecureStringStore>("app.tarvik.tests.first"), false);
    cache.setWriteDeadline(0);
    // Without the wait it fails at once: the worker cannot store before the keyring exists.
    std::int32_t secondStatus = -1;
    std::atomic<bool> secondStarted {false};
    std::thread second([&] {
        secondStarted = true;
        secondStatus = statusOf([&] { cache.write("riders_v1", "ana"); });
    });
    for (int round = 0; round < 10000000 && !secondStarted; ++round)
        std::this_thread::yield();
    EXPECT_TRUE(secondStarted);

    control(QStringLiteral("Answer"), {QStringLiteral("unlock")});
    first.join();
    second.join();
    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(secondStatus, 0) << "the write gave up while the prompt showed";
    EXPECT_TRUE(hasKeyring());
    EXPECT_EQ(prompts(), before + 1) << "one prompt for one new keyring";
    EXPECT_EQ(keychain.read("rider.a.velmora_session_v1"), std::optional<std::string>("token"));
    EXPECT_EQ(keychain.read("riders_v1"), std::optional<std::string>("ana"));
    EXPECT_EQ(cache.read("riders_v1"), std::optional<std::string>("ana"));
}

// A write given up on while the new keyring's prompt shows: its cancellable ends the call and
// dismisses the prompt, and nothing is stored, then or later.
TEST_F(KeychainFirstUse, AWriteCancelledWhileThePromptShowsStoresNothing)
{
    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("hold")});
    const unsigned before = prompts();
    KeychainSecureStringStore keychain("app.tarvik.tests.cancelled");
    const CancelSource cancel;
    std::int32_t status = -1;
    std::thread write([&] {
        status = statusOf([&] { keychain.writeUnlessCancelled("velmora_session_v1", "token", cancel.token()); });
    });
    ASSERT_TRUE(promptsReach(before + 1)) << "no prompt for the new keyring";
    cancel.cancel();
    write.join();
    EXPECT_EQ(status, KeychainSecureStringStore::statusUserCanceled);
    EXPECT_FALSE(hasKeyring());

    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("unlock")});
    EXPECT_EQ(keychain.read("velmora_session_v1"), std::nullopt);
    keychain.write("riders_v1", "ana");
    EXPECT_EQ(keychain.read("velmora_session_v1"), std::nullopt);
}

TEST_F(KeychainFirstUse, ADismissedNewKeyringPromptFailsAsCancelledAndStoresNothing)
{
    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("dismiss")});
    KeychainSecureStringStore keychain("app.tarvik.tests.firstDismissed");
    EXPECT_EQ(statusOf([&] { keychain.write("riders_v1", "ana"); }), KeychainSecureStringStore::statusUserCanceled);
    EXPECT_FALSE(hasKeyring());
    EXPECT_EQ(keychain.read("riders_v1"), std::nullopt);

    // Asked again, the rider makes the keyring: the write then lands.
    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("unlock")});
    keychain.write("riders_v1", "ana");
    EXPECT_TRUE(hasKeyring());
    EXPECT_EQ(keychain.read("riders_v1"), std::optional<std::string>("ana"));
}

TEST_F(KeychainLocked, TheWarmUpUnlocksTheKeyringOnceAndKeepsWhatItRead)
{
    auto base = std::make_shared<KeychainSecureStringStore>("app.tarvik.tests.warm");
    base->write("riders_v1", "ana");
    base->write("rider.a.session", "token");
    lockAndAnswer("unlock");
    const unsigned before = prompts();
    CachedSecureStringStore cache(base, true);
    cache.waitForWarmUp();
    EXPECT_EQ(cache.read("riders_v1"), std::optional<std::string>("ana"));
    EXPECT_EQ(cache.read("rider.a.session"), std::optional<std::string>("token"));
    EXPECT_EQ(prompts(), before + 1);
}

// The keyring's service goes away while its new-keyring prompt shows: the write ends with a
// message that says so, rather than waiting for an answer that never comes. (The service is
// started again for what follows.)
TEST_F(KeychainFirstUse, AKeyringThatGoesAwayWhileItsPromptShowsEndsTheCallWithAClearMessage)
{
    control(QStringLiteral("AnswerPrompts"), {QStringLiteral("hold")});
    const unsigned before = prompts();
    KeychainSecureStringStore keychain("app.tarvik.tests.vanished");
    std::optional<std::string> failure;
    std::atomic<bool> ended {false};
    std::thread write([&] {
        try {
            keychain.write("velmora_session_v1", "token");
        } catch (const SecureStoreError& error) {
            failure = error.description();
        }
        ended = true;
    });
    ASSERT_TRUE(promptsReach(before + 1)) << "no prompt for the new keyring";
    control(QStringLiteral("Vanish"));
    // The end of the call is the answer waited for; the guard only ends a hang.
    tarvik::testing::DBusMockBus::waitUntil([&] { return ended.load(); }, 20000);
    EXPECT_TRUE(ended) << "the write still waits on a keyring that is gone";
    if (!ended)
        write.detach();
    else
        write.join();
    EXPECT_EQ(failure, std::optional<std::string>(SecureStoreError::keyringGoneText));
    serviceUp = bus->startMock(tarvik::testing::DBusMockBus::Role::session,
                               {QStringLiteral("--template"), QString::fromStdString(tarvik::testing::testDataDir() + "/dbus/secret_service.py")},
                               QStringLiteral("org.freedesktop.secrets"));
}

} // namespace
} // namespace tarvik
