/*
 * Checks how RiderAccounts starts, opens riders and copes with a store that is slow, damaged or
 * refusing. Most tests store a registry, make the accounts and look at the gate, the model and
 * what was written back. The launch either opens a rider at once or stops at the picker, and an
 * unreadable registry leads to a rebuilt list that is never saved. The last group runs over a
 * keyring that holds its calls, where drain() moves work from the worker to the main thread and
 * shows that the main thread makes no keyring call itself.
 */
#include "app/RiderAccounts.h"

#include "app/testing/RiderAccountsTestFixture.h"
#include "app/testing/BlockingSecureStringStore.h"
#include "app/RiderPINMessage.h"
#include "account/VelmoraSyncError.h"
#include "ride/controller/ActiveRideController.h"
#include "storage/CachedSecureStringStore.h"
#include "foundation/InMemorySecureStringStore.h"

#include "diagnostics/SupportLog.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace tarvik {
namespace {

using namespace testing_support;

TEST_F(RiderAccountsTest, WithNothingStoredNothingIsWrittenAndTheSharedSpaceOpens)
{
    auto accounts = makeAccounts();
    EXPECT_FALSE(accounts->loading());
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    ASSERT_NE(model(*accounts), nullptr);
    EXPECT_EQ(spaces->made.back(), "");
    EXPECT_FALSE(accounts->registry().activeID);
    // There is nothing to keep yet, so a first launch leaves the keychain alone.
    EXPECT_FALSE(spaces->keychain->has(RiderRegistry::key));
    EXPECT_EQ(spaces->keychain->writes, 0);
    EXPECT_FALSE(accounts->error());
}

TEST_F(RiderAccountsTest, OneRiderWithoutAPINOpensDirectlyWithoutArrival)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    ASSERT_NE(model(*accounts), nullptr);
    EXPECT_EQ(spaces->made.back(), "anna");
    // Arrival belongs to a choice made at the picker, so a rider opened straight at launch has
    // none.
    EXPECT_FALSE(accounts->arriving());
    EXPECT_EQ(accounts->registry().activeID, "anna");
    ASSERT_TRUE(storedRegistry());
    // Opening at launch is also recorded: the time and the active rider are saved without any
    // further call.
    EXPECT_EQ(storedRegistry()->riders.front().lastActive, scheduler->now());
    EXPECT_EQ(storedRegistry()->activeID, "anna");
}

struct LaunchCase {
    const char* name;
    std::vector<bool> pins; // one rider per entry, true with a PIN
};

// GoogleTest finds this by argument type and prints the name in failures instead of the raw bytes
// of the struct.
void PrintTo(const LaunchCase& c, std::ostream* out)
{
    *out << c.name;
}

class RiderAccountsLaunch : public RiderAccountsTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(RiderAccountsLaunch, ShowsThePickerAndMakesNoModel)
{
    std::vector<RiderProfile> riders;
    for (std::size_t i = 0; i < GetParam().pins.size(); ++i)
        riders.push_back(riderNamed("rider" + std::to_string(i), GetParam().pins[i]));
    // A remembered rider is stored on purpose: it must not be enough to skip the picker.
    storeRegistry(riders, "rider0");
    auto accounts = makeAccounts();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
    EXPECT_EQ(accounts->model(), nullptr);
    EXPECT_TRUE(models.empty());
    // The rider opened last is remembered though nobody is open.
    EXPECT_EQ(accounts->registry().activeID, "rider0");
}

// A launch stops at the picker for a single rider with a PIN, or for two riders whether or not
// they have one.
INSTANTIATE_TEST_SUITE_P(, RiderAccountsLaunch,
                         testing::Values(LaunchCase {"OneRiderWithAPIN", {true}},
                                         LaunchCase {"TwoRidersWithoutPINs", {false, false}},
                                         LaunchCase {"TwoRidersOneWithAPIN", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderAccountsTest, TheRegistryWaitsForTheReadyStepAndIsReadOnTheMainThreadThen)
{
    storeRegistry({riderNamed("anna")});
    // The promise stands for the work that must finish before the registry may be read, and the
    // test decides when that happens.
    std::promise<void> warmUp;
    auto accounts = makeAccounts(warmUp.get_future().share());
    QSignalSpy loaded(accounts.get(), &RiderAccounts::loadingChanged);
    EXPECT_TRUE(accounts->loading());
    EXPECT_FALSE(accounts->canSwitch());
    EXPECT_TRUE(accounts->registry().riders.empty());
    // Until the registry has been read the accounts cannot rule a recoverable ride out, so they
    // answer yes.
    EXPECT_TRUE(accounts->hasRecoverableRide());
    // Time alone must not end the loading, however long the wait; only the ready step does.
    advance(1.0);
    EXPECT_TRUE(accounts->loading());

    warmUp.set_value();
    advance(0.01);
    EXPECT_FALSE(accounts->loading());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(accounts->registry().riders.size(), 1u);
    ASSERT_NE(accounts->model(), nullptr);
    // Only the opened model's own idle work is left on the scheduler, so the wait for the ready
    // step has stopped.
    EXPECT_EQ(scheduler->pendingCount(), idleWork(*accounts->model()));
}

TEST_F(RiderAccountsTest, AccountsGoneBeforeTheReadyStepLeaveNothingBehind)
{
    std::promise<void> warmUp;
    auto accounts = makeAccounts(warmUp.get_future().share());
    // The accounts go while their wait is still pending. The scheduler must end up empty, and the
    // ready step that comes afterwards must not touch the store.
    accounts.reset();
    warmUp.set_value();
    advance(1.0);
    EXPECT_EQ(scheduler->pendingCount(), 0u);
    EXPECT_FALSE(spaces->keychain->has(RiderRegistry::key));
}

struct DamageCase {
    const char* name;
    std::optional<std::string> stored; // none: the keychain read fails
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class RiderAccountsDamagedRegistry : public RiderAccountsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(RiderAccountsDamagedRegistry, FallsBackToTheSharedSessionAndNeverOverwritesTheStoredRiders)
{
    if (GetParam().stored)
        spaces->keychain->items[RiderRegistry::key] = *GetParam().stored;
    else
        spaces->keychain->failingReads.insert(RiderRegistry::key);
    sessionOf("legacy").save(*spaces->keychain);
    spaces->shared->write(RiderAccounts::profilePulledAccountKey, "someone-else");
    // Saving the session above counted as a write. The count starts again here so that the later
    // check sees only what the accounts write.
    spaces->keychain->writes = 0;

    auto accounts = makeAccounts();
    EXPECT_TRUE(accounts->registryUnreadable());
    EXPECT_EQ(accounts->error(), RiderAccounts::unreadableText);
    // Rebuilt from the shared session, which stays where it is.
    ASSERT_EQ(accounts->registry().riders.size(), 1u);
    EXPECT_EQ(accounts->registry().riders.front().id, "legacy");
    EXPECT_TRUE(spaces->keychain->has(VelmoraSession::key));
    // In this state the session is not moved to the rider's own key, because a registry that
    // cannot be saved could not record the move.
    EXPECT_FALSE(spaces->keychain->has(spaces->scopedKey("legacy", VelmoraSession::key)));
    EXPECT_NE(accounts->model(), nullptr);

    // Nothing is written for the rest of the process.
    accounts->noteName({"Lea", "Gacy"}, "legacy");
    // The name changes in memory only, which the unchanged write count and stored text then
    // confirm.
    EXPECT_EQ(accounts->registry().riders.front().name, "Lea Gacy");
    EXPECT_EQ(spaces->keychain->writes, 0);
    if (GetParam().stored) {
        EXPECT_EQ(spaces->keychain->items.at(RiderRegistry::key), *GetParam().stored);
    }
    try {
        // A name can be lost without harm, but a PIN the rider believes is set cannot, so this
        // throws instead of changing memory alone.
        accounts->setPIN("1234", "legacy");
        ADD_FAILURE() << "setPIN saved over an unreadable registry";
    } catch (const VelmoraSyncError& error) {
        EXPECT_EQ(error.description(), RiderAccounts::unreadableText);
    }
    EXPECT_THROW(accounts->removePIN("legacy"), VelmoraSyncError);
    EXPECT_TRUE(accounts->hasRecoverableRide());
}

// The cases differ in where reading stops: broken or empty text, valid JSON without the riders,
// one unknown metric inside an otherwise complete rider, and a read that fails outright. A single
// unknown value makes the whole registry unreadable rather than being dropped.
INSTANTIATE_TEST_SUITE_P(
    , RiderAccountsDamagedRegistry,
    testing::Values(
        DamageCase {"NotJSON", std::string("{\"riders\":[")},
        DamageCase {"EmptyText", std::string()},
        DamageCase {"NoRiders", std::string("{\"activeID\":\"anna\"}")},
        DamageCase {"UnknownTileStatistic",
                    std::string(R"({"riders":[{"id":"anna","email":"anna@example.com","lastActive":1,"signedIn":true,)"
                                R"("usesLegacyStorage":false,"tileStats":[{"period":"week","metric":"watts"}]}]})")},
        DamageCase {"KeychainReadFails", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderAccountsTest, AFailingMigrationAfterADamagedRegistryLeavesNoRiders)
{
    spaces->keychain->items[RiderRegistry::key] = "damaged";
    // With the session unreadable too, there is nothing to rebuild a rider from, so the list stays
    // empty and the damaged text is still left in place.
    spaces->keychain->failingReads.insert(VelmoraSession::key);
    auto accounts = makeAccounts();
    EXPECT_TRUE(accounts->registryUnreadable());
    EXPECT_TRUE(accounts->registry().riders.empty());
    EXPECT_EQ(spaces->keychain->items.at(RiderRegistry::key), "damaged");
}

TEST_F(RiderAccountsTest, APickerRequestWaitsForTheEditorAndIsRefusedDuringARide)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    std::function<void()> proceed;
    // The hook gets the rest of the switch as a function. The gate does not move until that
    // function is called, which gives an editor time to finish.
    accounts->setBeforeSwitch(RiderAccounts::BeforeSwitch {Uuid::random(), [&](std::function<void()> next) {
                                                               proceed = std::move(next);
                                                           }});
    accounts->requestPicker();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    ASSERT_TRUE(proceed);
    proceed();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);

    accounts->dismissGate();
    // Cleared so that a value found later can only come from a new request. During a ride the hook
    // is not even asked.
    proceed = nullptr;
    model(*accounts)->ride.setStatus(ActiveRideController::Status::active);
    accounts->requestPicker();
    EXPECT_FALSE(proceed);
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);

    // A continuation kept past the accounts does nothing.
    model(*accounts)->ride.setStatus(ActiveRideController::Status::idle);
    accounts->requestPicker();
    ASSERT_TRUE(proceed);
    accounts.reset();
    proceed();
}

TEST_F(RiderAccountsTest, DismissingTheCoverWithoutAModelKeepsThePicker)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    // With no model there is nothing behind the picker to go back to, so dismissing it is ignored.
    // Once Ben is open the same call closes it.
    accounts->dismissGate();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
    ASSERT_TRUE(accounts->select("ben", std::nullopt));
    accounts->requestPicker();
    accounts->dismissGate();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
}

TEST_F(RiderAccountsTest, ObserversHearOnlyRealChanges)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    QSignalSpy gate(accounts.get(), &RiderAccounts::gateChanged);
    QSignalSpy registry(accounts.get(), &RiderAccounts::registryChanged);
    // Neither call changes a value: the gate has to stay at the picker, and Anna has no tile
    // statistics to clear.
    accounts->dismissGate();
    accounts->setTileStats(std::nullopt, "anna");
    EXPECT_EQ(gate.count(), 0);
    EXPECT_EQ(registry.count(), 0);
    accounts->select("anna", std::nullopt);
    EXPECT_EQ(gate.count(), 1);
    // Opening a rider changes both the active rider and the last active time, yet observers hear
    // of it once.
    EXPECT_EQ(registry.count(), 1);
}

// Opening a rider says so in the support log, so each rider's feedback carries its own lines.
TEST_F(RiderAccountsTest, OpeningARiderNotesItsSpaceInTheSupportLog)
{
    QTemporaryDir home;
    SupportLog log(std::filesystem::path(home.path().toStdString()) / "Diagnostics", [] { return Date(800000000); });
    SupportLog::setShared(&log);
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    accounts->dismissGate();
    ASSERT_TRUE(accounts->select("anna", std::nullopt));
    ASSERT_TRUE(accounts->select("ben", std::nullopt));
    // The shared log points at a local object, so it is taken back before that object goes out of
    // scope.
    SupportLog::setShared(nullptr);
    std::vector<std::string> riders;
    for (const auto& line : log.allLines())
        if (const auto at = line.find(" app rider "); at != std::string::npos)
            riders.push_back(line.substr(at + 11));
    EXPECT_EQ(riders, (std::vector<std::string> {SupportLog::riderTag("anna"), SupportLog::riderTag("ben")}));
}

// The desktop's keyring may hold a call for as long as its unlock prompt is up: the registry's
// calls wait on the store's worker while the main thread goes on.
class RiderAccountsOverAWaitingKeyring : public RiderAccountsTest {
protected:
    // The keyring is released before draining, because a worker still held in a call would never
    // reach the marker that drain() waits for.
    ~RiderAccountsOverAWaitingKeyring() override
    {
        keyring->release();
        drain();
    }
    // Registry jobs go onto the store's own queue. The lambda holds a share of the store, so the
    // queue lasts as long as the accounts can use it.
    std::unique_ptr<RiderAccounts> make()
    {
        return makeAccountsOver(store, std::nullopt, [queue = store](std::function<void()> job) {
            queue->perform(std::move(job));
        });
    }
    // A throwaway store produces the same text a real save would. Planting it directly leaves the
    // keyring's write count at zero.
    void plantRegistry(std::vector<RiderProfile> riders)
    {
        InMemorySecureStringStore written;
        RiderRegistry {std::move(riders), std::nullopt}.save(written);
        keyring->plant(RiderRegistry::key, *written.read(RiderRegistry::key));
    }
    // Lets the worker finish what it was given so far, then runs the answers it posted back.
    void drain()
    {
        // The marker is queued behind the earlier jobs, so waiting for it waits for them. Answers
        // run here may queue new jobs, and those need another drain().
        std::promise<void> done;
        store->perform([&done] { done.set_value(); });
        done.get_future().wait();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<BlockingSecureStringStore> keyring = std::make_shared<BlockingSecureStringStore>();
    std::shared_ptr<CachedSecureStringStore> store = std::make_shared<CachedSecureStringStore>(keyring, false);
};

TEST_F(RiderAccountsOverAWaitingKeyring, TheRegistryIsReadOffTheMainThreadWhileTheAccountsShowTheyAreLoading)
{
    plantRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = make();
    // Waits until the worker is really inside a keyring call; otherwise the checks below could
    // pass before any read had begun.
    keyring->waitUntilHeld();
    EXPECT_EQ(keyring->mainThreadCalls(), 0);
    EXPECT_TRUE(accounts->loading());
    EXPECT_FALSE(accounts->canSwitch());
    EXPECT_EQ(accounts->model(), nullptr);
    // The main thread still answers its events while the keyring waits.
    bool answered = false;
    // A zero timer fires on the next pass through the event loop, so it runs only if the main
    // thread is not stuck.
    QTimer::singleShot(0, accounts.get(), [&answered] { answered = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(accounts->loading());

    keyring->release();
    drain();
    EXPECT_FALSE(accounts->loading());
    EXPECT_EQ(accounts->registry().riders.size(), 2u);
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
    // The read registry was saved back, on the worker too.
    drain();
    EXPECT_EQ(keyring->writes(), 1);
    EXPECT_EQ(keyring->mainThreadCalls(), 0);
}

// Wrong-PIN state comes with the registry and goes back on the worker: the PIN screen never waits
// for the keyring.
TEST_F(RiderAccountsOverAWaitingKeyring, PINAttemptsAreReadWithTheRegistryAndStoredOnTheWorker)
{
    plantRegistry({riderNamed("anna", true, "1234"), riderNamed("ben", true, "9876")});
    PINLockout locked;
    locked.lockouts = 1;
    locked.lockSeconds = 30;
    // The planted lock ends 30 seconds after the test's present time, so the right PIN is refused
    // from the first entry.
    locked.until = Date(800000030);
    keyring->plant(PINLockout::key("anna"), json::encode(locked.toJson()));
    auto accounts = make();
    keyring->release();
    drain();
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);
    EXPECT_FALSE(accounts->select("anna", "1234"));

    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(accounts->select("ben", "0000"));
    // The lock holds at once, from memory. Its copy in the keyring is checked only after the drain
    // below.
    EXPECT_EQ(accounts->pinLockout("ben"), 30.0);
    drain();
    EXPECT_TRUE(keyring->item(PINLockout::key("ben")));
    EXPECT_EQ(keyring->mainThreadCalls(), 0);
}

TEST_F(RiderAccountsOverAWaitingKeyring, AFirstLaunchOpensTheSharedSpaceWithoutWritingAnything)
{
    auto accounts = make();
    keyring->release();
    drain();
    // A second drain gives any save queued by the first a chance to run, so that zero writes means
    // none was asked for.
    drain();
    EXPECT_FALSE(accounts->loading());
    ASSERT_NE(model(*accounts), nullptr);
    EXPECT_EQ(keyring->writes(), 0);
    EXPECT_FALSE(keyring->item(RiderRegistry::key));
    EXPECT_FALSE(accounts->error());
}

TEST_F(RiderAccountsOverAWaitingKeyring, AccountsGoneBeforeTheKeyringAnswersLeaveNothingBehind)
{
    plantRegistry({riderNamed("anna")});
    auto accounts = make();
    keyring->waitUntilHeld();
    // The read is already under way and cannot be called back. Its answer arrives after the
    // accounts are gone and must neither open a model nor save.
    accounts.reset();
    keyring->release();
    drain();
    EXPECT_TRUE(models.empty());
    EXPECT_EQ(keyring->writes(), 0);
}

struct KeyringFailure {
    const char* name;
    std::int32_t status;
    // True lets the registry be read and fails only the save that follows; false fails the read as
    // well.
    bool onlyWrites;
    std::string told;
};

void PrintTo(const KeyringFailure& c, std::ostream* out)
{
    *out << c.name;
}

class RiderAccountsKeyringFailure : public RiderAccountsOverAWaitingKeyring,
                                    public testing::WithParamInterface<KeyringFailure> {};

TEST_P(RiderAccountsKeyringFailure, IsToldToTheRiderInTheAccountsMessage)
{
    plantRegistry({riderNamed("anna")});
    if (GetParam().onlyWrites)
        keyring->failWritesWith(GetParam().status);
    else
        keyring->failWith(GetParam().status);
    auto accounts = make();
    keyring->release();
    drain();
    // A failed save is reported one round later than a failed read: the first drain queues the
    // save, the second brings its error back.
    drain();
    EXPECT_FALSE(accounts->loading());
    EXPECT_EQ(accounts->error(), GetParam().told);
    EXPECT_EQ(keyring->mainThreadCalls(), 0);
}

// Whatever the status, a failed read gives the same unreadable text. A failed save names the
// status in its message, as the last case shows with -25293.
INSTANTIATE_TEST_SUITE_P(
    , RiderAccountsKeyringFailure,
    testing::Values(KeyringFailure {"NoSecretService", -25291, false, RiderAccounts::unreadableText},
                    KeyringFailure {"Locked", -25308, false, RiderAccounts::unreadableText},
                    KeyringFailure {"UnlockDismissed", -128, false, RiderAccounts::unreadableText},
                    KeyringFailure {"RefusedOnSave", -25293, true,
                                    "Could not save riders: Secure storage could not be accessed (-25293)."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
