/*
 * Checks how the sync object reads, converts, repairs and writes its stored state, and what a
 * sign-in or sign-out changes in it. The usual pattern is to write records into the fixture's
 * secure or plain store and then build the object, because the constructor is where stored state
 * is read; building another over the same stores plays the next launch. Notices go through a
 * shared object, so tests that count them empty it first with take().
 */
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/SecureStoreError.h"

#include "foundation/DamagedRecord.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/StoredDataNotices.h"
#include "testing/ScriptedKeyValueStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = VelmoraUploadPhase;

class VelmoraRideSyncState : public testing_support::VelmoraRideSyncTest {};

TEST(VelmoraOutboxRecords, StoredFormsReadAndWriteAsDescribed)
{
    // The shortest stored form equals a default entry, and unset optional fields are left out
    // again on writing.
    const auto entry = VelmoraOutboxEntry::fromJson(Json::parse(R"({"phase":"queued"})"));
    EXPECT_EQ(entry, VelmoraOutboxEntry {});
    EXPECT_EQ(json::encode(entry.toJson()), R"({"phase":"queued"})");
    EXPECT_THROW(VelmoraOutboxEntry::fromJson(Json::parse(R"({"phase":"done"})")), JsonError);
    // The foreign list is required even when it would be empty; the next record has it, and fails
    // on a client id that is not a UUID.
    EXPECT_THROW(VelmoraOutbox::fromJson(Json::parse(R"({"pending":{},"uploaded":{}})")), JsonError);
    EXPECT_THROW(VelmoraOutbox::fromJson(Json::parse(R"({"pending":{"r":{"phase":"queued","clientID":"x"}},"uploaded":{},"foreign":[]})")),
                 JsonError);

    VelmoraOutboxEntry full;
    full.activityID = "a1";
    full.phase = Phase::failed;
    // False here and zero below are set values, not missing ones, so both must show up in the
    // JSON.
    full.needsAuthentication = false;
    full.retryAfter = Date(0);
    full.attempts = 2;
    full.clientID = Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ(json::encode(full.toJson()),
              R"({"activityID":"a1","phase":"failed","needsAuthentication":false,"retryAfter":0,"attempts":2,)"
              R"("clientID":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"})");
    EXPECT_EQ(VelmoraOutboxEntry::fromJson(full.toJson()), full);
    auto withoutFlag = full;
    withoutFlag.needsAuthentication.reset();
    EXPECT_NE(withoutFlag, full); // absent and false differ

    // The legacy ledger: the account with most rides owns it (ties: the one sorting first).
    const auto ledger = VelmoraLegacyLedger::fromJson(Json::parse(R"({"entries":{
        "r1":{"accountID":"b","phase":"synced","activityID":"x1"},
        "r2":{"accountID":"b","phase":"synced"},
        "r3":{"accountID":"a","phase":"queued"},
        "r4":{"accountID":"a","phase":"failed"}}})"));
    // Both accounts have two rides, so the tie goes to "a": r3 and r4 become pending, while r1 and
    // r2 become foreign, even r1, which has an activity id.
    const auto converted = ledger.outbox();
    EXPECT_EQ(converted.account, std::optional<std::string>("a"));
    EXPECT_EQ(converted.foreign, (std::set<std::string> {"r1", "r2"}));
    EXPECT_EQ(converted.pending.size(), 2u);
    EXPECT_TRUE(VelmoraLegacyLedger::fromJson(Json::parse(R"({"entries":{}})")).outbox() == VelmoraOutbox {});
    const auto owned = VelmoraLegacyLedger::fromJson(Json::parse(
        R"({"entries":{"r1":{"accountID":"a","phase":"synced","activityID":"x1"},"r2":{"accountID":"a","phase":"synced"}}})"));
    // A synced ride counts as uploaded when it has an activity id. r2 has none, so it stays
    // pending with the synced phase.
    EXPECT_EQ(owned.outbox().uploaded, (std::map<std::string, std::string> {{"r1", "x1"}}));
    EXPECT_EQ(owned.outbox().pending.at("r2").phase, Phase::synced);
}

TEST_F(VelmoraRideSyncState, ConstructionRestoresTheSessionInviteLinkAndOutbox)
{
    const VelmoraSession anna {"t", "anna", "anna@example.com"};
    anna.save(*secure);
    VelmoraRideSync::saveInvite({"anna@example.com", true}, "anna", *store);
    // One second inside the limit; a link of 600 s is refused further down.
    const Date sent = scheduler->clock().now().addingSeconds(-599);
    secure->write(VelmoraRideSync::signInLinkKey,
                  json::encode(VelmoraPendingSignInLink {"s", "v", "anna@example.com", sent, std::nullopt}.toJson()));
    secure->write(VelmoraRideSync::oldSignInCodeKey, "old");
    VelmoraOutbox stored;
    stored.account = "anna";
    VelmoraOutboxEntry waiting;
    waiting.phase = Phase::failed;
    waiting.requiresAttention = true;
    waiting.needsAuthentication = true;
    waiting.error = "This ride was deleted from your tarvik account and will not be uploaded again.";
    stored.pending["r1"] = waiting;
    writeJSON(*store, VelmoraRideSync::outboxKey, stored);
    store->write(VelmoraRideSync::legacyKey, R"({"entries":{}})");

    auto sync = make();
    EXPECT_EQ(sync->session(), anna);
    EXPECT_EQ(sync->inviteState(), (std::optional<VelmoraInviteState>({"anna@example.com", true})));
    EXPECT_EQ(sync->signInLinkEmail(), std::optional<std::string>("anna@example.com"));
    EXPECT_FALSE(secure->read(VelmoraRideSync::oldSignInCodeKey));
    EXPECT_EQ(sync->outbox(), stored);
    EXPECT_FALSE(store->read(VelmoraRideSync::legacyKey)); // the ledger beside an outbox goes
    // Both lastError and authenticationRequired are derived from the stored entry, so a warning
    // outlives a restart.
    EXPECT_EQ(sync->lastError(), waiting.error);
    EXPECT_TRUE(sync->authenticationRequired());

    // A link 600 s old is dropped; an invite of another account is not taken.
    secure->write(VelmoraRideSync::signInLinkKey,
                  json::encode(VelmoraPendingSignInLink {"s", "v", "a@b.c", scheduler->clock().now().addingSeconds(-600),
                                                         std::nullopt}
                                   .toJson()));
    // Saved under "ben" while the stored session is still anna's, which is why the invite is
    // ignored.
    VelmoraRideSync::saveInvite({"x@example.com", false}, "ben", *store);
    sync = make();
    EXPECT_FALSE(sync->signInLinkEmail());
    EXPECT_FALSE(secure->read(VelmoraRideSync::signInLinkKey));
    EXPECT_FALSE(sync->inviteState());
}

TEST_F(VelmoraRideSyncState, UnreadableRecordsPauseSyncWithTheirTexts)
{
    // A rejected session costs the session alone: lastError is set, but storageError stays empty,
    // so sync itself is not paused.
    secure->write(VelmoraSession::key, R"({"token":"","userID":"anna","email":""})");
    auto sync = make();
    EXPECT_FALSE(sync->session());
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Could not read your tarvik session. Sign in again."));
    EXPECT_FALSE(sync->storageError());

    store->write(VelmoraRideSync::legacyKey, "");
    sync = make();
    const std::string paused = "The saved tarvik sync records could not be read. Sync is paused to avoid duplicate uploads; "
                               "keep your ride data and contact support.";
    EXPECT_EQ(sync->storageError(), paused);
    EXPECT_EQ(sync->lastError(), paused);
    // Set aside for support, once: this run stays paused, the next starts a fresh record.
    EXPECT_FALSE(store->read(VelmoraRideSync::legacyKey));
    EXPECT_EQ(store->read(DamagedRecord::keyFor(VelmoraRideSync::legacyKey)), std::optional<std::string>(""));
    // Signing in does not lift the pause. Enqueueing still throws, because storageError lasts as
    // long as this object.
    const auto session = signIn(*sync);
    EXPECT_THROW(sync->enqueue("r1", std::nullopt), VelmoraSyncError);
    EXPECT_EQ(readJSON<VelmoraOutbox>(*store, VelmoraRideSync::outboxKey), VelmoraOutbox {}); // the fresh record
    EXPECT_FALSE(make()->storageError());

    // A garbage outbox the same way, and the rider is told once.
    StoredDataNotices::shared().take();
    // These bytes must come back unchanged from the damaged key, so that nothing is lost by
    // setting the record aside.
    store->write(VelmoraRideSync::outboxKey, "\x01garbage{");
    sync = make();
    EXPECT_EQ(sync->storageError(), paused);
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {paused});
    EXPECT_EQ(store->read(DamagedRecord::keyFor(VelmoraRideSync::outboxKey)), std::optional<std::string>("\x01garbage{"));
    sync = make();
    EXPECT_FALSE(sync->storageError());
    EXPECT_FALSE(sync->lastError());
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());

    // A legacy ledger alone is converted and written once.
    store->remove(VelmoraRideSync::outboxKey);
    // The outbox was removed first because a ledger beside one is dropped instead of converted.
    store->write(VelmoraRideSync::legacyKey, R"({"entries":{"r1":{"accountID":"anna","phase":"queued"}}})");
    sync = make();
    EXPECT_FALSE(sync->storageError());
    EXPECT_EQ(sync->outbox().account, std::optional<std::string>("anna"));
    EXPECT_FALSE(store->read(VelmoraRideSync::legacyKey));
    EXPECT_TRUE(VelmoraRideSync::outbox(*store));
    (void)session;
}

// A legacy ledger that reads but cannot be saved as an outbox is no damaged record: it is used as
// it is and stays to be converted again.
TEST_F(VelmoraRideSyncState, ALedgerThatCannotBeSavedIsNotSetAside)
{
    // This store rejects writes to the outbox key while reads still work, which separates a failed
    // save from a failed read.
    auto failing = std::make_shared<ScriptedKeyValueStore>();
    const std::string ledger = R"({"entries":{"r1":{"accountID":"anna","phase":"queued"}}})";
    failing->values.write(VelmoraRideSync::legacyKey, ledger);
    failing->failingWrites.insert(VelmoraRideSync::outboxKey);
    StoredDataNotices::shared().take();
    // Built directly instead of through make(), to hand it the failing store.
    VelmoraRideSync sync(secure, failing, history, client, scheduler);
    EXPECT_FALSE(sync.storageError());
    EXPECT_EQ(sync.outbox().account, std::optional<std::string>("anna"));
    EXPECT_EQ(sync.outbox().pending.count("r1"), 1u);
    // Removing the ledger before its outbox is saved would lose the pending ride.
    EXPECT_EQ(failing->values.read(VelmoraRideSync::legacyKey), ledger);
    EXPECT_FALSE(failing->values.read(DamagedRecord::keyFor(VelmoraRideSync::legacyKey)));
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
}

TEST_F(VelmoraRideSyncState, QueriesReadTheOutboxAsTheHistoryNeedsIt)
{
    auto sync = make();
    const auto session = signIn(*sync);
    VelmoraOutbox box;
    box.account = session.userID;
    VelmoraOutboxEntry failed;
    failed.phase = Phase::failed;
    VelmoraOutboxEntry processing;
    processing.phase = Phase::processing;
    // The ride "both" appears in pending and in uploaded. It is counted once, giving four entries,
    // and the pending one wins.
    box.pending = {{"f", failed}, {"p", processing}, {"both", processing}};
    box.uploaded = {{"u", "a-1"}, {"both", "a-2"}};
    writeJSON(*store, VelmoraRideSync::outboxKey, box);
    sync = make();
    using S = VelmoraRideSync::UploadState;
    EXPECT_EQ(sync->state("f"), (VelmoraRideSync::RideUploadState {S::failed, "Sync failed. Try again."}));
    // A ride the backend is processing shows as idle, not as failed or uploaded.
    EXPECT_EQ(sync->state("p").state, S::idle);
    EXPECT_EQ(sync->state("u").state, S::uploaded);
    EXPECT_EQ(sync->entry("u")->activityID, std::optional<std::string>("a-1"));
    EXPECT_EQ(sync->accountEntries().size(), 4u);
    EXPECT_EQ(sync->accountEntries().at("both").phase, Phase::processing);

    // Another account's session sees nothing owned, while the rides still report their state.
    sync->acceptSession(sessionFor("ben@example.com"), std::nullopt);
    EXPECT_TRUE(sync->accountEntries().empty());
    EXPECT_TRUE(sync->ownedPending().empty());
    EXPECT_EQ(sync->state("u").state, S::uploaded);
    EXPECT_FALSE(sync->stravaConnected());
}

TEST_F(VelmoraRideSyncState, ObserversHearOfRealChangesAndTheAccountChangeOfASession)
{
    auto sync = make();
    int accountChanges = 0;
    sync->socialAccountDidChange = [&accountChanges] { ++accountChanges; };
    QSignalSpy sessions(sync.get(), &VelmoraRideSync::sessionChanged);
    const auto anna = signIn(*sync);
    EXPECT_EQ(accountChanges, 1);
    auto renewed = anna;
    renewed.token = "t-new";
    accounts().adopt("t-new", anna.userID, anna.email);
    sync->acceptSession(renewed, std::nullopt);
    // Both the sign-in and the renewed token emit sessionChanged, whereas the callback fires when
    // the user behind the session changes.
    EXPECT_EQ(sessions.count(), 2);
    EXPECT_EQ(accountChanges, 1); // a new token is the same account
    sync->disconnect();
    EXPECT_EQ(accountChanges, 2);
    EXPECT_FALSE(secure->read(VelmoraSession::key));
}

// A keyring that holds a sign-out's removal past its deadline (or refuses it): the sign-out
// still ends the session here, and the next launch does not read it back, whenever the removal lands.
TEST_F(VelmoraRideSyncState, ASignOutTheKeyringDoesNotConfirmStillSignsOut)
{
    // Lets reads and writes through and fails on removal until refuses is cleared, so a sign-out
    // leaves the session in the underlying store.
    struct Refusing final : SecureStringStore {
        explicit Refusing(std::shared_ptr<SecureStringStore> base) : base(std::move(base)) {}
        std::optional<std::string> read(std::string_view key) override { return base->read(key); }
        void write(std::string_view key, std::string_view value) override { base->write(key, value); }
        void remove(std::string_view key) override
        {
            if (refuses)
                throw SecureStoreError::keychain(-25308);
            base->remove(key);
        }
        std::shared_ptr<SecureStringStore> base;
        bool refuses = true;
    };
    const auto keyring = std::make_shared<Refusing>(secure);
    // Each call gives a new object over the same keyring and store, as after a restart.
    const auto launch = [&] { return std::make_unique<VelmoraRideSync>(keyring, store, history, client, scheduler); };
    auto sync = launch();
    const auto anna = signIn(*sync);
    ASSERT_TRUE(sync->session());
    sync->disconnect();
    EXPECT_FALSE(sync->session());
    // Read from the underlying store: the session record is still there, so the empty session()
    // comes from the sign-out itself and not from the removal.
    EXPECT_TRUE(secure->read(VelmoraSession::key)) << "the keyring kept it";

    // Still refused at the next launch: signed out all the same.
    EXPECT_FALSE(launch()->session());
    // The keyring answers again: the launch after removes it for good.
    keyring->refuses = false;
    // This launch completes the removal, and with it the signedOutKey record is gone from the
    // plain store.
    EXPECT_FALSE(launch()->session());
    EXPECT_FALSE(secure->read(VelmoraSession::key));
    EXPECT_FALSE(store->read(VelmoraRideSync::signedOutKey));

    // Signed in again, the session holds across launches.
    auto again = launch();
    // Removal fails again during this sign-in. The session must still hold, so an earlier sign-out
    // must not hide a newer session.
    keyring->refuses = true;
    again->acceptSession(anna, std::nullopt);
    EXPECT_EQ(launch()->session(), std::optional(anna));
}

TEST_F(VelmoraRideSyncState, AcceptingASessionResetsPerAccountStateAndReleasesWaitingUploads)
{
    auto sync = make();
    const auto anna = signIn(*sync);
    sync->recordStravaExport(VelmoraStravaExport {}, "r1");
    sync->setInvite(VelmoraInviteState {"anna@example.com", false});
    EXPECT_TRUE(store->read(VelmoraRideSync::inviteKey));

    VelmoraOutbox box;
    box.account = anna.userID;
    // Two failed uploads that differ in cause: the first waits for a sign-in, the second for
    // something a sign-in does not solve.
    VelmoraOutboxEntry refused;
    refused.phase = Phase::failed;
    refused.needsAuthentication = true;
    refused.requiresAttention = true;
    refused.error = "expired";
    refused.retryAfter = Date(1);
    VelmoraOutboxEntry other;
    other.phase = Phase::failed;
    other.requiresAttention = true;
    other.error = "needs you";
    box.pending = {{"a", refused}, {"b", other}};
    writeJSON(*store, VelmoraRideSync::outboxKey, box);
    sync = make();
    // Recorded again on the new object; the first call went to the one just replaced.
    sync->recordStravaExport(VelmoraStravaExport {}, "r1");
    EXPECT_TRUE(sync->authenticationRequired());

    sync->acceptSession(anna, std::nullopt); // same account: the export cache stays
    EXPECT_EQ(sync->stravaExports().size(), 1u);
    EXPECT_FALSE(store->read(VelmoraRideSync::inviteKey));
    EXPECT_FALSE(sync->authenticationRequired());
    // The flags become false rather than absent, which entries treat as different values, and the
    // delay and error are removed so that nothing holds the ride back.
    const auto released = sync->outbox().pending.at("a");
    EXPECT_EQ(released.needsAuthentication, std::optional<bool>(false));
    EXPECT_EQ(released.requiresAttention, std::optional<bool>(false));
    EXPECT_FALSE(released.retryAfter);
    EXPECT_FALSE(released.error);
    EXPECT_EQ(sync->outbox().pending.at("b"), other);
    // With the first error gone, lastError moves on to the one still open.
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("needs you"));
    EXPECT_EQ(readJSON<VelmoraOutbox>(*store, VelmoraRideSync::outboxKey), sync->outbox());

    sync->acceptSession(sessionFor("ben@example.com"), VelmoraInviteState {"ben@example.com", true});
    // Export states belong to one account, so a different user empties them.
    EXPECT_TRUE(sync->stravaExports().empty());
    EXPECT_EQ(VelmoraRideSync::savedInvite(*store)->account, accounts().userFor("ben@example.com"));
    EXPECT_TRUE(sync->waitsForInvite());
}

TEST_F(VelmoraRideSyncState, ClientIDsAreStableAcrossAttemptsAndMachines)
{
    const auto uuid = Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    // A ride id that is a UUID is used as it is; another id gets a name-based UUID that repeats
    // for the same id.
    EXPECT_EQ(VelmoraRideSync::clientID("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"), *uuid);
    const auto named = VelmoraRideSync::clientID("ride_42");
    EXPECT_EQ(named, VelmoraRideSync::clientID("ride_42"));
    EXPECT_NE(named, VelmoraRideSync::clientID("ride_43"));
    // The high four bits of byte 6 hold the UUID version, 5; the top two bits of byte 8 hold the
    // variant, binary 10.
    EXPECT_EQ(named.bytes()[6] >> 4, 5);
    EXPECT_EQ(named.bytes()[8] >> 6, 2);
    EXPECT_EQ(VelmoraRideSync::uploadFilename(*uuid), "velmora-0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.fit");
    // These values fit a doubling from 10: the fifth is 10 × 16 = 160, the sixth would be 320 and
    // is held at 300.
    EXPECT_EQ(VelmoraRideSync::retryDelay(1), 10);
    EXPECT_EQ(VelmoraRideSync::retryDelay(5), 160);
    EXPECT_EQ(VelmoraRideSync::retryDelay(6), 300);
    EXPECT_EQ(VelmoraRideSync::retryDelay(8), 300);
}

} // namespace
} // namespace tarvik
