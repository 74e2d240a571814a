// The rows of the service pages' "Rides" card against the local backend and its Intervals.icu
// stand-in: each upload state's words, colour and button, the buttons' sends, the rides listed
// and the card's texts.

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/uploads/DeskRideUpload.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "localbackend/LocalIntegrations.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Tone = DeskRideUpload::Tone;
using ActionKind = DeskRideUpload::Action::Kind;

// Runs the rows against a local backend with a real sync and uploader working on the same store. A
// row is a snapshot, so the tests build a new one after each press to see what the press changed.
class DeskRideUploadTest : public testing_support::VelmoraRideSyncTest {
protected:
    // The base set-up has to come first, because the uploader is built from the backend, store and
    // history that the base provides.
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = std::shared_ptr<VelmoraRideSync>(make(true));
        // The clock pointer uses the aliasing constructor: it points at the clock but shares
        // ownership of the scheduler, so the scheduler lives as long as the uploader holds its
        // clock.
        uploader = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend),
                                                       std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    }
    // The athlete is added to the backend under the same key the client then connects with. The
    // local repository is marked connected in a step of its own.
    void connectIntervals()
    {
        const auto session = signIn(*sync);
        backend->get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
        testing_support::await(client->connectIntervals("anna-key", std::nullopt, session));
        repository.setConnected(true);
    }
    // A failed ASSERT returns from this helper only; the test that called it is marked failed but
    // goes on.
    void press(const DeskRideUpload& row)
    {
        ASSERT_TRUE(row.action);
        // Checked before the call because an `open` action holds an empty function, and calling
        // that would throw `std::bad_function_call`.
        ASSERT_EQ(row.action->kind, ActionKind::run);
        run(row.action->run());
    }

    std::shared_ptr<VelmoraRideSync> sync;
    // Built together with the fixture, before `SetUp` runs, and so from `store` as the base
    // constructor left it.
    LocalIntervalsIcuRepository repository {store};
    std::shared_ptr<IntervalsUploader> uploader;
};

// Takes one ride from idle to uploaded, and a second through a refused send and a successful
// retry.
TEST_F(DeskRideUploadTest, AnIntervalsRideGoesFromUploadToViewAndAFailureOffersARetry)
{
    connectIntervals();
    addRide("r1");
    const DeskRideUpload idle = DeskRideUpload::intervals("r1", uploader);
    EXPECT_EQ(idle.label, "Not uploaded");
    EXPECT_EQ(idle.detail, "Not uploaded");
    EXPECT_EQ(idle.tone, Tone::quiet);
    EXPECT_FALSE(idle.working);
    ASSERT_TRUE(idle.action);
    EXPECT_EQ(idle.action->title, "Upload");

    press(idle);
    const DeskRideUpload uploaded = DeskRideUpload::intervals("r1", uploader);
    EXPECT_EQ(uploaded.label, "Uploaded");
    EXPECT_EQ(uploaded.tone, Tone::done);
    // Only the beginning is compared, as the rest of the label depends on when the upload
    // happened.
    EXPECT_EQ(uploaded.detail.rfind("Uploaded ", 0), 0u) << uploaded.detail;
    ASSERT_TRUE(uploaded.action);
    EXPECT_EQ(uploaded.action->kind, ActionKind::open);
    EXPECT_EQ(uploaded.action->title, "View on Intervals");
    // The right side is an optional, and an empty one would compare unequal, so this also proves
    // that the uploader has a URL.
    EXPECT_EQ(uploaded.action->url, uploader->activityURL("r1"));

    // Refused by the service: the reason shows and "Retry" sends the same ride again.
    addRide("r2");
    localbackend::LocalFault refused;
    refused.status = 409;
    refused.body = Json {{"error", "Intervals.icu is busy."}};
    // The fault applies once: the first send is refused, and the retry further down gets the
    // backend's normal answer.
    refused.times = 1;
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/activities/{id}/upload"), refused);
    const DeskRideUpload first = DeskRideUpload::intervals("r2", uploader);
    // Awaited directly because `press` would let the exception escape into the test. The failure
    // leaves the coroutine as an exception while `first` keeps its old words, hence the new row on
    // the next line.
    EXPECT_ANY_THROW(testing_support::await(first.action->run()));
    const DeskRideUpload failed = DeskRideUpload::intervals("r2", uploader);
    EXPECT_EQ(failed.label, "Failed");
    EXPECT_EQ(failed.tone, Tone::failed);
    EXPECT_FALSE(failed.detail.empty());
    ASSERT_TRUE(failed.action);
    EXPECT_EQ(failed.action->title, "Retry");
    press(failed);
    EXPECT_EQ(DeskRideUpload::intervals("r2", uploader).label, "Uploaded");
}

// Signed out, the row explains itself in its detail and has no button; signing in turns the same
// ride into an upload offer.
TEST_F(DeskRideUploadTest, AStravaRideOffersItsUploadOnlyToASignedInRider)
{
    addRide("r1");
    const DeskRideUpload signedOut = DeskRideUpload::strava("r1", *sync);
    EXPECT_EQ(signedOut.detail, "Sign in to tarvik in Settings to send rides");
    EXPECT_EQ(signedOut.tone, Tone::quiet);
    EXPECT_FALSE(signedOut.action);

    signIn(*sync);
    const DeskRideUpload idle = DeskRideUpload::strava("r1", *sync);
    EXPECT_EQ(idle.label, "Not uploaded");
    EXPECT_EQ(idle.detail, "Not uploaded");
    ASSERT_TRUE(idle.action);
    EXPECT_EQ(idle.action->kind, ActionKind::run);
    EXPECT_EQ(idle.action->title, "Upload");
}

// Covers the list's filter and order, and the exact wording of the texts around it.
TEST_F(DeskRideUploadTest, TheCardListsRealRidesNewestFirstAndWordsItsTexts)
{
    // A null store is valid input and gives an empty list.
    EXPECT_TRUE(DeskRideUploads::rides(nullptr).empty());
    // The last argument makes this ride a simulation, so it is stored but must not be listed.
    addRide("sim", 60, true);
    EXPECT_TRUE(DeskRideUploads::rides(history).empty());
    addRide("r1");
    addRide("r2");
    const auto listed = DeskRideUploads::rides(history);
    ASSERT_EQ(listed.size(), 2u);
    // Same start: the store's order stands.
    const auto stored = history->listSummaries();
    // Simulations are left out here as well, so that the stored order lines up with the card's
    // list.
    std::vector<std::string> storeOrder;
    for (const auto& ride : stored)
        if (!ride.isSimulation)
            storeOrder.push_back(ride.id);
    EXPECT_EQ((std::vector<std::string> {listed[0].id, listed[1].id}), storeOrder);

    // The same text serves one hidden ride and several.
    EXPECT_EQ(DeskRideUploads::more(1), "Show older rides (1 more)");
    EXPECT_EQ(DeskRideUploads::more(12), "Show older rides (12 more)");
    EXPECT_EQ(DeskRideUploads::note(true), "Anything that failed or was skipped can be sent from here.");
    EXPECT_EQ(DeskRideUploads::note(false), "Automatic uploads are off. Send the rides you want from here.");
}

} // namespace
} // namespace tarvik
