/*
 * Checks how RiderAccounts guards a rider with a PIN, from the first entry to locks, restarts and
 * failed saves. A registry is stored first, accounts are built over it, and entries go in through
 * select() while advance() moves time. Five wrong entries start a lock that pinLockout() reports
 * in seconds left, and RiderPINMessage turns that into the text shown. Accounts built again over
 * the same store stand for a restart. The later tests cover switching between riders, then
 * setPIN() and removePIN(), which must save or leave everything as it was.
 */
#include "app/RiderAccounts.h"

#include "app/testing/RiderAccountsTestFixture.h"
#include "app/RiderPINMessage.h"
#include "account/VelmoraSyncError.h"
#include "ride/controller/ActiveRideController.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

using namespace testing_support;

// A rider's PIN: the right one, wrong ones and their locks, and setting or removing it.

class RiderAccountsPIN : public RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        // The registry must be stored before the accounts are made, since they read it as they
        // start. With two riders nobody is opened at launch, so each test begins at the picker.
        storeRegistry({riderNamed("anna", true, "1234"), riderNamed("ben", true, "9876")});
        accounts = makeAccounts();
    }

    // The lock's remaining time goes in along with the wrong flag, so a running lock takes
    // precedence over the mismatch text, and with neither there is no message.
    std::optional<std::string> message(const std::string& id, bool wrong)
    {
        return RiderPINMessage::text(accounts->pinLockout(id), wrong);
    }

    std::unique_ptr<RiderAccounts> accounts;
};

TEST_F(RiderAccountsPIN, ARightPINOpensTheRiderWithArrival)
{
    EXPECT_TRUE(accounts->requiresPIN("anna"));
    // Leaving the PIN out is refused like a wrong one, but it is not counted as a try.
    EXPECT_FALSE(accounts->select("anna", std::nullopt));
    EXPECT_TRUE(accounts->select("anna", "1234"));
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    EXPECT_EQ(accounts->arriving(), "anna");
    EXPECT_FALSE(accounts->arrivesFromSignIn());
    EXPECT_EQ(spaces->made.back(), "anna");
    EXPECT_FALSE(accounts->select("nobody", "1234"));
}

TEST_F(RiderAccountsPIN, WrongEntriesIncludingLettersShowTheMismatchAndCountTowardsTheLockout)
{
    // These four entries bring the count to 4, one short of a lock. The empty string counts as an
    // entry, unlike std::nullopt.
    for (const char* entry : {"abcd", "12a4", "", "4321"}) {
        EXPECT_FALSE(accounts->select("anna", std::string(entry))) << entry;
        EXPECT_EQ(message("anna", true), "That PIN didn't match.") << entry;
    }
    EXPECT_EQ(accounts->model(), nullptr);
    // No PIN at all counts nothing: the fifth wrong entry still starts the lockout.
    EXPECT_FALSE(accounts->select("anna", std::nullopt));
    EXPECT_FALSE(accounts->pinLockout("anna"));
    EXPECT_FALSE(accounts->select("anna", "0000"));
    // The fifth counted entry starts the lock, and from here the message is the same whether or
    // not the last entry was wrong.
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);
    EXPECT_EQ(message("anna", true), "Too many tries. Wait 30 seconds.");
    EXPECT_EQ(message("anna", false), "Too many tries. Wait 30 seconds.");
}

TEST_F(RiderAccountsPIN, TheLockoutRefusesEvenTheRightPINForThirtySecondsThenCountingStartsAgain)
{
    for (int i = 0; i < 5; ++i)
        accounts->select("anna", "0000");
    // Seconds are rounded up for display: 30 - 0.8 leaves 29.2, shown as 30, and after 29 more the
    // remaining 0.2 shows as 1. A running lock therefore never reads 0.
    advance(0.8);
    EXPECT_EQ(message("anna", false), "Too many tries. Wait 30 seconds.");
    EXPECT_FALSE(accounts->select("anna", "1234"));
    advance(29.0);
    EXPECT_EQ(message("anna", false), "Too many tries. Wait 1 seconds.");
    // Another rider is not locked.
    EXPECT_FALSE(accounts->pinLockout("ben"));
    advance(0.2);
    EXPECT_FALSE(accounts->pinLockout("anna"));
    EXPECT_EQ(message("anna", false), std::nullopt);

    // A lock that has run out resets the count of wrong entries, so it again takes five, not one,
    // to start the next lock.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(accounts->select("anna", "0000"));
    EXPECT_FALSE(accounts->pinLockout("anna"));
    EXPECT_FALSE(accounts->select("anna", "0000"));
    EXPECT_TRUE(accounts->pinLockout("anna"));
}

TEST_F(RiderAccountsPIN, ARightPINClearsTheCount)
{
    for (int i = 0; i < 4; ++i)
        accounts->select("ben", "0000");
    ASSERT_TRUE(accounts->select("ben", "9876"));
    accounts->requestPicker();
    // Anna is opened in between because Ben, while still the open rider, could be selected without
    // a PIN and his wrong entries would not be tested.
    ASSERT_TRUE(accounts->select("anna", "1234"));
    accounts->requestPicker();
    // Counting for Ben starts from zero again: four more wrong entries lock nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(accounts->select("ben", "0000"));
    EXPECT_FALSE(accounts->pinLockout("ben"));
}

// Wrong PINs and locks live in the secure store: a restart gives no fresh tries.
TEST_F(RiderAccountsPIN, CountsAndLocksSurviveARestart)
{
    // Three wrong entries before the restart and two after it make the five that lock, so the
    // count must have been read back from the store.
    for (int i = 0; i < 3; ++i)
        accounts->select("anna", "0000");
    accounts = makeAccounts();
    EXPECT_FALSE(accounts->pinLockout("anna"));
    accounts->select("anna", "0000");
    EXPECT_FALSE(accounts->pinLockout("anna"));
    accounts->select("anna", "0000");
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);

    advance(10);
    accounts = makeAccounts();
    // The end of the lock is kept across the restart: 30 seconds less the 10 that passed leave 20.
    EXPECT_EQ(accounts->pinLockout("anna"), 20.0);
    EXPECT_FALSE(accounts->select("anna", "1234"));
    EXPECT_FALSE(accounts->pinLockout("ben"));

    // A right PIN forgets everything, also in the store.
    advance(20);
    ASSERT_TRUE(accounts->select("anna", "1234"));
    EXPECT_FALSE(spaces->keychain->has(PINLockout::key("anna")));
}

// Each lock since the last right PIN lasts twice the one before, up to an hour.
TEST_F(RiderAccountsPIN, RepeatedLocksLengthen)
{
    // The length doubles from 30 up to 1920 seconds. The next doubling would give 3840, so it is
    // held at 3600 and stays there.
    for (double expected : {30.0, 60.0, 120.0, 240.0, 480.0, 960.0, 1920.0, 3600.0, 3600.0}) {
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(accounts->select("anna", "0000"));
        EXPECT_EQ(accounts->pinLockout("anna"), expected);
        advance(expected);
        EXPECT_FALSE(accounts->pinLockout("anna"));
    }
    // Only a right PIN takes the length back to 30 seconds; waiting a lock out does not. Ben is
    // opened next so that Anna's wrong entries are checked again.
    ASSERT_TRUE(accounts->select("anna", "1234"));
    accounts->requestPicker();
    ASSERT_TRUE(accounts->select("ben", "9876"));
    accounts->requestPicker();
    for (int i = 0; i < 5; ++i)
        accounts->select("anna", "0000");
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);
}

// The lock's end is wall-clock time; a clock set back does not stretch it past its own length.
TEST_F(RiderAccountsPIN, AClockSetBackEndsTheLockNoLaterThanItsLength)
{
    struct SettableClock final : Clock {
        Date at {800000000};
        Date now() const override { return at; }
        double continuousSeconds() const override { return 0; }
    };
    auto wall = std::make_shared<SettableClock>();
    clock = wall;
    // The accounts made in SetUp() came before this clock was put in place, so they are made anew
    // to run on it.
    accounts = makeAccounts();
    for (int i = 0; i < 5; ++i)
        accounts->select("anna", "0000");
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);
    // Taken literally, the stored end is now a year and 30 seconds away. The time left is cut to
    // the lock's own length, 30.
    wall->at = wall->at.addingSeconds(-86400 * 365);
    EXPECT_EQ(accounts->pinLockout("anna"), 30.0);
    wall->at = wall->at.addingSeconds(12);
    accounts = makeAccounts();
    // Reading the lock after the clock change also moved its stored end. Without that, the
    // restarted accounts would cut the year down to 30 again instead of giving 30 - 12 = 18.
    EXPECT_EQ(accounts->pinLockout("anna"), 18.0);
    wall->at = wall->at.addingSeconds(18);
    EXPECT_FALSE(accounts->pinLockout("anna"));
}

TEST_F(RiderAccountsPIN, SelectingTheOpenRiderClosesThePickerWithoutAPINAndKeepsTheModel)
{
    ASSERT_TRUE(accounts->select("anna", "1234"));
    AppModel* opened = accounts->model();
    accounts->requestPicker();
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::picker);
    EXPECT_EQ(accounts->model(), opened);
    // The open rider has already proved the PIN, so coming back from the picker asks for none and
    // builds no second model.
    EXPECT_FALSE(accounts->requiresPIN("anna"));
    EXPECT_TRUE(accounts->select("anna", std::nullopt));
    EXPECT_EQ(accounts->gate(), RiderAccounts::Gate::none);
    EXPECT_EQ(accounts->model(), opened);
    EXPECT_EQ(models.size(), 1u);
}

TEST_F(RiderAccountsPIN, ARunningRideKeepsTheRiderButWrongPINsStillCount)
{
    ASSERT_TRUE(accounts->select("anna", "1234"));
    accounts->requestPicker();
    // Saving blocks a switch just as an active ride does, even with the right PIN for the other
    // rider.
    for (auto status : {ActiveRideController::Status::active, ActiveRideController::Status::saving}) {
        model(*accounts)->ride.setStatus(status);
        EXPECT_FALSE(accounts->canSwitch());
        EXPECT_FALSE(accounts->select("ben", "9876"));
        EXPECT_EQ(accounts->error(), RiderAccounts::rideBlocksSwitchText);
        EXPECT_EQ(accounts->registry().activeID, "anna");
    }
    for (int i = 0; i < 5; ++i)
        accounts->select("ben", "0000");
    EXPECT_TRUE(accounts->pinLockout("ben"));
}

TEST_F(RiderAccountsPIN, OpeningAnotherRiderShutsTheOldModelDownBeforeMakingTheNext)
{
    ASSERT_TRUE(accounts->select("anna", "1234"));
    accounts->requestPicker();
    // Drops what opening Anna recorded, so that the list holds the switch alone.
    events.clear();
    ASSERT_TRUE(accounts->select("ben", "9876"));
    EXPECT_EQ(events, (std::vector<std::string> {"shutdown", "make"}));
    EXPECT_EQ(accounts->registry().activeID, "ben");
    EXPECT_EQ(storedRegistry()->activeID, "ben");
}

TEST_F(RiderAccountsPIN, ARiderWhoseSpaceCannotBeMadeLeavesTheOpenRiderAsItWas)
{
    ASSERT_TRUE(accounts->select("anna", "1234"));
    accounts->requestPicker();
    spaces->unusableIDs.insert("ben");
    EXPECT_FALSE(accounts->select("ben", "9876"));
    EXPECT_EQ(accounts->registry().activeID, "anna");
    // The new rider's space is tried before the old model is shut down. In the other order a
    // failure here would leave nobody open.
    EXPECT_EQ(models.front()->shutdowns, 0);
    ASSERT_TRUE(accounts->error());
    EXPECT_EQ(*accounts->error(), "Could not open this rider: unusable rider id");
}

class RiderAccountsSetPIN : public RiderAccountsTest, public testing::WithParamInterface<const char*> {};

TEST_P(RiderAccountsSetPIN, RefusesAnythingButFourDigits)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    try {
        accounts->setPIN(GetParam(), "anna");
        ADD_FAILURE() << "accepted " << GetParam();
    } catch (const VelmoraSyncError& error) {
        EXPECT_EQ(error.description(), "Use 4 digits.");
    }
    EXPECT_FALSE(accounts->registry().riders.front().pin);
    EXPECT_FALSE(storedRegistry()->riders.front().pin);
}

// The entries cover letters, wrong lengths, a space inside, nothing at all, and four digits from
// outside 0 to 9 that a Unicode digit test would let through.
INSTANTIATE_TEST_SUITE_P(, RiderAccountsSetPIN,
                         testing::Values("abcd", "12a4", "123", "12345", "12 4", "\u0661\u0662\u0663\u0664", ""));

TEST_F(RiderAccountsTest, SetAndRemovePINAreSavedAtOnce)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    accounts->setPIN("0000", "anna");
    ASSERT_TRUE(storedRegistry()->riders.front().pin);
    EXPECT_TRUE(storedRegistry()->riders.front().pin->matches("0000"));
    EXPECT_EQ(accounts->registry(), *storedRegistry());
    accounts->removePIN("anna");
    EXPECT_FALSE(storedRegistry()->riders.front().pin);
    EXPECT_FALSE(accounts->registry().riders.front().pin);
}

TEST_F(RiderAccountsTest, AFailedPINSaveChangesNothingTheRiderCouldBeMisledBy)
{
    // One rider without a PIN and one with it, so that a failed set and a failed removal can both
    // be seen to change nothing.
    storeRegistry({riderNamed("anna"), riderNamed("ben", true, "9876")});
    auto accounts = makeAccounts();
    const RiderRegistry before = accounts->registry();
    spaces->keychain->failingWrites.insert(RiderRegistry::key);
    QSignalSpy changed(accounts.get(), &RiderAccounts::registryChanged);

    EXPECT_THROW(accounts->setPIN("1234", "anna"), SecureStoreError);
    EXPECT_THROW(accounts->removePIN("ben"), SecureStoreError);
    EXPECT_EQ(accounts->registry(), before);
    EXPECT_FALSE(accounts->requiresPIN("anna"));
    EXPECT_TRUE(accounts->requiresPIN("ben"));
    // The save comes before the change in memory and its signal, so observers never hear of a PIN
    // that was not stored.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
} // namespace tarvik
