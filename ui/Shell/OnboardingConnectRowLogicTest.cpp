#include "OnboardingConnectRowLogic.h"

#include "ShellFixture.h"
#include "account/sync/VelmoraRideSync.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class OnboardingConnectRowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellApplication();
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
    }
    std::unique_ptr<OnboardingConnectRowLogic> row(const char* integration)
    {
        auto logic = std::make_unique<OnboardingConnectRowLogic>();
        logic->setIntegration(QString::fromLatin1(integration));
        logic->setAppModelObject(model);
        return logic;
    }
    TestAccounts accounts;
    AppModel* model = nullptr;
};

TEST_F(OnboardingConnectRowLogicTest, OnlyStravaAndIntervalsHaveARow)
{
    EXPECT_EQ(row("strava")->name(), "Strava");
    EXPECT_EQ(row("intervals")->name(), "Intervals.icu");
    EXPECT_EQ(row("strava")->pitch(), "Upload every ride automatically");
    EXPECT_EQ(row("intervals")->pitch(), "Planned workouts in your library, rides uploaded");
    for (const char* other : {"discord", "trainingPeaks", "appleHealth", ""}) {
        EXPECT_EQ(row(other)->name(), "") << other;
        EXPECT_EQ(row(other)->account(), nullptr) << other;
    }
}

TEST_F(OnboardingConnectRowLogicTest, StravaSpinsWhileLoadingAndAsksForASignInWithoutASession)
{
    auto strava = row("strava");
    EXPECT_TRUE(strava->busy()) << "loading";
    EXPECT_EQ(strava->act(), "") << "a busy button does nothing";
    strava->load();
    EXPECT_FALSE(strava->busy());
    EXPECT_EQ(strava->buttonTitle(), "Sign in");
    EXPECT_EQ(strava->act(), "signIn");
    EXPECT_FALSE(strava->done());

    // Signed in: "Connect", not connected yet.
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    strava->load();
    EXPECT_EQ(strava->buttonTitle(), "Connect");
    EXPECT_EQ(strava->act(), "");
    EXPECT_EQ(strava->error(), "");
}

TEST_F(OnboardingConnectRowLogicTest, IntervalsWithoutASessionSaysWhyAndIsDoneFromItsStore)
{
    auto intervals = row("intervals");
    intervals->load();
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    EXPECT_FALSE(intervals->busy());
    intervals->act();
    EXPECT_EQ(intervals->error(), "Sign in to tarvik to connect Intervals.icu.");
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    // A load clears the failure; the local store says when it is connected.
    intervals->load();
    EXPECT_EQ(intervals->error(), "");
    model->environment().store()->write("intervals_connected_v1", "true");
    EXPECT_TRUE(intervals->done());
}

} // namespace
} // namespace tarvik::testing
