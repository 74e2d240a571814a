// The connected apps of a ride against the local backend: which rows stand, what their buttons
// do to the account's Strava export, the failure under a row, the manual upload while Strava is
// full, and which addresses reach the browser.

#include "ride/page/qt/RideConnectedApps.h"

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <QFile>

#include <charconv>

namespace tarvik {
namespace {

class RideConnectedAppsTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        session = signIn(*sync);
    }
    std::unique_ptr<RideConnectedApps> apps(const std::string& rideID, bool simulation = false, bool awaiting = false)
    {
        RideConnectedApps::Services s;
        s.sync = sync;
        s.defaults = defaults;
        s.now = [this] { return scheduler->now(); };
        s.openURL = [this](const std::string& url) { opened.push_back(url); };
        s.revealFile = [this](const std::string& path) { revealed.push_back(path); };
        s.stravaUploadPage = "https://www.strava.com/upload/select";
        return std::make_unique<RideConnectedApps>(s, rideID, simulation, awaiting);
    }
    void connectStrava()
    {
        accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        run(sync->refreshConnections(testing_support::directClient(*backend)));
    }
    RideConnectedRow row(const RideConnectedApps& model, int i = 0) const { return model.rows().value(i); }
    RideConnectedAction action(const RideConnectedApps& model, int i = 0) const { return row(model, i).action; }

    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraSession session;
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
};

TEST_F(RideConnectedAppsTest, WithoutServicesThereIsNothingToShow)
{
    addRide("r1");
    RideConnectedApps none({}, "r1", false, false);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.rows().isEmpty());
    EXPECT_TRUE(none.sentTo().isEmpty());
    // Signed in but Strava neither connected nor holding the ride: no row, and the ride was
    // sent nowhere, so no Strava entry either.
    auto signedIn = apps("r1");
    EXPECT_TRUE(signedIn->isEmpty());
    EXPECT_TRUE(signedIn->sentTo().isEmpty());
    // Once Strava is connected the summary names it.
    connectStrava();
    ASSERT_EQ(signedIn->sentTo().size(), 1);
    EXPECT_EQ(signedIn->sentTo()[0].name, "Strava");
    EXPECT_EQ(signedIn->sentTo()[0].done, false);
}

TEST_F(RideConnectedAppsTest, UploadingToStravaFollowsTheExportToItsPage)
{
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    connectStrava();
    auto model = apps("r1");
    ASSERT_EQ(model->rows().size(), 1);
    EXPECT_EQ(row(*model).identifier, "ride.strava");
    EXPECT_EQ(row(*model).statusText, "Not uploaded");
    EXPECT_EQ(action(*model).title, "Upload");

    activities().setStravaReads(1);
    model->perform("ride.strava.upload");
    EXPECT_EQ(row(*model).statusText, "Sending to Strava\u2026");
    EXPECT_TRUE(row(*model).spinner);
    EXPECT_FALSE(action(*model).shown); // the spinner stands in for the button
    advanceUntil(2, [&] { return row(*model).status == "done"; });
    EXPECT_EQ(row(*model).statusText, "Uploaded");
    EXPECT_EQ(action(*model).identifier, "ride.strava.open");
    EXPECT_TRUE(model->sentTo()[0].done);

    model->perform("ride.strava.open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(RideConnectedAppsTest, AFailedSendStaysUnderTheRowAndTurnsTheButtonIntoRetry)
{
    addRide("r1");
    connectStrava();
    history->setPendingReview("r1", true); // not saved yet: the account refuses it
    auto model = apps("r1");
    model->perform("ride.strava.upload");
    pumpUntil([&] { return !row(*model).error.isEmpty(); });
    EXPECT_EQ(row(*model).error, "Save this ride before sending it to Strava.");
    EXPECT_EQ(action(*model).title, "Retry");
    // Pressing it again tries again: the account refuses at once, so the line is written anew.
    std::vector<QString> seen;
    QObject::connect(model.get(), &RideConnectedApps::changed, [&] { seen.push_back(row(*model).error); });
    model->perform("ride.strava.upload");
    pumpUntil([&] { return seen.size() >= 2; });
    EXPECT_EQ(seen.front(), ""); // cleared before the send
    EXPECT_EQ(seen.back(), "Save this ride before sending it to Strava.");
}

TEST_F(RideConnectedAppsTest, WhileAwaitingSaveTheRowsOnlySayWhatSavingDoes)
{
    addRide("r1");
    connectStrava();
    auto review = apps("r1", false, true);
    ASSERT_EQ(review->rows().size(), 1);
    EXPECT_EQ(row(*review).statusText, "Uploads when you save");
    EXPECT_FALSE(action(*review).shown);
    auto simulated = apps("r1", true);
    EXPECT_EQ(row(*simulated).statusText, "Simulated rides are not sent to Strava");
    EXPECT_FALSE(action(*simulated).shown);
}

TEST_F(RideConnectedAppsTest, WhileStravaIsFullTheRideIsAddedByHand)
{
    addRide("r1");
    char at[32];
    const auto end = std::to_chars(at, at + sizeof at, scheduler->now().secondsSinceReferenceDate() - 3600).ptr;
    defaults->write("strava.capacityFullAt", std::string(at, end));
    auto model = apps("r1");
    ASSERT_EQ(model->rows().size(), 1);
    EXPECT_EQ(row(*model).identifier, "ride.stravaManual");
    EXPECT_EQ(row(*model).statusText, "Strava is full for now. Add this ride yourself.");
    EXPECT_EQ(action(*model).identifier, "ride.strava.manual");

    EXPECT_EQ(model->manualUploadName(), "Morning_ride.fit");
    const QString path = QString::fromStdString((folder / "Morning_ride.fit").string());
    model->manualUploadTo(""); // cancelled: nothing happens
    EXPECT_TRUE(revealed.empty());
    model->manualUploadTo(path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(row(*model).error.isEmpty());
    EXPECT_EQ(revealed, (std::vector<std::string> {path.toStdString()}));
    EXPECT_EQ(opened, (std::vector<std::string> {"https://www.strava.com/upload/select"}));

    // A folder that cannot be written keeps the failure under the row and opens nothing.
    model->manualUploadTo(QString::fromStdString((folder / "missing" / "x.fit").string()));
    EXPECT_TRUE(row(*model).error.startsWith("Could not export the FIT file: "));
    EXPECT_EQ(opened.size(), 1u);

    // A ride gone from this device says so and proposes no file.
    auto gone = apps("elsewhere");
    EXPECT_EQ(gone->manualUploadName(), "");
    EXPECT_EQ(row(*gone).error, "This ride is no longer on this device.");
}

TEST(RideConnectedAppsLinks, OnlyHttpsAddressesReachTheBrowser)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://www.strava.com/activities/12", true},
        {"http://www.strava.com/activities/12", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        std::vector<std::string> opened;
        EXPECT_EQ(RideConnectedApps::openSafely([&](const std::string& u) { opened.push_back(u); }, url), opens) << url;
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << url;
    }
    EXPECT_FALSE(RideConnectedApps::openSafely({}, "https://www.strava.com"));
}

} // namespace
} // namespace tarvik
