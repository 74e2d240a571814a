// The integrations pane over the local backend: which cards it lists with which flags for each
// account state, the TrainingPeaks listing rules, the error under the cards and the way from a
// card to its service page and back.
#include "IntegrationPageFixture.h"

#include "IntegrationsViewLogic.h"
#include "integrations/intervals/IntegrationsViewModel.h"

namespace tarvik::testing {
namespace {

// Badges are read from the rendered items and the card order from the logic behind them, so a test
// can compare what the page shows with what it was given.
class IntegrationsViewTest : public IntegrationPageTest {
protected:
    // The cast gives null for a page whose logic is of another type, so a test loads
    // IntegrationsView before it calls listed().
    IntegrationsViewLogic* view() const { return qobject_cast<IntegrationsViewLogic*>(logic()); }
    // Reads a card the way a rider would see it: the pill's text when the pill is visible,
    // "checking" while the spinner shows instead, and an empty string when the card is absent or
    // shows neither.
    QString badgeOf(const char* card) const
    {
        auto* item = host->visibleItem(card);
        auto* pill = item ? QmlViewHost::itemIn(item, "connectionBadgePill") : nullptr;
        if (!pill || !pill->isVisible())
            return item && QmlViewHost::itemIn(item, "connectionSpinner")->isVisible() ? "checking" : "";
        return QmlViewHost::itemIn(pill, "badgeText")->property("text").toString();
    }
    // The kinds keep the order of cards(), so comparing this list checks the position of each card
    // as well as its presence.
    QStringList listed() const
    {
        QStringList kinds;
        for (const auto& card : view()->cards())
            kinds.append(card.integration);
        return kinds;
    }
};

TEST_F(IntegrationsViewTest, SignedInTheCardsFollowTheAccountsConnections)
{
    signIn();
    // Both states are stored before the page loads, so this first half needs no refresh of its
    // own.
    keep("strava", "connected");
    keep("discord", "reconnect_required");
    load("IntegrationsView");
    EXPECT_EQ(textOf("settingsTitle"), "Integrations");
    EXPECT_EQ(textOf("integrationsIntro"),
              "Connected services bring planned workouts and profile data into tarvik and take your finished rides with them.");
    // The connections arrive asynchronously. Waiting for this badge first keeps the checks below
    // from reading cards that are still being looked up.
    waitFor([this] { return badgeOf("integrationCard.strava") == "Connected"; });
    // The stand-in offers Strava only: no TrainingPeaks card.
    EXPECT_EQ(listed(), (QStringList {"strava", "intervals", "discord"}));
    // A connection that has to be renewed reads the same as Intervals.icu, for which nothing was
    // stored at all.
    EXPECT_EQ(badgeOf("integrationCard.discord"), "Not connected");
    EXPECT_EQ(badgeOf("integrationCard.intervals"), "Not connected");
    EXPECT_FALSE(shows("integrationsError"));
    host->grabBoth("integrations-view");

    // A TrainingPeaks connection lists it.
    keep("trainingpeaks", "connected");
    // Storing the connection changes only the backend; this refresh brings it into the app, and
    // settling lets the page take it up.
    run(app->velmoraSync().refreshConnections(client));
    host->settle();
    // The added card takes its place between Intervals.icu and Discord and is not appended at the
    // end.
    EXPECT_EQ(listed(), (QStringList {"strava", "intervals", "trainingpeaks", "discord"}));
    EXPECT_EQ(badgeOf("integrationCard.trainingpeaks"), "Connected");
}

// With no account there is no snapshot to wait for, so the linked cards go to "Not connected" and
// do not stay at "checking".
TEST_F(IntegrationsViewTest, SignedOutEveryLinkedServiceReadsNotConnected)
{
    load("IntegrationsView");
    host->settle();
    EXPECT_EQ(listed(), (QStringList {"strava", "intervals", "discord"}));
    EXPECT_EQ(badgeOf("integrationCard.strava"), "Not connected");
    EXPECT_EQ(badgeOf("integrationCard.discord"), "Not connected");
    host->grabBoth("integrations-view-signed-out");
}

TEST_F(IntegrationsViewTest, ASnapshotNotYetLoadedShowsCheckingAndAFailureShowsUnderTheCards)
{
    signIn();
    // The fault is in place before the page loads, so the page's own first read of the snapshot
    // already meets it.
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), heldBack());
    load("IntegrationsView");
    host->settle();
    EXPECT_EQ(badgeOf("integrationCard.strava"), "checking");
    EXPECT_EQ(badgeOf("integrationCard.discord"), "checking");
    host->grabBoth("integrations-view-checking");

    // The Intervals.icu model's failure shows under the cards; a new look clears it.
    view()->intervals()->setError("Intervals.icu did not answer.");
    host->settle();
    // An assertion that stops the test, because the next lines look inside the notice.
    ASSERT_TRUE(shows("integrationsError"));
    EXPECT_EQ(textIn("integrationsError", "noticeMessage"), "Intervals.icu did not answer.");
    // This notice offers no retry; the error goes away when the pane appears again, which the call
    // to appear() below brings about.
    EXPECT_FALSE(QmlViewHost::itemIn(host->item("integrationsError"), "noticeRetry")->isVisible());
    host->grabBoth("integrations-view-error");
    view()->appear();
    host->settle();
    EXPECT_FALSE(shows("integrationsError"));
}

// Covers both ways back to the list: the back button from the Discord page and the Escape key from
// the Strava page.
TEST_F(IntegrationsViewTest, ACardOpensItsPageAndTheBackButtonReturns)
{
    signIn();
    keep("discord", "connected");
    load("IntegrationsView");
    waitFor([this] { return badgeOf("integrationCard.discord") == "Connected"; });
    host->click(host->visibleItem("integrationLink.discord"));
    ASSERT_TRUE(shows("discordDetail"));
    EXPECT_FALSE(shows("integrationsList"));
    host->click(host->visibleItem("integrationBack"));
    EXPECT_TRUE(shows("integrationsList"));
    host->click(host->visibleItem("integrationLink.strava"));
    ASSERT_TRUE(shows("stravaDetail"));
    host->key(Qt::Key_Escape);
    EXPECT_TRUE(shows("integrationsList"));
    EXPECT_TRUE(host->warnings.isEmpty()) << host->warnings.join('\n').toStdString();
}

// The list promises Strava uploads every ride automatically; connecting from its page keeps
// that promise: the page's switch is on once Strava is connected, and the list says the same.
TEST_F(IntegrationsViewTest, ConnectingStravaTurnsOnTheAutomaticUploadTheListPromises)
{
    signIn();
    // Emptying the account's integrations makes Strava start unconnected. The wait below for "Not
    // connected" also rules out a card that is still checking.
    user()["integrations"] = Json::object();
    load("IntegrationsView");
    waitFor([this] { return badgeOf("integrationCard.strava") == "Not connected"; });
    auto* card = host->visibleItem("integrationCard.strava");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(QmlViewHost::itemIn(card, "integrationCardPitch")->property("text").toString(), "Upload every ride automatically");
    host->click(host->visibleItem("integrationLink.strava"));
    ASSERT_TRUE(shows("stravaDetail"));
    waitFor([this] { return shows("stravaConnectButton"); });
    host->click(host->visibleItem("stravaConnectButton"));
    // The uploads section stands for a finished connection, so the switch is looked up only after
    // it shows.
    waitFor([this] { return shows("stravaUploads"); });
    auto* row = host->visibleItem("strava.autoUpload");
    auto* upload = row ? QmlViewHost::itemIn(row, "toggleSwitch") : nullptr;
    ASSERT_NE(upload, nullptr);
    // The switch can be present before it is usable; its checked state is read once it is enabled.
    waitFor([upload] { return upload->isEnabled(); });
    EXPECT_TRUE(upload->property("checked").toBool());
    // The backend is checked besides the switch. The default of false means a setting that was
    // never stored fails here too.
    EXPECT_EQ(user()["integrations"]["strava"]["settings"].value("autoUpload", false), true);
    host->grabBoth(QStringLiteral("strava-connected-auto-upload"));
    host->click(host->visibleItem("integrationBack"));
    waitFor([this] { return badgeOf("integrationCard.strava") == "Connected"; });
    EXPECT_TRUE(host->warnings.isEmpty()) << host->warnings.join('\n').toStdString();
}

// The page is loaded from its own QML text so that appModel can be passed as a null object.
// Without a rider's model the Intervals.icu card leads to the settings section in place of the
// detail page.
TEST_F(IntegrationsViewTest, WithoutAnAppModelTheIntervalsCardOpensItsSettingsSection)
{
    const QByteArray qml = "import QtQuick\nimport Tarvik.Integrations\nIntegrationsView { }";
    ASSERT_TRUE(host->load(qml, {760, 900}, {{"appModel", QVariant::fromValue<QObject*>(nullptr)}})) << host->errors.toStdString();
    host->click(host->visibleItem("integrationLink.intervals"));
    ASSERT_TRUE(shows("intervalsSettings"));
    EXPECT_FALSE(shows("intervalsDetail"));
    EXPECT_EQ(host->text("intervalsSettingsStatus.value"), "Not connected");
    host->key(Qt::Key_Escape);
    EXPECT_TRUE(shows("integrationsList"));
}

} // namespace
} // namespace tarvik::testing
