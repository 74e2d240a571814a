/*
 * Drives RiderAccounts through sign-ins, sign-outs, PIN resets, removals and switches, and checks
 * what becomes of the registry, the keychain, the stores and the open model. A test usually stores
 * a registry, builds the accounts over the fixture's spaces, acts, and compares the registry in
 * memory with the stored one. A sign-in arrives either through the add-rider cover's own sync,
 * finished by addRiderSignedIn, or through the open model's sync, finished by sessionChanged. In
 * both, acceptSession comes first, because the finishing call works on the accepted session. The
 * number of models made shows whether a step kept the open model or built another.
 */
#include "app/RiderAccounts.h"

#include "app/testing/RiderAccountsTestFixture.h"
#include "ride/controller/ActiveRideController.h"
#include "app/testing/RiderAppLifecycleInternals.h"

#include <QSignalSpy>

#include <fstream>

namespace tarvik {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

class RiderAccountsChanges : public RiderAccountsTest {
protected:
    // The shared data belongs to Anna, so no other account claims it.
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        // RiderAccounts::mayClaim falls back to this key when the shared outbox names no account.
        // With "anna" here, a session of "ben" is refused the shared data and one of "anna" is
        // granted it.
        spaces->shared->write(RiderAccounts::profilePulledAccountKey, "anna");
    }

    // The add-rider cover with a completed sign-in of `userID`.
    void signInNewRider(RiderAccounts& accounts, const std::string& userID,
                        std::optional<VelmoraRideSync::InviteState> invite = std::nullopt)
    {
        // addRider comes first because it makes the sync that the session is then given to. A
        // failed ASSERT here returns from this helper alone; the calling test goes on.
        accounts.addRider();
        ASSERT_EQ(accounts.gate(), RiderAccounts::Gate::addRider);
        accounts.addRiderSync().acceptSession(sessionOf(userID), invite);
        accounts.addRiderSignedIn();
    }
    // Reads the keychain by its raw key: the plain session key is the shared entry, while a
    // rider's own entry needs the key from scopedKey.
    std::optional<std::string> secureItem(const std::string& key) { return spaces->keychain->read(key); }
};

TEST_F(RiderAccountsChanges, EachAddRiderRequestSignsInWithStoresOfItsOwnInMemory)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    // The address is kept to show that addRider replaces the sync instead of reusing the earlier
    // one.
    VelmoraRideSync* first = &accounts->addRiderSync();
    accounts->addRider();
    EXPECT_NE(&accounts->addRiderSync(), first);
    accounts->addRiderSync().acceptSession(sessionOf("ben"), std::nullopt);
    // Nothing of the half-finished sign-in reaches the keychain, and a new request forgets it.
    EXPECT_FALSE(secureItem(VelmoraSession::key));
    accounts->dismissGate();
    accounts->addRider();
    EXPECT_FALSE(accounts->addRiderSync().session());
    // The new request has no session, so finishing it adds nobody and the registry stays at anna
    // alone.
    accounts->addRiderSignedIn();
    EXPECT_EQ(accounts->registry().riders.size(), 1u);
}

TEST_F(RiderAccountsChanges, ASignedInNewRiderIsAddedWithTheSessionInTheirSpaceAndOpens)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    signInNewRider(*accounts, "ben", VelmoraRideSync::InviteState {"ben@example.com", true});

    ASSERT_EQ(accounts->registry().riders.size(), 2u);
    // A new rider is appended, so ben is the last row. The reference stays usable because nothing
    // below changes the list.
    const auto& ben = accounts->registry().riders.back();
    EXPECT_EQ(ben.id, "ben");
    EXPECT_TRUE(ben.signedIn);
    EXPECT_FALSE(ben.usesLegacyStorage);
    EXPECT_TRUE(secureItem(spaces->scopedKey("ben", VelmoraSession::key)));
    // The invite accepted on the cover's temporary sync has to be carried into ben's own store, or
    // it would be lost along with that sync.
    EXPECT_TRUE(VelmoraRideSync::savedInvite(*spaces->store("ben")));
    EXPECT_EQ(accounts->registry().activeID, "ben");
    EXPECT_EQ(accounts->arriving(), "ben");
    EXPECT_TRUE(accounts->arrivesFromSignIn());
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    EXPECT_EQ(storedRegistry()->riders.size(), 2u);
}

TEST_F(RiderAccountsChanges, AnAccountAlreadyInTheRegistryGetsNoSecondRow)
{
    // Ben's row starts signed out with an outdated email, so the test can tell a refreshed row
    // from one that was merely left in place.
    RiderProfile ben = riderNamed("ben");
    ben.signedIn = false;
    ben.email = "old@example.com";
    storeRegistry({riderNamed("anna"), ben});
    auto accounts = makeAccounts();
    // This sign-in brings no invite. One left in the store from before must be deleted, or it
    // would pass for part of the new session.
    spaces->store("ben")->write(VelmoraRideSync::inviteKey, "stale");
    signInNewRider(*accounts, "ben");
    ASSERT_EQ(accounts->registry().riders.size(), 2u);
    EXPECT_EQ(accounts->registry().riders.back().email, "ben@example.com");
    EXPECT_TRUE(accounts->registry().riders.back().signedIn);
    EXPECT_EQ(accounts->registry().activeID, "ben");
    EXPECT_FALSE(spaces->store("ben")->read(VelmoraRideSync::inviteKey));
}

TEST_F(RiderAccountsChanges, AForgottenPINIsRemovedBySigningInToTheSameAccountOnly)
{
    storeRegistry({riderNamed("anna", true, "1234"), riderNamed("ben", true, "9876")});
    auto accounts = makeAccounts();
    // The three wrong tries show that failed entries do not stand in the way of a reset. They are
    // not a condition for it: ben's reset below starts without any.
    for (int i = 0; i < 3; ++i)
        accounts->select("anna", "0000");
    accounts->forgotPIN("anna");
    EXPECT_EQ(accounts->resettingPIN(), "anna");
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::addRider);
    // The session is for the account whose PIN is being reset, which proves ownership, so the PIN
    // goes from both the memory and the stored row.
    accounts->addRiderSync().acceptSession(sessionOf("anna"), std::nullopt);
    accounts->addRiderSignedIn();
    EXPECT_FALSE(accounts->registry().rider("anna")->pin);
    EXPECT_FALSE(storedRegistry()->rider("anna")->pin);
    EXPECT_FALSE(accounts->resettingPIN());
    EXPECT_EQ(accounts->registry().activeID, "anna");

    accounts->requestPicker();
    accounts->forgotPIN("ben");
    // Ben's reset is pending when carla signs in through a new add-rider request. She is added and
    // opened, ben keeps his PIN, and no reset is left waiting for a later sign-in.
    signInNewRider(*accounts, "carla");
    EXPECT_TRUE(accounts->registry().rider("ben")->pin);
    EXPECT_EQ(accounts->registry().activeID, "carla");
    EXPECT_FALSE(accounts->resettingPIN());
}

TEST_F(RiderAccountsChanges, TheFirstSignInOnTheSharedSpaceClaimsTheLegacyData)
{
    // No registry is stored and there is no session, so the accounts start without riders but with
    // a model on the shared space.
    auto accounts = makeAccounts();
    AppModel* shared = accounts->model();
    ASSERT_NE(shared, nullptr);
    model(*accounts)->sync->acceptSession(sessionOf("anna"), std::nullopt);
    accounts->sessionChanged();

    ASSERT_EQ(accounts->registry().riders.size(), 1u);
    EXPECT_TRUE(accounts->registry().riders.front().usesLegacyStorage);
    EXPECT_EQ(accounts->registry().activeID, "anna");
    // Anna may claim the shared data, so the running model simply becomes hers: same pointer, no
    // second model, and the session stays under the plain key.
    EXPECT_EQ(accounts->model(), shared);
    EXPECT_EQ(models.size(), 1u);
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    EXPECT_TRUE(secureItem(VelmoraSession::key));
    EXPECT_EQ(storedRegistry()->activeID, "anna");
}

TEST_F(RiderAccountsChanges, AFirstSignInThatMayNotClaimTheLegacyDataOpensTheRidersOwnSpace)
{
    auto accounts = makeAccounts();
    // Replaces the "anna" written by SetUp. Writing it after makeAccounts still counts, because
    // the claim is decided when sessionChanged runs.
    spaces->shared->write(RiderAccounts::profilePulledAccountKey, "somebody");
    model(*accounts)->sync->acceptSession(sessionOf("anna"), std::nullopt);
    accounts->sessionChanged();

    ASSERT_EQ(accounts->registry().riders.size(), 1u);
    EXPECT_FALSE(accounts->registry().riders.front().usesLegacyStorage);
    EXPECT_FALSE(secureItem(VelmoraSession::key));
    EXPECT_TRUE(secureItem(spaces->scopedKey("anna", VelmoraSession::key)));
    // The shared model is shut down once and a second one is made for anna's space, since data
    // owned by "somebody" must not open under her name.
    EXPECT_EQ(models.size(), 2u);
    EXPECT_EQ(models.front()->shutdowns, 1);
    EXPECT_EQ(spaces->made.back(), "anna");
    EXPECT_EQ(accounts->arriving(), "anna");
    EXPECT_TRUE(accounts->arrivesFromSignIn());
}

TEST_F(RiderAccountsChanges, SigningOutShowsThePickerOnlyWhenAnotherRiderIsThere)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    sessionOf("anna").save(*spaces->keychain);
    model(*accounts)->sync->disconnect();
    // Signing out keeps the row and only marks it signed out. Anna is the sole rider, so there is
    // nobody to pick and the gate stays open.
    accounts->sessionChanged();
    EXPECT_FALSE(accounts->registry().riders.front().signedIn);
    EXPECT_FALSE(storedRegistry()->riders.front().signedIn);
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);

    signInNewRider(*accounts, "ben");
    ASSERT_EQ(accounts->registry().activeID, "ben");
    model(*accounts)->sync->disconnect();
    accounts->sessionChanged();
    // Anna is still signed out here, so the picker appears because another row exists, whether or
    // not that rider has a session.
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
}

TEST_F(RiderAccountsChanges, SigningInAgainToTheSameAccountRefreshesTheRow)
{
    RiderProfile anna = riderNamed("anna");
    anna.signedIn = false;
    storeRegistry({anna});
    auto accounts = makeAccounts();
    VelmoraSession renewed = sessionOf("anna");
    renewed.email = "new@example.com";
    // The same account arrives with a new email: the row is updated and stored, and the open model
    // goes on, as the count of one shows.
    model(*accounts)->sync->acceptSession(renewed, std::nullopt);
    accounts->sessionChanged();
    EXPECT_TRUE(storedRegistry()->riders.front().signedIn);
    EXPECT_EQ(storedRegistry()->riders.front().email, "new@example.com");
    EXPECT_EQ(models.size(), 1u);
}

TEST_F(RiderAccountsChanges, SigningInToAnotherAccountMakesItARiderAndSignsTheOldOneOut)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    model(*accounts)->sync->acceptSession(sessionOf("ben"), std::nullopt);
    // Anna's sync accepted the session, so ben's session first lands under anna's key.
    // sessionChanged then has to move it; left there, anna's space would open with ben's account.
    ASSERT_TRUE(secureItem(spaces->scopedKey("anna", VelmoraSession::key)));
    accounts->sessionChanged();
    EXPECT_FALSE(secureItem(spaces->scopedKey("anna", VelmoraSession::key)));
    EXPECT_FALSE(accounts->registry().rider("anna")->signedIn);
    EXPECT_EQ(accounts->registry().activeID, "ben");
    EXPECT_TRUE(secureItem(spaces->scopedKey("ben", VelmoraSession::key)));
    EXPECT_EQ(models.size(), 2u);
}

TEST_F(RiderAccountsChanges, SigningInToAnotherAccountDuringARideKeepsTheRideAndPicksTheRiderLater)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    // An active ride forbids replacing the model. The sign-in is still not thrown away: ben gets a
    // row and his session goes to his own keychain entry, while anna's sync drops it and her ride
    // continues.
    model(*accounts)->ride.setStatus(ActiveRideController::Status::active);
    model(*accounts)->sync->acceptSession(sessionOf("ben"), std::nullopt);
    accounts->sessionChanged();
    EXPECT_EQ(accounts->error(), RiderAccounts::rideBlocksSwitchText);
    EXPECT_FALSE(model(*accounts)->sync->session());
    EXPECT_EQ(accounts->registry().activeID, "anna");
    EXPECT_EQ(models.size(), 1u);
    ASSERT_NE(storedRegistry()->rider("ben"), nullptr);
    EXPECT_TRUE(secureItem(spaces->scopedKey("ben", VelmoraSession::key)));
}

TEST_F(RiderAccountsChanges, ASignInThatCannotBeSavedLeavesTheRidersAsTheyWere)
{
    storeRegistry({riderNamed("anna", true)});
    auto accounts = makeAccounts();
    // A copy, not a reference, so that later changes to the registry show up in the comparisons.
    const RiderRegistry before = accounts->registry();
    // Both writes fail: the first stops anna's PIN reset, the second the adding of ben. The
    // session must be saved before the registry changes, or a row would claim a sign-in that has
    // no session behind it.
    spaces->keychain->failingWrites.insert(spaces->scopedKey("anna", VelmoraSession::key));
    spaces->keychain->failingWrites.insert(spaces->scopedKey("ben", VelmoraSession::key));

    accounts->forgotPIN("anna");
    accounts->addRiderSync().acceptSession(sessionOf("anna"), std::nullopt);
    accounts->addRiderSignedIn();
    EXPECT_EQ(accounts->error(), RiderAccounts::sessionNotSavedText);
    EXPECT_EQ(accounts->registry(), before);
    EXPECT_TRUE(accounts->requiresPIN("anna"));
    // The reset still applies when the rider tries again.
    EXPECT_EQ(accounts->resettingPIN(), "anna");

    signInNewRider(*accounts, "ben");
    EXPECT_EQ(accounts->registry(), before);
    // The stored registry is compared as well, since a half-finished change could have been
    // written even if the one in memory was restored.
    EXPECT_EQ(*storedRegistry(), before);
}

TEST_F(RiderAccountsChanges, RemovingTheOnlyRiderLeavesAFreshSharedModelAndSignsOutAtTheBackend)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    // The removal needs a stored session to have a token to sign out with at the backend. The
    // scoped store puts it under anna's prefix instead of the shared key.
    sessionOf("anna").save(*std::make_shared<ScopedSecureStringStore>(spaces->keychain, "rider.anna."));
    fs::create_directories(spaces->root / "Riders" / "anna");
    std::ofstream(spaces->root / "Riders" / "anna" / "velmora_rides.db") << "x";

    auto removal = accounts->remove("anna");
    EXPECT_TRUE(accounts->registry().riders.empty());
    EXPECT_FALSE(accounts->registry().activeID);
    EXPECT_EQ(models.front()->shutdowns, 1);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(accounts->model(), models.back()->model.get());
    // An empty name in the list of made spaces stands for the shared one: with no rider left, the
    // app falls back to it and shows no gate.
    EXPECT_EQ(spaces->made.back(), "");
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    EXPECT_FALSE(secureItem(spaces->scopedKey("anna", VelmoraSession::key)));
    EXPECT_FALSE(fs::exists(spaces->root / "Riders" / "anna"));
    EXPECT_TRUE(storedRegistry()->riders.empty());
    EXPECT_EQ(remote.signedOut(), std::vector<std::string> {sessionOf("anna").token});
}

TEST_F(RiderAccountsChanges, RemovingTheOpenRiderWhileOthersRemainShowsThePicker)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben", true)});
    auto accounts = makeAccounts();
    ASSERT_TRUE(accounts->select("anna", std::nullopt));
    // The wrong PINs do not open ben, so anna is still the open rider when she is removed.
    for (int i = 0; i < 3; ++i)
        accounts->select("ben", "0000");
    accounts->remove("anna");
    // Ben is the last rider left, yet he is not opened for the user: he has a PIN, and the picker
    // has to ask for it.
    EXPECT_EQ(accounts->model(), nullptr);
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
    EXPECT_EQ(accounts->registry().riders.size(), 1u);
    // No session was saved for anna in this test, so there is no token to sign out with.
    EXPECT_TRUE(remote.signedOut().empty());

    // Removing a rider who is not open leaves the open one alone.
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto others = makeAccounts();
    ASSERT_TRUE(others->select("anna", std::nullopt));
    AppModel* open = others->model();
    others->remove("ben");
    EXPECT_EQ(others->model(), open);
    EXPECT_EQ(others->gate(), RiderAccounts::Gate::none);
}

TEST_F(RiderAccountsChanges, TheOpenRiderIsNotRemovedDuringARide)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    // A ride that is still being saved blocks removal just as the active status blocks a switch:
    // the row stays and the model is not shut down.
    model(*accounts)->ride.setStatus(ActiveRideController::Status::saving);
    accounts->remove("anna");
    EXPECT_EQ(accounts->error(), RiderAccounts::rideBlocksRemovalText);
    EXPECT_EQ(accounts->registry().riders.size(), 1u);
    EXPECT_EQ(models.front()->shutdowns, 0);
}

TEST_F(RiderAccountsChanges, ARiderWhoseDataCannotBeErasedIsRemovedAnyway)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    // Erasing ben's session fails, but his row goes all the same and the error reports what was
    // left behind. Keeping the row would leave a rider who could not be removed.
    spaces->keychain->failingRemovals.insert(spaces->scopedKey("ben", VelmoraSession::key));
    accounts->remove("ben");
    EXPECT_EQ(accounts->error(), RiderAccounts::eraseFailedText);
    EXPECT_EQ(storedRegistry()->riders.size(), 1u);
    EXPECT_EQ(storedRegistry()->riders.front().id, "anna");
}

TEST_F(RiderAccountsChanges, PendingUploadsCountOnlyTheRidersOwnOutbox)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    spaces->store("anna")->write(VelmoraRideSync::outboxKey,
                                 R"({"account":"anna","pending":{"r1":{"phase":"queued"},"r2":{"phase":"queued"}},"uploaded":{},"foreign":[]})");
    // Ben's store holds one pending ride, but the outbox names anna. It counts neither for him nor
    // for her: anna's 2 are r1 and r2 from her own store.
    spaces->store("ben")->write(VelmoraRideSync::outboxKey,
                                R"({"account":"anna","pending":{"r3":{"phase":"queued"}},"uploaded":{},"foreign":[]})");
    EXPECT_EQ(accounts->pendingUploads("anna"), 2);
    EXPECT_EQ(accounts->pendingUploads("ben"), 0);
    EXPECT_EQ(accounts->pendingUploads("nobody"), 0);

    // The open rider's count comes from their account service, which needs a session.
    ASSERT_TRUE(accounts->select("anna", std::nullopt));
    // The store still holds both rides, but the open rider's sync has no session yet and so
    // answers 0; accepting one brings back the 2.
    EXPECT_EQ(accounts->pendingUploads("anna"), 0);
    model(*accounts)->sync->acceptSession(sessionOf("anna"), std::nullopt);
    EXPECT_EQ(accounts->pendingUploads("anna"), 2);
}

TEST_F(RiderAccountsChanges, ARideLeftToRecoverIsFoundInAnySpace)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    EXPECT_FALSE(accounts->hasRecoverableRide());
    const std::string record = R"({"rideID":"r","workoutXML":"","ftp":200,"startMilliseconds":1,"dataPath":"","lastElapsed":0,"intensityBias":1,"isPaused":false})";
    spaces->store("ben")->write(RideSessionStore::key, record);
    EXPECT_TRUE(accounts->hasRecoverableRide());
    // A record that cannot be parsed counts as no ride. It stays in place for the next step, which
    // shows that it does not stop the search from reaching the shared space.
    spaces->store("ben")->write(RideSessionStore::key, "damaged");
    EXPECT_FALSE(accounts->hasRecoverableRide());
    spaces->shared->write(RideSessionStore::key, record);
    EXPECT_TRUE(accounts->hasRecoverableRide());
}

TEST_F(RiderAccountsChanges, NamesAndTileStatisticsAreKeptInTheRegistry)
{
    RiderProfile anna = riderNamed("anna");
    anna.name = "Anna K";
    storeRegistry({anna});
    auto accounts = makeAccounts();
    // Both parts are blank, so the known name is kept. The second call joins its parts and trims
    // the ends, giving "Anna Berg".
    accounts->noteName({"  ", " "}, "anna");
    EXPECT_EQ(accounts->registry().riders.front().name, "Anna K");
    accounts->noteName({" Anna", "Berg\t"}, "anna");
    EXPECT_EQ(storedRegistry()->riders.front().name, "Anna Berg");

    // An empty list and no list are different choices and must both survive storing: tileStats
    // shows nothing for the first and the defaults for the second.
    accounts->setTileStats(std::vector<RiderTileStat> {}, "anna");
    ASSERT_TRUE(storedRegistry()->riders.front().tileStats);
    EXPECT_TRUE(storedRegistry()->riders.front().tileStats->empty());
    accounts->setTileStats(std::nullopt, "anna");
    EXPECT_FALSE(storedRegistry()->riders.front().tileStats);
}

TEST_F(RiderAccountsTest, EachOpenedModelGetsItsOwnLifecycleAndTheOldLoopEnds)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    // With two riders stored, nobody is open until select, so there is neither a model nor a
    // lifecycle.
    EXPECT_EQ(accounts->lifecycle(), nullptr);
    ASSERT_TRUE(accounts->select("anna", std::nullopt));
    RiderAppLifecycle* first = accounts->lifecycle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->model().get(), accounts->model());
    first->enter(RiderAppLifecycle::Phase::active);
    EXPECT_TRUE(RiderAppLifecycleInternals::isSyncing(*first));

    ASSERT_TRUE(accounts->select("ben", std::nullopt));
    ASSERT_NE(accounts->lifecycle(), nullptr);
    EXPECT_EQ(accounts->lifecycle()->model().get(), accounts->model());
    // The new lifecycle does not inherit the active phase; it syncs only after entering that phase
    // itself.
    EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*accounts->lifecycle()));
    advance(60.0);
    // The fixture still holds anna's model after the switch, so its calls can be counted. A loop
    // that had outlived the switch would raise the count above 1.
    EXPECT_EQ(testing_support::counted(*models.front()->sync).calls().retryPending, 1); // anna's loop ended with the switch
}

} // namespace
} // namespace tarvik
