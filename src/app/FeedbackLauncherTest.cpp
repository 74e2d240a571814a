// The feedback's diagnostics name the services the rider's account sends rides to, as the local
// backend reports them, so a support reader sees where a ride should have gone.

// First, while its `testing::Test` still names GoogleTest's namespace.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "app/FeedbackLauncher.h"
#include "localbackend/LocalAccounts.h"

#include <QTemporaryDir>

#include <filesystem>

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

// Two riders on one computer share the log: each rider's report carries the lines written while
// its own space was open and those of no rider, never the other rider's (anna's scan failures do
// not reach ben's report).
TEST_F(FeedbackLauncherTest, ARidersReportCarriesItsOwnLogLinesAndNoneOfAnothersRider)
{
    QTemporaryDir home;
    Date now(800000000);
    SupportLog log(std::filesystem::path(home.path().toStdString()) / "Diagnostics", [&now] { return now; });
    const auto at = [&](const char* text) {
        now = now.addingSeconds(1);
        log.note(SupportLog::Area::app, text);
    };
    at("launch 1.0 (1) Linux test");
    at("picker shown");
    now = now.addingSeconds(1);
    log.noteRider(std::string("anna-id"));
    at("bluetooth scan failed for anna's trainer");
    now = now.addingSeconds(1);
    log.noteRider(std::string("ben-id"));
    at("ben rode a course");
    now = now.addingSeconds(1);
    log.noteRider(std::nullopt);
    at("back to the picker");
    const auto report = [&](std::optional<std::string> rider) {
        const auto made = FeedbackLauncher::diagnostics(InstallIdentity {secure}, nullptr, log, now.addingSeconds(1), rider);
        return made && made->log ? *made->log : std::string();
    };
    const std::string ben = report("ben-id");
    EXPECT_EQ(ben.find("bluetooth scan failed"), std::string::npos) << ben;
    EXPECT_NE(ben.find("ben rode a course"), std::string::npos) << ben;
    EXPECT_NE(ben.find("picker shown"), std::string::npos) << ben;
    EXPECT_NE(ben.find("back to the picker"), std::string::npos) << ben;
    const std::string anna = report("anna-id");
    EXPECT_NE(anna.find("bluetooth scan failed"), std::string::npos) << anna;
    EXPECT_EQ(anna.find("ben rode a course"), std::string::npos) << anna;
    const std::string none = report(std::nullopt);
    EXPECT_EQ(none.find("bluetooth scan failed"), std::string::npos) << none;
    EXPECT_EQ(none.find("ben rode a course"), std::string::npos) << none;
    EXPECT_NE(none.find("picker shown"), std::string::npos) << none;
    EXPECT_EQ(SupportLog::riderTag("anna-id"), SupportLog::riderTag("anna-id"));
    EXPECT_NE(SupportLog::riderTag("anna-id"), SupportLog::riderTag("ben-id"));
    EXPECT_EQ(SupportLog::riderTag("anna-id").size(), 8u);
}

} // namespace
} // namespace tarvik
