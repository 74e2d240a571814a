// The earlier-rides question over the local backend's Strava stand-in: it opens once the app is
// ready and the offer is due, "Not now" declines at the backend, a close by the modal layer
// sends nothing, and either way the rider is not asked again in this run.
#include "IntegrationPageFixture.h"

#include "StravaEarlierRidesPromptLogic.h"
#include "StravaEarlierRidesSheetLogic.h"
#include "foundation/qt/TaskHandle.h"

#include <optional>

namespace tarvik::testing {
namespace {

class StravaEarlierRidesPromptLogicTest : public IntegrationPageTest {
protected:
    void SetUp() override
    {
        IntegrationPageTest::SetUp();
        signIn();
        keep("strava", "connected");
        Json& mine = backend->state()["standIns"]["strava"][session.userID];
        mine["earlier"] = Json::array({Json {{"id", "e1"}, {"name", "Hill repeats"}}, Json {{"id", "e2"}}});
        // An onboarded rider, so the app's own launch steps keep it ready.
        app->environment().store()->write(AppModel::onboardingCompletedKey, "true");
        app->setPhase(AppModelPhase::ready);
        prompt.setAppModelObject(app.get());
    }
    void offer() { run(app->velmoraSync().refreshStravaEarlierRides(client)); }
    // The offer read and the question due; the app model's own start-up reads may land between.
    void due()
    {
        std::optional<TaskHandle<std::optional<StravaEarlierRides>>> reading;
        waitFor([&] {
            if (app->asksStravaEarlierRides() && sheet() != nullptr)
                return true;
            if (app->phase() != AppModelPhase::ready)
                app->setPhase(AppModelPhase::ready);
            // Read again until the start-up's own reads have settled.
            if (!reading || reading->isFinished())
                reading.emplace(app->velmoraSync().refreshStravaEarlierRides(client));
            return false;
        });
    }
    StravaEarlierRidesSheetLogic* sheet() const { return qobject_cast<StravaEarlierRidesSheetLogic*>(prompt.sheetObject()); }
    std::size_t declines() const { return backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill/prompted")).size(); }

    StravaEarlierRidesPromptLogic prompt;
};

TEST_F(StravaEarlierRidesPromptLogicTest, NotNowDeclinesAtTheBackendAndTheQuestionIsNotAskedAgain)
{
    EXPECT_EQ(sheet(), nullptr);
    due();
    EXPECT_TRUE(sheet()->answersQuestion());
    sheet()->notNow();
    waitFor([this] { return sheet() == nullptr && declines() == 1; });
    EXPECT_TRUE(app->velmoraSync().stravaEarlierRides().answered);
    EXPECT_FALSE(app->asksStravaEarlierRides());
    // The backend remembers the answer for the account.
    waitFor([this] { return app->velmoraSync().stravaEarlierRides().rides && app->velmoraSync().stravaEarlierRides().rides->prompted; });
    offer();
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(StravaEarlierRidesPromptLogicTest, AModalLayerCloseSendsNothingButCountsAsAnswered)
{
    due();
    prompt.close();
    host->settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(declines(), 0u);
    EXPECT_TRUE(app->velmoraSync().stravaEarlierRides().answered);
    prompt.check();
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(StravaEarlierRidesPromptLogicTest, AnUploadFromTheQuestionSendsTheRidesLeftOn)
{
    due();
    sheet()->load();
    waitFor([this] { return sheet()->listState() == "list"; });
    sheet()->setRide("e2", false);
    sheet()->upload();
    waitFor([this] { return sheet() == nullptr; });
    EXPECT_EQ(backend->state()["standIns"]["strava"][session.userID]["backfilled"], (Json {"e1"}));
    EXPECT_EQ(declines(), 0u);
}

} // namespace
} // namespace tarvik::testing
