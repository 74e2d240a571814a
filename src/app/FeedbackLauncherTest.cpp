// The feedback's diagnostics name the services the rider's account sends rides to, as the local
// backend reports them, so a support reader sees where a ride should have gone.

// First, while its `testing::Test` still names GoogleTest's namespace.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "app/FeedbackLauncher.h"
#include "localbackend/LocalAccounts.h"

namespace tarvik {
namespace {

class FeedbackLauncherTest : public testing_support::VelmoraRideSyncTest {
protected:
    std::optional<FeedbackDiagnostics> diagnostics(const AppEnvironment& environment) const
    {
        return FeedbackLauncher::diagnostics(InstallIdentity {secure}, &environment, SupportLog::shared(), Date(800000000));
    }
};

TEST_F(FeedbackLauncherTest, TheDiagnosticsListTheConnectedServicesOfTheSignedInAccount)
{
    AppEnvironment environment;
    environment.velmoraSync = make(true);
    auto signedOut = diagnostics(environment);
    ASSERT_TRUE(signedOut && signedOut->services);
    EXPECT_EQ(*signedOut->services, "[services]\naccount=signed_out");

    const VelmoraSession session = signIn(*environment.velmoraSync);
    Json& integrations = accounts().user(session.userID)["integrations"];
    integrations["strava"] = Json {{"state", "connected"}};
    integrations["trainingpeaks"] = Json {{"state", "reconnect_required"}};
    run(environment.velmoraSync->refreshConnections(testing_support::directClient(*backend)));
    const auto made = diagnostics(environment);
    ASSERT_TRUE(made && made->services);
    EXPECT_EQ(*made->services, "[services]\naccount=signed_in\nstrava=connected\nintervals=not_connected\n"
                               "trainingpeaks=reconnect_required\ndiscord=not_connected");
    // The attachment carries it after the devices.
    EXPECT_TRUE(made->text(true).ends_with("\n\n" + *made->services)) << made->text(true);
    EXPECT_EQ(made->text(false), made->summary);
}

} // namespace
} // namespace tarvik
