#pragma once

// What the shell's tests share: the application object, rider accounts over stores in memory
// with real rider models over fakes, whose state the test sets, and the main window offscreen.

#include "Design/Appearance.h"

#include "app/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "app/RiderPIN.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/ManualScheduler.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// The test program's one application object (widgets, for the tray menu).
QApplication& shellApplication();

// Makes `model` check its signed-in account (or not) the way the bootstrap would.
void setCheckingAccount(AppModel& model, bool checking);

// The rider accounts of one test: a keychain and stores in memory, one store per rider, models
// the test can reach, and virtual time (the lockout and the views' timed scripts run on it).
struct TestAccounts {
    TestAccounts();
    ~TestAccounts();
    TestAccounts(const TestAccounts&) = delete;
    TestAccounts& operator=(const TestAccounts&) = delete;

    // Stores a registry of these riders; then makes the accounts, which read it at once, or once
    // `ready` has finished when given.
    RiderAccounts& make(std::vector<RiderProfile> riders, std::optional<std::shared_future<void>> ready = std::nullopt);
    // Moves virtual time until the registry has loaded.
    void waitForRegistry();
    AppModel* model() const;
    void advance(double seconds);

    std::shared_ptr<InMemorySecureStringStore> keychain = std::make_shared<InMemorySecureStringStore>();
    // When set before make: where the registry is kept instead of `keychain` (the test plants it
    // there), and what runs the registry's keychain calls.
    std::shared_ptr<SecureStringStore> registryStore;
    RiderAccounts::KeychainWork keychainWork;
    std::shared_ptr<KeyValueStore> shared = std::make_shared<InMemoryKeyValueStore>();
    std::map<std::string, std::shared_ptr<KeyValueStore>> stores;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    // When set: changes each rider's environment before its model is made (the demo trainer, say).
    std::function<void(AppEnvironment&)> adjustEnvironment;
    std::vector<std::shared_ptr<AppModel>> models;
    std::unique_ptr<RiderAccounts> accounts;
};

// A rider row: e-mail from the id, signed in, with a PIN when given.
RiderProfile rider(std::string id, std::optional<std::string> pin = std::nullopt, std::string name = {});

// The main window over the accounts, offscreen, with reduced motion so states show at once; with
// `appDelegate`, the home pages find it as the app's delegate, as they do in the app.
class ShellWindow {
public:
    explicit ShellWindow(RiderAccounts& accounts, QObject* appDelegate = nullptr);
    ~ShellWindow();

    QQuickWindow* window() const;
    // The first item of that name, or null; visibleItem also needs it and its parents visible.
    QQuickItem* item(const char* objectName) const;
    QList<QQuickItem*> items(const char* objectName) const;
    QQuickItem* visibleItem(const char* objectName) const;
    QString text(const char* objectName) const;
    // Lets bindings, deferred calls and zero-length timers run (no waiting on time).
    void settle();
    void click(QQuickItem* item);
    void type(const QString& text);
    void key(int key);
    // Grabs the window into the test output folder under that name.
    void saveImage(const QString& name);

    Appearance& appearanceSettings() { return *appearance; }

    QStringList warnings;

private:
    std::shared_ptr<InMemoryKeyValueStore> store;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlApplicationEngine> engine;
};

} // namespace tarvik::testing
