#pragma once

// Shared pieces of the rider accounts tests: stores in memory that can be told to fail, rider
// spaces over them, a model fake and a backend fake, and virtual time.

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "storage/ScopedSecureStringStore.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/SecureStoreError.h"
#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarvik::testing_support {

// The keychain: a map whose reads, writes and removals of chosen keys fail.
class TestKeychain final : public SecureStringStore {
public:
    std::map<std::string, std::string, std::less<>> items;
    std::set<std::string, std::less<>> failingReads;
    std::set<std::string, std::less<>> failingWrites;
    std::set<std::string, std::less<>> failingRemovals;
    int writes = 0;

    std::optional<std::string> read(std::string_view key) override
    {
        if (failingReads.contains(key))
            throw SecureStoreError::keychain(-25293);
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    void write(std::string_view key, std::string_view value) override
    {
        if (failingWrites.contains(key))
            throw SecureStoreError::keychain(-25299);
        ++writes;
        items.insert_or_assign(std::string(key), std::string(value));
    }
    void remove(std::string_view key) override
    {
        if (failingRemovals.contains(key))
            throw SecureStoreError::keychain(-25308);
        if (auto it = items.find(key); it != items.end())
            items.erase(it);
    }
    bool has(std::string_view key) const { return items.find(key) != items.end(); }
};

// A key-value store whose reads fail.
class UnreadableStore final : public KeyValueStore {
public:
    std::optional<std::string> read(std::string_view) override { throw MessageError("unreadable"); }
    void write(std::string_view, std::string_view) override {}
    void remove(std::string_view) override {}
};

// The spaces of the test: the shared space is the unscoped keychain and one store; each rider
// has a store of its own, the keychain scoped by "rider.<id>." and a folder under a temporary
// directory.
struct TestSpaces {
    std::shared_ptr<TestKeychain> keychain = std::make_shared<TestKeychain>();
    std::shared_ptr<KeyValueStore> shared = std::make_shared<InMemoryKeyValueStore>();
    std::map<std::string, std::shared_ptr<KeyValueStore>> stores;
    std::set<std::string> unusableIDs;
    std::filesystem::path root;
    std::vector<std::string> made; // the ids spaces were made for, "" for the shared one

    TestSpaces()
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "tarvik-accounts-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            root = pattern;
    }
    ~TestSpaces()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::shared_ptr<KeyValueStore>& store(const std::string& id)
    {
        auto& slot = stores[id];
        if (!slot)
            slot = std::make_shared<InMemoryKeyValueStore>();
        return slot;
    }
    std::string scopedKey(const std::string& id, const std::string& key) const { return "rider." + id + "." + key; }

    RiderSpace operator()(const RiderProfile* profile)
    {
        if (!profile || profile->usesLegacyStorage) {
            made.push_back("");
            RiderSpace space;
            space.store = shared;
            space.secure = keychain;
            return space;
        }
        if (unusableIDs.contains(profile->id))
            throw MessageError("unusable rider id");
        made.push_back(profile->id);
        RiderSpace space;
        space.store = store(profile->id);
        space.secure = std::make_shared<ScopedSecureStringStore>(keychain, "rider." + profile->id + ".");
        space.directory = root / "Riders" / profile->id;
        return space;
    }
};

// A rider's model over an environment of fakes, with handles on its ride, its account service and
// its store, and a record of its shutdown.
struct FakeModel {
    FakeModel(std::shared_ptr<AppModel> made, std::shared_ptr<KeyValueStore> store, std::vector<std::string>* events)
        : model(std::move(made)), ride(model->activeRide()), sync(&model->velmoraSync()), storeOfSpace(std::move(store))
    {
        events->push_back("make");
        QObject::connect(model.get(), &AppModel::isShutDownChanged, [this, events] {
            ++shutdowns;
            events->push_back("shutdown");
        });
    }

    std::shared_ptr<AppModel> model;
    ActiveRideController& ride;
    VelmoraRideSync* sync;
    std::shared_ptr<KeyValueStore> storeOfSpace;
    int shutdowns = 0;
};

// The local backend, reached without a socket so the accounts stay on virtual time.
struct TestBackend {
    std::unique_ptr<localbackend::LocalBackend> backend = std::make_unique<localbackend::LocalBackend>();
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(*backend);

    // The sessions the backend was asked to sign out, by their bearer tokens.
    std::vector<std::string> signedOut() const
    {
        std::vector<std::string> tokens;
        for (const auto& request : backend->requestsTo("POST", QStringLiteral("api/auth/sign-out")))
            tokens.push_back(request.bearer().value_or(""));
        return tokens;
    }
};

inline RiderProfile riderNamed(std::string id, bool withPIN = false, std::string pin = "1234")
{
    RiderProfile rider;
    rider.email = id + "@example.com";
    rider.id = std::move(id);
    rider.lastActive = Date(1000);
    rider.signedIn = true;
    if (withPIN)
        rider.pin = RiderPIN::make(pin);
    return rider;
}

inline VelmoraSession sessionOf(const std::string& userID)
{
    return {"token-" + userID, userID, userID + "@example.com"};
}

class RiderAccountsTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    std::unique_ptr<RiderAccounts> makeAccounts(std::optional<std::shared_future<void>> ready = std::nullopt)
    {
        return makeAccountsOver(spaces->keychain, std::move(ready), {});
    }
    // The registry in `registry` rather than in the spaces' keychain, its calls made by `work`.
    std::unique_ptr<RiderAccounts> makeAccountsOver(std::shared_ptr<SecureStringStore> registry,
                                                    std::optional<std::shared_future<void>> ready,
                                                    RiderAccounts::KeychainWork work)
    {
        RiderAccounts::Seams seams;
        seams.keychainWork = std::move(work);
        seams.space = [spaces = spaces](const RiderProfile* profile) { return (*spaces)(profile); };
        seams.makeModel = [this](const RiderSpace& space) {
            auto model = AppModel::make(environments(space, service), service);
            models.push_back(std::make_shared<FakeModel>(model, space.store, &events));
            return model;
        };
        if (!realHistories)
            seams.history = [this](const std::optional<std::filesystem::path>& database,
                                   const std::optional<std::filesystem::path>& recordings) {
                historyOpened.push_back(database);
                if (historyFails)
                    throw MessageError("database is locked");
                return storedRides;
            };
        seams.scheduler = scheduler;
        seams.clock = clock;
        return std::make_unique<RiderAccounts>(std::move(registry), std::move(ready), service,
                                               InstallIdentity {spaces->keychain}, seams);
    }

    void storeRegistry(std::vector<RiderProfile> riders, std::optional<std::string> activeID = std::nullopt)
    {
        RiderRegistry {std::move(riders), std::move(activeID)}.save(*spaces->keychain);
        spaces->keychain->writes = 0;
    }
    std::optional<RiderRegistry> storedRegistry() { return RiderRegistry::load(*spaces->keychain); }
    FakeModel* model(const RiderAccounts& accounts)
    {
        for (const auto& made : models) {
            if (made->model.get() == accounts.model())
                return made.get();
        }
        return nullptr;
    }

    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    // None: the scheduler's clock.
    std::shared_ptr<const Clock> clock;
    TestEnvironment environments {scheduler};
    std::shared_ptr<TestSpaces> spaces = std::make_shared<TestSpaces>();
    TestBackend remote;
    std::shared_ptr<VelmoraClient> service = remote.client;
    std::vector<std::shared_ptr<FakeModel>> models;
    std::vector<std::string> events;
    std::vector<std::optional<std::filesystem::path>> historyOpened;
    std::vector<RideSummary> storedRides;
    bool historyFails = false;
    // The rider tiles read the riders' real histories, as the app does.
    bool realHistories = false;
};

} // namespace tarvik::testing_support
