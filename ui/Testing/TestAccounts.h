#pragma once

// Rider accounts for the tests of the views and logic over them: the registry, a keychain and one
// store per rider in memory, real rider models over fakes whose state the test sets, and virtual
// time, which the views' timed scripts run on too.

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "app/RiderPIN.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "testing/ManualScheduler.h"

#include <QApplication>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::testing {

// The test program's one application object: a widgets application, as the app's own is.
QApplication& testAccountsApplication();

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

} // namespace tarvik::testing
