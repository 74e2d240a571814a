/*
 * Checks how rides from this computer and from the account become one list, and what the view
 * model shows when it has no sync object. The merge tests pass hand-built rides, upload entries
 * and client id maps to the static join, so they need no files and no application object. Results
 * are compared as lists of ids, which makes order and duplicates count. The last test runs a whole
 * model over rides stored in a fixture folder.
 */
#include "ride/page/qt/RideHistoryViewModel.h"

#include "ride/page/qt/tests/RidePageFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideSummary ride(const std::string& id, double start)
{
    RideSummary s;
    s.id = id;
    s.name = id;
    s.startTime = Date(start);
    return s;
}

// Keeps the order and any repeated id, so one comparison covers sorting as well as which rides are
// shown.
std::vector<std::string> ids(const std::vector<RideSummary>& rides)
{
    std::vector<std::string> out;
    for (const auto& r : rides)
        out.push_back(r.id);
    return out;
}

// Builds a key in the form the merge looks up: the client id derived from the ride id, in lower
// case. The cast to unsigned char is needed because std::tolower is undefined for negative char
// values.
std::string lowerClient(const std::string& rideID)
{
    std::string text = VelmoraRideSync::clientID(rideID).toString();
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Leaves the entry's own client id unset; a test that needs one assigns it afterwards.
VelmoraRideSync::Entry entry(std::optional<std::string> activity, VelmoraUploadPhase phase)
{
    VelmoraRideSync::Entry e;
    e.activityID = std::move(activity);
    e.phase = phase;
    return e;
}

using M = RideHistoryViewModel;
using P = VelmoraUploadPhase;

TEST(RideHistoryMergeTest, LocalOnlyKeepsTheStoreOrder)
{
    // The older ride stands first on purpose: with no account list the order must survive, while
    // an empty account list turns it into 300 before 100.
    const std::vector<RideSummary> local {ride("b", 100), ride("a", 300)};
    EXPECT_EQ(ids(M::merge(local, std::nullopt, {}, {})), (std::vector<std::string> {"b", "a"}));
    // An empty account list still sorts.
    EXPECT_EQ(ids(M::merge(local, std::vector<RideSummary> {}, {}, {})), (std::vector<std::string> {"a", "b"}));
}

TEST(RideHistoryMergeTest, RemoteOnlyRidesAreListedNewestFirst)
{
    EXPECT_EQ(ids(M::merge({}, std::vector<RideSummary> {ride("r1", 100), ride("r2", 200)}, {}, {})),
              (std::vector<std::string> {"r2", "r1"}));
}

TEST(RideHistoryMergeTest, ARideInBothPlacesShowsOnceFromTheLocalCopy)
{
    // Expected starts run 500, 400, 200, 200, 50. The accounts' acct-1 and acct-2 drop out because
    // local-1 and local-2 claim them. Although acct-5 starts together with local-4 it stays, so an
    // equal start alone joins nothing, and at that tie the local ride comes first.
    const std::vector<RideSummary> local {ride("local-1", 500), ride("local-2", 400), ride("local-3", 300), ride("local-4", 200)};
    const std::vector<RideSummary> remote {ride("acct-1", 500), ride("acct-2", 400), ride("acct-9", 50), ride("acct-5", 200)};
    std::map<std::string, VelmoraRideSync::Entry> uploads;
    uploads["local-2"] = entry(std::string("acct-2"), P::processing);                        // matched by activity id
    uploads["local-3"] = entry(std::string("acct-3"), P::synced);                            // on the account, its page not loaded: hidden
    uploads["local-4"] = entry(std::string("acct-7"), P::failed);                            // never made it: shown
    const std::map<std::string, std::string> clientIDs {{lowerClient("local-1"), "acct-1"}}; // matched by client id
    EXPECT_EQ(ids(M::merge(local, remote, uploads, clientIDs)),
              (std::vector<std::string> {"local-1", "local-2", "local-4", "acct-5", "acct-9"}));

    // The activity id stays acct-3, still absent from the account list, and only the phase
    // changes: in these three phases the local copy must remain visible.
    for (auto phase : {P::queued, P::processing, P::failed}) {
        uploads["local-3"] = entry(std::string("acct-3"), phase);
        const auto shown = ids(M::merge(local, remote, uploads, clientIDs));
        EXPECT_NE(std::find(shown.begin(), shown.end(), "local-3"), shown.end());
    }
}

TEST(RideHistoryMergeTest, AnEntrysClientIDWinsOverTheRideID)
{
    // Parsed from upper case while the map key below is lower case, so the match also depends on
    // the id being lowered before the lookup.
    const Uuid own = *Uuid::parse("A1B2C3D4-0000-4000-8000-000000000001");
    std::map<std::string, VelmoraRideSync::Entry> uploads;
    // Without an activity id the two rides can be joined through the client id alone.
    uploads["local"] = entry(std::nullopt, P::synced);
    uploads["local"].clientID = own;
    const std::map<std::string, std::string> clientIDs {{"a1b2c3d4-0000-4000-8000-000000000001", "acct"}};
    EXPECT_EQ(ids(M::merge({ride("local", 10)}, std::vector<RideSummary> {ride("acct", 10)}, uploads, clientIDs)),
              (std::vector<std::string> {"local"}));
    // Duplicates within one side stay; a claimed account ride listed twice shows neither copy.
    EXPECT_EQ(ids(M::merge({ride("local", 10)}, std::vector<RideSummary> {ride("acct", 10), ride("acct", 5)}, uploads, clientIDs)),
              (std::vector<std::string> {"local"}));
}

TEST(RideHistoryViewModelTest, LoadWithoutASessionShowsTheLocalRides)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    ride_page_fixture::HistoryFolder folder;
    // The older ride is stored first, so the expected order cannot come from the order of storing.
    folder.store("older", test_rides::ride({{60, {.watts = 150}}}), false, 1'700'000'000'000);
    folder.store("newer", test_rides::ride({{60, {.watts = 150}}}), true, 1'700'100'000'000);
    // With a null sync object the load must finish at once, with no further pages and no account
    // error.
    RideHistoryViewModel model(folder.history, nullptr);
    model.load();
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.hasMore());
    EXPECT_FALSE(model.remoteError());
    EXPECT_EQ(ids(model.summaries()), (std::vector<std::string> {"newer", "older"}));
    EXPECT_FALSE(model.remoteNotice());
    EXPECT_EQ(RideHistoryViewModel::loadMoreTitle(true), "Loading…");
}

} // namespace
} // namespace tarvik
