// The earlier-rides offer and its picker against the local backend's Strava backfill: checked once
// per account, refreshed and cleared, answered once at a time; the picker's choice, its title and
// the chosen rides reaching the backfill.

#include "integrations/strava/StravaEarlierRidesPicker.h"

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "diagnostics/AppLocale.h"
#include "integrations/StravaEarlierRide.h"
#include "localbackend/LocalServiceStandIns.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace tarvik {
namespace {

// An answer spoilt with `status` (and `body`), `times` times (always with -1).
localbackend::LocalFault spoilt(int status, std::optional<Json> body = std::nullopt, int times = -1)
{
    // A fault with the default count of -1 outlives the request it was set for, so a test that
    // wants one bad answer followed by a real one passes 1.
    localbackend::LocalFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.times = times;
    return fault;
}

using localbackend::LocalFault;

// Nobody is signed in at the start, so a test can look at the signed-out state first. Two clients
// reach the same backend: `api` asks it directly, while the fixture's `client` goes over HTTPS,
// which leaves time to act while a reply is on its way.
class StravaEarlierRidesTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        api = testing_support::directClient(*backend);
    }
    localbackend::LocalServiceStandIns& standIns() const { return backend->get<localbackend::LocalServiceStandIns>(); }
    // Signs in first, because the account record is found by the session's user id, then writes
    // the connection straight into the backend's data, so no browser takes part. A second call
    // with another email moves the same sync to another account.
    VelmoraSession connected(const std::string& email = "anna@example.com")
    {
        const auto session = signIn(*sync, email);
        accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        return session;
    }
    // Adds rides a1, a2 and so on, one for each day of March. The day is one digit after a fixed
    // zero, so `count` must stay at 9 or below: 10 would give the date 2026-03-010.
    void earlier(const VelmoraSession& session, int count)
    {
        for (int i = 1; i <= count; ++i)
            standIns().addEarlierRide(session.userID, Json {{"id", "a" + std::to_string(i)}, {"name", "Ride " + std::to_string(i)}, {"startedAt", "2026-03-0" + std::to_string(i) + "T07:00:00Z"}, {"movingTimeS", 3600}});
    }
    // Counts from the start of the test, so an expectation needs the running total or a count
    // taken just before. The list of single rides has its own path ending in /rides.
    std::size_t backfillReads() const
    {
        return backend->requestsTo("GET", QStringLiteral("v1/integrations/strava/backfill")).size();
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> api;
};

TEST_F(StravaEarlierRidesTest, TheOfferIsFetchedOncePerAccountAndA404ClearsIt)
{
    run(sync->checkStravaEarlierRides(api)); // signed out: nothing asked
    EXPECT_EQ(backfillReads(), 0u);
    const auto session = signIn(*sync);
    run(sync->checkStravaEarlierRides(api)); // Strava not connected: 404
    EXPECT_EQ(backfillReads(), 1u);
    EXPECT_FALSE(sync->stravaEarlierRides().rides);
    // The 404 counts as an answer: the account is marked as checked, and that mark is what keeps
    // the next check from sending a second request.
    EXPECT_EQ(sync->stravaEarlierRides().checkedAccount, session.userID);
    run(sync->checkStravaEarlierRides(api));
    EXPECT_EQ(backfillReads(), 1u);

    // A failure leaves the account unchecked, so the next check asks again.
    const auto bo = connected("bo@example.com");
    earlier(bo, 3);
    // The fault holds for one request: the first check meets the 500, the second gets the
    // backend's real answer with the 3 rides.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill"), spoilt(500, std::nullopt, 1));
    run(sync->checkStravaEarlierRides(api));
    // Compared with bo's id and not with an empty value: what matters is that bo is not marked,
    // whatever the field still holds.
    EXPECT_NE(sync->stravaEarlierRides().checkedAccount, bo.userID);
    run(sync->checkStravaEarlierRides(api));
    EXPECT_EQ(sync->stravaEarlierRides().rides, (StravaEarlierRides {3, 0, false}));
    EXPECT_EQ(sync->stravaEarlierRides().checkedAccount, bo.userID);

    // Clearing keeps the checked account: no more requests until an explicit refresh.
    sync->clearStravaEarlierRides();
    EXPECT_FALSE(sync->stravaEarlierRides().rides);
    // Taken here because the total already includes the reads of both accounts; the check below
    // must add none.
    const auto before = backfillReads();
    run(sync->checkStravaEarlierRides(api));
    EXPECT_EQ(backfillReads(), before);
    run(sync->refreshStravaEarlierRides(api));
    EXPECT_EQ(sync->stravaEarlierRides().rides->available, 3);

    // A body without "prompted" does not read: the refresh throws and keeps the offer.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill"),
                  spoilt(200, Json {{"available", 1}, {"waiting", 0}}));
    // The explicit refresh passes the failure to its caller, which is why
    // StravaSettingsViewModel::load() wraps the same call in a try block.
    EXPECT_THROW(testing_support::await(sync->refreshStravaEarlierRides(api)), JsonError);
    EXPECT_EQ(sync->stravaEarlierRides().rides->available, 3);
}

TEST_F(StravaEarlierRidesTest, AnOversizedAnswerIsRefusedAndAListGetsAListsRoom)
{
    const auto session = connected();
    earlier(session, 2);
    LocalFault padded;
    padded.afterHandling = true;
    // 3145728 bytes: more than the offer's answer may take, yet within the room given to the list
    // of rides. The same padding therefore fails one request and passes the other.
    padded.paddedTo = 3 * 1024 * 1024;
    padded.times = 1;
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill"), padded);
    EXPECT_EQ(testing_support::syncErrorOf(client->stravaEarlierRides(session))->description(),
              "tarvik returned an invalid response.");
    // Set a second time because the fault is bound to one path and lasts for one request.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill/rides"), padded);
    // The padding adds size and no rides, so the 2 rides come through as they were.
    EXPECT_EQ(testing_support::await(client->stravaEarlierRideList(session))->size(), 2u);
}

TEST_F(StravaEarlierRidesTest, NoCheckWhileAnInviteIsPendingAndNoStoreAfterAnAccountSwitch)
{
    const auto session = connected();
    earlier(session, 2);
    // An invite without content is enough: the check is held back by an invite being there, not by
    // what is in it.
    sync->setInvite(VelmoraInviteState {});
    run(sync->checkStravaEarlierRides(api));
    EXPECT_EQ(backfillReads(), 0u);
    // Removed so that the second half depends on the account switch alone.
    sync->setInvite(std::nullopt);

    // The reply lands after another account signed in: nothing is stored.
    // Over HTTPS, so the answer is still on its way while the account changes.
    auto refreshing = TaskHandle<std::optional<StravaEarlierRides>>(sync->refreshStravaEarlierRides(client));
    // The refresh was started for the first account; bo signs in before its reply has been
    // handled.
    signIn(*sync, "bo@example.com");
    pumpUntil([&] { return refreshing.isFinished(); });
    // No Strava connection or rides were set up for bo, so an offer seen here would be the first
    // account's 2 rides under the wrong rider.
    EXPECT_FALSE(sync->stravaEarlierRides().rides);
}

TEST_F(StravaEarlierRidesTest, AnswersGoOneAtATimeAndOnlyAnUploadsFailureReachesTheCaller)
{
    const auto session = connected();
    earlier(session, 3);
    run(sync->refreshStravaEarlierRides(api));

    // Over HTTPS, so the first answer is still on its way when the second comes.
    auto first = TaskHandle<>(sync->answerStravaEarlierRides(true, std::vector<std::string> {"a1"}, client));
    // Both flags are set before any reply, so a page can lock its buttons and treat the offer as
    // answered straight away.
    EXPECT_TRUE(sync->stravaEarlierRides().sending);
    EXPECT_TRUE(sync->stravaEarlierRides().answered);
    // Answering with false would post to the prompted path. While the first answer is being sent,
    // this one ends without a request, which the empty request list below shows.
    auto second = TaskHandle<>(sync->answerStravaEarlierRides(false, std::nullopt, api));
    pumpUntil([&] { return first.isFinished() && second.isFinished(); });
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill")).size(), 1u);
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill/prompted")).empty());
    // Of 3 rides, a1 was sent: 2 are left to send and 1 waits at Strava. The last value has turned
    // true with the answer.
    EXPECT_EQ(sync->stravaEarlierRides().rides, (StravaEarlierRides {2, 1, true}));
    EXPECT_FALSE(sync->stravaEarlierRides().sending);
    EXPECT_EQ(standIns().backfilled(session.userID), (Json {"a1"}));

    backend->fail("POST", QStringLiteral("v1/integrations/strava/backfill"), spoilt(500));
    EXPECT_TRUE(testing_support::syncErrorOf(sync->answerStravaEarlierRides(true, std::nullopt, api)));
    // The counts follow a successful reply, so the refused upload leaves 2 and 1 as they were.
    EXPECT_EQ(sync->stravaEarlierRides().rides, (StravaEarlierRides {2, 1, true}));
    EXPECT_FALSE(sync->stravaEarlierRides().sending);
    EXPECT_TRUE(sync->stravaEarlierRides().answered);

    backend->fail("POST", QStringLiteral("v1/integrations/strava/backfill/prompted"), spoilt(500));
    sync->clearStravaEarlierRides();
    run(sync->answerStravaEarlierRides(false, std::nullopt, api)); // silent
    EXPECT_TRUE(sync->stravaEarlierRides().answered);
}

TEST_F(StravaEarlierRidesTest, ThePickerChoosesEveryRideUntilSwitchedOffAndSendsTheChoice)
{
    const auto session = connected();
    earlier(session, 3);
    StravaEarlierRidesPicker picker(sync, api);
    EXPECT_EQ(picker.uploadTitle(), "Upload");
    EXPECT_TRUE(picker.chosen().empty());
    EXPECT_FALSE(picker.canUpload()) << "nothing listed, nothing to send";
    run(picker.load());
    ASSERT_TRUE(picker.rides());
    ASSERT_EQ(picker.rides()->size(), 3u);
    EXPECT_EQ(picker.chosen(), (std::vector<std::string> {"a1", "a2", "a3"}));
    // Created after the load, so that it counts the signals of set() alone.
    QSignalSpy changed(&picker, &StravaEarlierRidesPicker::changed);
    picker.set(picker.rides()->at(1), false);
    // The same call again finds the ride already off, so it gives no second signal.
    picker.set(picker.rides()->at(1), false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.uploadTitle(), "Upload 2 rides");
    picker.set(picker.rides()->at(1), true);
    EXPECT_EQ(picker.chosen().size(), 3u);
    for (const auto& ride : *picker.rides())
        picker.set(ride, false);
    // With a list loaded the title gives the count even when it is 0; the plain "Upload" above
    // stands for no list yet.
    EXPECT_EQ(picker.uploadTitle(), "Upload 0 rides");
    EXPECT_FALSE(picker.canUpload()) << "every ride switched off";
    picker.set(picker.rides()->at(2), true);
    EXPECT_TRUE(picker.canUpload());
    // Switched on after a3 but listed before it: the ids expected below are a1, a3, so the order
    // sent is the list's and not that of the switching.
    picker.set(picker.rides()->at(0), true);

    run(picker.upload());
    EXPECT_FALSE(picker.sending());
    EXPECT_EQ(standIns().backfilled(session.userID), (Json {"a1", "a3"}));
    const auto sent = backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(), (Json {{"activityIds", {"a1", "a3"}}}));

    // A failed upload resets `sending` and throws.
    sync->clearStravaEarlierRides();
    backend->fail("POST", QStringLiteral("v1/integrations/strava/backfill"), spoilt(503));
    EXPECT_TRUE(testing_support::syncErrorOf(picker.upload()));
    // canUpload() is false while `sending` is true, so a flag left set would keep the rider from
    // trying again.
    EXPECT_FALSE(picker.sending());
}

TEST_F(StravaEarlierRidesTest, ALoadFailureKeepsAnEarlierListAndA404IsAnEmptyOne)
{
    signIn(*sync);
    StravaEarlierRidesPicker picker(sync, api);
    run(picker.load()); // Strava not connected: 404
    // The 404 is a successful load of no rides, unlike the dropped connection further down, which
    // leaves rides() without a value.
    ASSERT_TRUE(picker.rides());
    EXPECT_TRUE(picker.rides()->empty());
    EXPECT_FALSE(picker.loadError());

    // A second picker is needed because the first one already has a list, and a failure would keep
    // it.
    StravaEarlierRidesPicker fresh(sync, api);
    LocalFault dropped;
    dropped.drop = true;
    dropped.times = 1;
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill/rides"), dropped);
    run(fresh.load());
    EXPECT_FALSE(fresh.rides());
    EXPECT_EQ(fresh.loadError(), "Couldn't load your earlier rides. Check your connection and try again.");
    // The fault is used up, so this load gets the 404 again: the message goes and the list is
    // there, though empty.
    run(fresh.load());
    EXPECT_FALSE(fresh.loadError());
    EXPECT_TRUE(fresh.rides());
}

TEST(StravaEarlierRideTexts, TitlesDetailsAndDatesReadAsTheyShould)
{
    // The empty name falls back to "Ride" in the title, and the key "extra" is ignored.
    const auto full = StravaEarlierRide::fromJson(
        Json {{"id", "a"}, {"name", ""}, {"startedAt", "2026-03-01T07:00:00Z"}, {"movingTimeS", 5400}, {"extra", 1}});
    EXPECT_EQ(full.title(), "Ride");
    EXPECT_EQ(full.startedAt, Date::fromUnix(1772348400));
    // 5400 seconds read as 1h 30m. Just this ending is compared, since the date before it depends
    // on the locale; the separator is written as its UTF-8 bytes.
    EXPECT_NE(full.detail().find(" \xC2\xB7 1h 30m"), std::string::npos) << full.detail();
    // The time of day reads to the minute, as every ride time does, even in the C locale whose
    // short form carries seconds.
    ASSERT_EQ(AppLocale::display().name(), "C") << "the test program runs in the C locale";
    const QString started = QString::fromStdString(full.detail());
    EXPECT_FALSE(started.contains(QRegularExpression(QStringLiteral("\\d:\\d\\d:\\d\\d")))) << full.detail();
    // Without this second pattern the one above would also pass on a text with no time in it.
    EXPECT_TRUE(started.contains(QRegularExpression(QStringLiteral("\\d:\\d\\d")))) << full.detail();
    EXPECT_EQ(StravaEarlierRide::fromJson(Json {{"id", "a"}, {"startedAt", "2026-03-01T07:00:00.250Z"}}).startedAt,
              Date::fromUnix(1772348400.25));
    // A date that cannot be read is dropped and the ride is kept. With no moving time either, the
    // detail has nothing to show and is empty.
    const auto bare = StravaEarlierRide::fromJson(Json {{"id", "a"}, {"name", "Hills"}, {"startedAt", "yesterday"}});
    EXPECT_EQ(bare.title(), "Hills");
    EXPECT_FALSE(bare.startedAt);
    EXPECT_EQ(bare.detail(), "");
    // The id is required, as the upload names its rides by it; a missing name or moving time was
    // accepted above.
    EXPECT_THROW(StravaEarlierRide::fromJson(Json {{"name", "x"}}), JsonError);

    EXPECT_EQ((StravaEarlierRides {4, 0, false}).note(), "Rides from before you connected Strava.");
    // The first number is the rides left to send, the second those waiting. With 0 waiting there
    // is no waiting title; with 3 the note changes as well, while the upload title goes on
    // counting the 4.
    EXPECT_FALSE((StravaEarlierRides {4, 0, false}).waitingTitle());
    EXPECT_EQ((StravaEarlierRides {4, 3, false}).waitingTitle(), "3 rides are waiting their turn");
    EXPECT_EQ((StravaEarlierRides {4, 3, false}).note(), "Strava takes only a few rides at a time, so this can take a few days.");
    EXPECT_EQ((StravaEarlierRides {4, 3, false}).uploadTitle(), "Upload earlier rides (4)");
}

} // namespace
} // namespace tarvik
