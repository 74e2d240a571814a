// The Strava description choice of a ride and the Strava card's state against the local backend:
// when the section shows, when the ride counts as being uploaded on its own, the send with its
// failure, the link to the activity, and the commit of a changed choice.

#include "ride/page/qt/StravaRideDescriptionModel.h"

#include "account/sync/VelmoraRideSyncFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "stubs/StravaDescriptionChoices.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

VelmoraStravaExport exportOf(VelmoraStravaExport::Status status)
{
    VelmoraStravaExport e;
    e.status = status;
    return e;
}

class StravaRideDescriptionModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
    }
    std::unique_ptr<StravaRideDescriptionModel> model(const std::string& rideID, std::shared_ptr<KeyValueStore> store)
    {
        auto made = std::make_unique<StravaRideDescriptionModel>(
            sync, std::move(store), StravaRideDescriptionModel::Ride {rideID, "Morning ride", "Alpe"}, "tarvik.app");
        made->openURL = [this](const std::string& url) { opened.push_back(url); };
        return made;
    }
    void connectStrava(const VelmoraSession& session)
    {
        accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        run(sync->refreshConnections(testing_support::directClient(*backend)));
    }
    void storeChoices(StravaDescriptionChoices choices) { choices.write(*settings); }

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::vector<std::string> opened;
};

TEST_F(StravaRideDescriptionModelTest, TheSectionShowsOnlyForASignedInRiderWithStravaAndAKnownChoice)
{
    addRide("r1");
    auto m = model("r1", settings);
    EXPECT_FALSE(m->isVisible()); // signed out
    const auto session = signIn(*sync);
    EXPECT_FALSE(m->isVisible()); // Strava not connected
    QSignalSpy changed(m.get(), &StravaRideDescriptionModel::changed);
    connectStrava(session);
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(m->isVisible());
    // Without the rider's settings the choice is unknown: no section.
    EXPECT_FALSE(model("r1", nullptr)->isVisible());
}

TEST_F(StravaRideDescriptionModelTest, ARideCountsAsUploadingOnItsOwnUntilItHasAnExport)
{
    addRide("r1");
    signIn(*sync);
    EXPECT_TRUE(model("r1", settings)->awaitingUpload()); // auto upload unset
    storeChoices({true, std::nullopt, {}});
    auto m = model("r1", settings);
    EXPECT_TRUE(m->awaitingUpload());
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::notUploaded), "r1");
    EXPECT_TRUE(m->awaitingUpload());
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::queued), "r1");
    EXPECT_FALSE(m->awaitingUpload());
    EXPECT_EQ(m->card()["text"].toString(), "Queued at Strava");
    EXPECT_TRUE(m->card()["action"].toMap().isEmpty());
    storeChoices({false, std::nullopt, {}});
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::notUploaded), "r1");
    EXPECT_FALSE(model("r1", settings)->awaitingUpload()); // auto upload off
}

TEST_F(StravaRideDescriptionModelTest, UploadSendsTheRideAndThenLinksToItsActivity)
{
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    connectStrava(signIn(*sync));
    storeChoices({false, std::nullopt, {}});
    auto m = model("r1", settings);
    EXPECT_EQ(m->card()["status"].toString(), "idle");
    EXPECT_EQ(m->card()["text"].toString(), "Not uploaded");
    EXPECT_EQ(m->card()["action"].toMap()["title"].toString(), "Upload");
    QSignalSpy failed(m.get(), &StravaRideDescriptionModel::uploadFailed);
    activities().setStravaReads(1);
    m->upload();
    EXPECT_EQ(m->card()["status"].toString(), "working");
    EXPECT_EQ(m->card()["text"].toString(), "Sending to Strava\u2026");
    EXPECT_TRUE(m->card()["action"].toMap().isEmpty());
    advanceUntil(2, [&] { return m->card()["status"].toString() == "done"; });
    EXPECT_EQ(m->card()["text"].toString(), "Uploaded");
    const auto action = m->card()["action"].toMap();
    EXPECT_EQ(action["title"].toString(), "View on Strava");
    m->openActivity();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(StravaRideDescriptionModelTest, AFailedSendComesBackAsItsMessage)
{
    addRide("r1", 60, false, true); // still waiting for review
    connectStrava(signIn(*sync));
    auto m = model("r1", settings);
    QSignalSpy failed(m.get(), &StravaRideDescriptionModel::uploadFailed);
    m->upload();
    pumpUntil([&] { return failed.count() > 0; });
    EXPECT_EQ(failed.at(0).at(0).toString(), "Save this ride before sending it to Strava.");
}

TEST_F(StravaRideDescriptionModelTest, CommitSavesAChangedChoiceForTheRideAndAsTheSetting)
{
    addRide("r1");
    auto m = model("r1", settings);
    EXPECT_TRUE(m->isOn());
    EXPECT_FALSE(m->commit()); // nothing changed
    m->setOn(false);
    EXPECT_EQ(m->note("desktop")["lead"].toString(), "Saved when you press Done.");
    EXPECT_TRUE(m->commit());
    EXPECT_FALSE(m->isOn());
    // Saved: the off note without a lead now.
    EXPECT_TRUE(m->note("phoneSaved")["lead"].toString().isEmpty());
    EXPECT_EQ(m->note("phoneSaved")["body"].toString(), "Off for your Strava uploads.");
    const auto stored = StravaDescriptionChoices::read(*settings);
    EXPECT_EQ(stored.includeByDefault, false);
    EXPECT_EQ(stored.rides.at("r1"), false);
    EXPECT_FALSE(model("r1", settings)->isOn());
    EXPECT_FALSE(model("r2", settings)->isOn()); // the setting for other rides
}

TEST_F(StravaRideDescriptionModelTest, ThePreviewFollowsTheDescriptionTheExportReports)
{
    addRide("r1");
    auto m = model("r1", settings);
    EXPECT_EQ(m->previewLines().size(), 3);
    EXPECT_EQ(m->previewLines().front(), QString::fromUtf8("\U0001F4CD Alpe"));
    VelmoraStravaExport exported = exportOf(VelmoraStravaExport::Status::uploaded);
    exported.description = "Climbed the Alpe\n\nwith tarvik";
    sync->recordStravaExport(exported, "r1");
    EXPECT_EQ(m->previewLines(), (QStringList {"Climbed the Alpe", "with tarvik"}));
}

} // namespace
} // namespace tarvik
