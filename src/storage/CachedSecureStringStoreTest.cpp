#include "storage/CachedSecureStringStore.h"

#include "storage/KeychainSecureStringStore.h"
#include "storage/ListableSecureStringStore.h"
#include "foundation/SecureStoreError.h"
#include "storage/testing/CachedSecureStringStoreInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// A keychain stand-in that counts every call and can fail or hold its listing on request.
class FakeKeychain final : public ListableSecureStringStore {
public:
    std::optional<std::string> read(std::string_view key) override
    {
        ++reads;
        std::lock_guard guard(lock);
        if (failReads || failingReadKeys.count(std::string(key)))
            throw SecureStoreError::keychain(-25308);
        auto it = items.find(key);
        if (it == items.end())
            return std::nullopt;
        return it->second;
    }

    void write(std::string_view key, std::string_view value) override
    {
        ++writes;
        if (writeGate.valid())
            writeGate.wait();
        writer = std::this_thread::get_id();
        std::lock_guard guard(lock);
        if (failWrites)
            throw SecureStoreError::keychain(-25308);
        items.insert_or_assign(std::string(key), std::string(value));
    }

    // A keyring that ends a cancelled write before it stores, unless it `takesCancelledWrites`.
    void writeUnlessCancelled(std::string_view key, std::string_view value, const CancelToken& token) override
    {
        if (token.isCancelled() && !takesCancelledWrites)
            throw SecureStoreError::keychain(KeychainSecureStringStore::statusUserCanceled);
        write(key, value);
    }

    void remove(std::string_view key) override
    {
        ++removes;
        std::lock_guard guard(lock);
        if (failRemoves)
            throw SecureStoreError::keychain(-25293);
        if (auto it = items.find(key); it != items.end())
            items.erase(it);
    }

    std::vector<std::string> allKeys() override
    {
        ++listings;
        listingStarted.set_value();
        if (listingGate.valid())
            listingGate.wait();
        std::lock_guard guard(lock);
        if (failListing)
            throw SecureStoreError::keychain(-25291);
        std::vector<std::string> keys;
        for (const auto& [key, value] : items)
            keys.push_back(key);
        return keys;
    }

    // Changes the keychain behind the cache's back, as another program could.
    void plant(const std::string& key, const std::string& value)
    {
        std::lock_guard guard(lock);
        items[key] = value;
    }

    std::atomic<int> reads = 0, writes = 0, removes = 0, listings = 0;
    bool failReads = false, failWrites = false, failRemoves = false, failListing = false;
    bool takesCancelledWrites = false;
    std::set<std::string> failingReadKeys;
    std::promise<void> listingStarted;
    std::shared_future<void> listingGate;
    // Holds every write until set, as a keyring waiting on its unlock prompt.
    std::shared_future<void> writeGate;
    std::atomic<std::thread::id> writer;

private:
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> items;
};

// The same keychain seen through a store that cannot list: the cache must not warm up over it.
class UnlistableStore final : public SecureStringStore {
public:
    explicit UnlistableStore(std::shared_ptr<FakeKeychain> keychain) : keychain(std::move(keychain)) {}
    std::optional<std::string> read(std::string_view key) override { return keychain->read(key); }
    void write(std::string_view key, std::string_view value) override { keychain->write(key, value); }
    void remove(std::string_view key) override { keychain->remove(key); }

private:
    std::shared_ptr<FakeKeychain> keychain;
};

int statusOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SecureStoreError& error) {
        return error.status();
    }
    return 0;
}

TEST(CachedSecureStringStore, AfterWarmUpUnlistedKeysReadAbsentWithoutAKeychainQuery)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("riders_v1", "[]");
    keychain->plant("rider.a.velmora_session_v1", "token");
    CachedSecureStringStore store(keychain, true);
    ASSERT_TRUE(CachedSecureStringStoreInternals::hasWarmUp(store));
    store.waitForWarmUp();
    EXPECT_EQ(keychain->listings, 1);
    EXPECT_EQ(keychain->reads, 2);

    EXPECT_EQ(store.read("rider.b.velmora_session_v1"), std::nullopt);
    EXPECT_EQ(store.read("riders_v1"), "[]");
    EXPECT_EQ(store.read("rider.a.velmora_session_v1"), "token");
    EXPECT_EQ(keychain->reads, 2);
}

TEST(CachedSecureStringStore, AnswersGivenBeforeTheWarmUpFinishedAreKept)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("present", "old");
    std::promise<void> gate;
    keychain->listingGate = gate.get_future().share();
    auto started = keychain->listingStarted.get_future();
    CachedSecureStringStore store(keychain, true);
    started.wait();

    // While the listing is held, reads go to the keychain and their answers are cached.
    EXPECT_EQ(store.read("absent"), std::nullopt);
    EXPECT_EQ(store.read("present"), "old");
    store.write("written", "mine");
    EXPECT_EQ(keychain->reads, 2);

    // The keychain changes before the warm-up reads it; the earlier answers must win.
    keychain->plant("absent", "late");
    keychain->plant("present", "late");
    keychain->plant("written", "late");
    gate.set_value();
    store.waitForWarmUp();
    int readsAfterWarmUp = keychain->reads;

    EXPECT_EQ(store.read("absent"), std::nullopt);
    EXPECT_EQ(store.read("present"), "old");
    EXPECT_EQ(store.read("written"), "mine");
    EXPECT_EQ(keychain->reads, readsAfterWarmUp);
}

TEST(CachedSecureStringStore, WritesAndRemovalsOverwriteAndAnswerFromMemory)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("key", "listed");
    CachedSecureStringStore store(keychain, true);
    store.waitForWarmUp();
    int reads = keychain->reads;

    store.write("key", "new");
    EXPECT_EQ(store.read("key"), "new");
    store.remove("key");
    EXPECT_EQ(store.read("key"), std::nullopt);
    EXPECT_EQ(keychain->reads, reads);

    // Without a warm-up, too, a removal is remembered as absence.
    CachedSecureStringStore cold(keychain, false);
    cold.remove("other");
    EXPECT_EQ(cold.read("other"), std::nullopt);
    EXPECT_EQ(keychain->reads, reads);
}

TEST(CachedSecureStringStore, FailuresPassOnAndAreNeverCached)
{
    auto keychain = std::make_shared<FakeKeychain>();
    CachedSecureStringStore store(keychain, false);
    store.write("key", "kept");

    keychain->failWrites = true;
    EXPECT_EQ(statusOf([&] { store.write("key", "lost"); }), -25308);
    EXPECT_EQ(store.read("key"), "kept");

    keychain->failRemoves = true;
    EXPECT_EQ(statusOf([&] { store.remove("key"); }), -25293);
    EXPECT_EQ(store.read("key"), "kept");
    EXPECT_EQ(keychain->reads, 0);

    keychain->plant("other", "value");
    keychain->failReads = true;
    EXPECT_EQ(statusOf([&] { store.read("other"); }), -25308);
    keychain->failReads = false;
    EXPECT_EQ(store.read("other"), "value");
    EXPECT_EQ(keychain->reads, 2);
}

TEST(CachedSecureStringStore, AFailingListingLeavesTheStoreWorkingWithoutTheShortcut)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->failListing = true;
    CachedSecureStringStore store(keychain, true);
    store.waitForWarmUp();
    EXPECT_EQ(keychain->listings, 1);

    EXPECT_EQ(store.read("missing"), std::nullopt);
    EXPECT_EQ(keychain->reads, 1);
    EXPECT_EQ(store.read("missing"), std::nullopt);
    EXPECT_EQ(keychain->reads, 1);
}

TEST(CachedSecureStringStore, AListedKeyWhoseWarmUpReadFailedIsAskedAgainLater)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("flaky", "value");
    keychain->failingReadKeys = {"flaky"};
    CachedSecureStringStore store(keychain, true);
    store.waitForWarmUp();
    keychain->failingReadKeys.clear();

    EXPECT_EQ(store.read("flaky"), "value");
    EXPECT_EQ(keychain->reads, 2);
}

TEST(CachedSecureStringStore, ABaseThatCannotListIsNeverListed)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("key", "value");
    CachedSecureStringStore store(std::make_shared<UnlistableStore>(keychain), true);
    EXPECT_FALSE(CachedSecureStringStoreInternals::hasWarmUp(store));
    EXPECT_FALSE(store.warmUpFinished().valid());
    store.waitForWarmUp();
    store.warm();

    EXPECT_EQ(store.read("missing"), std::nullopt);
    EXPECT_EQ(store.read("key"), "value");
    EXPECT_EQ(keychain->reads, 2);
    EXPECT_EQ(keychain->listings, 0);
}

TEST(CachedSecureStringStore, ConcurrentWritesDuringTheWarmUpAllSurvive)
{
    auto keychain = std::make_shared<FakeKeychain>();
    for (int i = 0; i < 50; ++i)
        keychain->plant("listed." + std::to_string(i), "old");
    CachedSecureStringStore store(keychain, true);

    // Half the listed keys have one writer each, so every last value is known whatever the
    // interleaving; the other half keep what the warm-up found.
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                std::string suffix = std::to_string(t) + "." + std::to_string(i);
                if (i % 8 == t)
                    store.write("listed." + std::to_string(i), "new");
                store.write("own." + suffix, suffix);
                (void)store.read("listed." + std::to_string((i + t) % 50));
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    store.waitForWarmUp();

    for (int i = 0; i < 50; ++i) {
        auto key = "listed." + std::to_string(i);
        EXPECT_EQ(store.read(key), i % 8 < 4 ? "new" : "old") << key;
        for (int t = 0; t < 4; ++t) {
            std::string suffix = std::to_string(t) + "." + std::to_string(i);
            EXPECT_EQ(store.read("own." + suffix), suffix);
        }
    }
}

// Keychain work handed to the store runs on its one worker, after the warm-up and in the order it
// was given, never on the caller's thread; what is still queued when the store goes runs first.
TEST(CachedSecureStringStore, PerformedWorkRunsInOrderOnTheWorkerAfterTheWarmUp)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("riders_v1", "[]");
    std::promise<void> release;
    keychain->listingGate = release.get_future().share();
    std::vector<std::string> done;
    std::mutex doneLock;
    std::set<std::thread::id> threads;
    {
        auto store = std::make_unique<CachedSecureStringStore>(keychain, true);
        keychain->listingStarted.get_future().wait();
        for (int i = 0; i < 3; ++i) {
            store->perform([&, i, raw = store.get()] {
                std::lock_guard guard(doneLock);
                EXPECT_TRUE(raw->onWorker());
                threads.insert(std::this_thread::get_id());
                // The warm-up has listed everything before any job runs.
                done.push_back(std::to_string(i) + (raw->warmUpFinished().wait_for(std::chrono::seconds(0)) ==
                                                            std::future_status::ready
                                                        ? ""
                                                        : " before the warm-up"));
            });
        }
        store->perform([] { throw SecureStoreError::keychain(-25308); });
        store->perform([&] {
            std::lock_guard guard(doneLock);
            done.push_back("after a failing job");
        });
        EXPECT_FALSE(store->onWorker());
        release.set_value();
    }
    EXPECT_EQ(done, (std::vector<std::string> {"0", "1", "2", "after a failing job"}));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

// A store without warm-up starts its worker with the first job.
TEST(CachedSecureStringStore, AStoreWithoutWarmUpStillRunsWorkOffTheCallersThread)
{
    auto keychain = std::make_shared<FakeKeychain>();
    std::promise<std::thread::id> ran;
    CachedSecureStringStore store(keychain, false);
    EXPECT_FALSE(CachedSecureStringStoreInternals::hasWarmUp(store));
    store.perform([&] {
        store.write("riders_v1", "[]");
        ran.set_value(std::this_thread::get_id());
    });
    EXPECT_NE(ran.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(store.read("riders_v1"), "[]");
    EXPECT_EQ(keychain->listings, 0);
}

// A write never runs on its caller's thread, so a keyring that hangs (or is gone from the bus)
// holds the caller no longer than the deadline. The write fails there and never lands after: it
// is cancelled, and one the keyring took all the same is undone, before any write made after it.
TEST(CachedSecureStringStore, AWriteThatFailedAtItsDeadlineNeverLandsLater)
{
    for (const bool takesCancelled : {false, true}) {
        SCOPED_TRACE(takesCancelled ? "a keyring that takes cancelled writes" : "a keyring that ends them");
        auto keychain = std::make_shared<FakeKeychain>();
        keychain->takesCancelledWrites = takesCancelled;
        keychain->plant("riders_v1", "[old]");
        CachedSecureStringStore store(keychain, true);
        store.waitForWarmUp();
        std::promise<void> unlock;
        keychain->writeGate = unlock.get_future().share();
        store.setWriteDeadline(0);
        EXPECT_EQ(statusOf([&] { store.write("velmora_session_v1", "ana"); }),
                  KeychainSecureStringStore::statusInteractionNotAllowed);
        EXPECT_EQ(statusOf([&] { store.write("riders_v1", "[ana]"); }),
                  KeychainSecureStringStore::statusInteractionNotAllowed);

        unlock.set_value();
        store.setWriteDeadline(3600);
        store.write("install_v1", "id");
        EXPECT_NE(keychain->writer.load(), std::this_thread::get_id());
        EXPECT_EQ(keychain->read("velmora_session_v1"), std::nullopt);
        EXPECT_EQ(keychain->read("riders_v1"), "[old]");
        EXPECT_EQ(store.read("velmora_session_v1"), std::nullopt);
        EXPECT_EQ(store.read("riders_v1"), "[old]");
        EXPECT_EQ(store.read("install_v1"), "id");
    }
}

// A removal the rider asked for (a sign-out) that the keyring holds past the deadline fails to
// its caller but goes on, and lands once the keyring answers.
TEST(CachedSecureStringStore, ARemovalThatFailedAtItsDeadlineLandsWhenTheKeyringAnswers)
{
    auto keychain = std::make_shared<FakeKeychain>();
    keychain->plant("velmora_session_v1", "ana");
    CachedSecureStringStore store(keychain, true);
    store.waitForWarmUp();
    std::promise<void> unlock;
    keychain->writeGate = unlock.get_future().share();
    store.setWriteDeadline(0);
    EXPECT_EQ(statusOf([&] { store.write("riders_v1", "[ana]"); }), KeychainSecureStringStore::statusInteractionNotAllowed);
    EXPECT_EQ(statusOf([&] { store.remove("velmora_session_v1"); }), KeychainSecureStringStore::statusInteractionNotAllowed);
    unlock.set_value();
    store.setWriteDeadline(3600);
    store.write("install_v1", "id");
    EXPECT_EQ(keychain->read("velmora_session_v1"), std::nullopt);
    EXPECT_EQ(store.read("velmora_session_v1"), std::nullopt);
}

// A write made on a thread that takes turns while it waits (the app's main thread, drawing its
// window): the turns run while the keyring holds the write, and a turn that says the app is
// ending ends the wait at once, with nothing landing after.
TEST(CachedSecureStringStore, AWaitingWriteTakesTurnsAndEndsWhenTheAppDoes)
{
    auto keychain = std::make_shared<FakeKeychain>();
    CachedSecureStringStore store(keychain, true);
    store.waitForWarmUp();
    std::promise<void> unlock;
    keychain->writeGate = unlock.get_future().share();
    store.setWriteDeadline(3600);
    int turns = 0;
    CachedSecureStringStore::waitWith([&] {
        // The keyring answers once the window has drawn a few times meanwhile.
        if (++turns == 3)
            unlock.set_value();
        return true;
    });
    store.write("velmora_session_v1", "ana");
    EXPECT_GE(turns, 3);
    EXPECT_EQ(keychain->read("velmora_session_v1"), "ana");

    auto held = std::make_shared<FakeKeychain>();
    CachedSecureStringStore ending(held, true);
    ending.waitForWarmUp();
    std::promise<void> never;
    held->writeGate = never.get_future().share();
    ending.setWriteDeadline(3600);
    CachedSecureStringStore::waitWith([] { return false; });
    EXPECT_EQ(statusOf([&] { ending.write("velmora_session_v1", "ben"); }), KeychainSecureStringStore::statusInteractionNotAllowed);
    CachedSecureStringStore::waitWith(nullptr);
    never.set_value();
    ending.write("install_v1", "id");
    EXPECT_EQ(held->read("velmora_session_v1"), std::nullopt);
}

} // namespace
} // namespace tarvik
