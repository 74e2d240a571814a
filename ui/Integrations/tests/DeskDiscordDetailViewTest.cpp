// The Discord page over the local backend's Discord stand-in: what the rider sees while the
// connection is checked, signed out, not linked, asked to reconnect and linked; connecting and
// disconnecting through the authorisation page; the sharing switch and its refusal.
#include "IntegrationPageFixture.h"

#include "DeskDiscordDetailLogic.h"
#include "account/client/BrowserCallback.h"
#include "integrations/discord/DiscordSettingsViewModel.h"

namespace tarvik::testing {
namespace {

// Drives the loaded page from both sides: what is drawn is read through host, and the status
// through the page's own logic object. The tests wait on the logic and then assert on the items.
class DeskDiscordDetailViewTest : public IntegrationPageTest {
protected:
    // The cast gives null when the page's logic is of another type, and settled() uses the result
    // unchecked, so load("DeskDiscordDetail") has to come first.
    DeskDiscordDetailLogic* discord() const { return qobject_cast<DeskDiscordDetailLogic*>(logic()); }
    QString badge() const { return textIn("integrationHeader", "badgeText"); }
    // Waits for the first answer about the connection. Call it after load() and before reading
    // cards, because until then the page still shows its checking look.
    void settled()
    {
        waitFor([this] { return discord()->status() != "loading"; });
    }
};

TEST_F(DeskDiscordDetailViewTest, EachConnectionStateShowsItsCards)
{
    // One row per connection state. An empty state means the account has no discord entry at all,
    // which differs from an entry that asks to be reconnected, although both end on the
    // discordConnect card.
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> state;
        const char* card;
        QString badge;
        QString title;
    };
    const Case cases[] = {
        {"signed out", false, std::nullopt, "discordSignIn", "Not connected", "tarvik account required"},
        {"not linked", true, std::nullopt, "discordConnect", "Not connected", "Connect"},
        {"reconnect", true, "reconnect_required", "discordConnect", "Not connected", "Reconnect Discord"},
        {"linked", true, "connected", "discordAccount", "Connected", "Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes before the new one is built. Assigning alone would construct the new
        // host first, and two would be alive for a moment.
        host.reset();
        host = std::make_unique<QmlViewHost>();
        if (c.signedIn) {
            signIn();
            // Starts from an account without links, so the "not linked" row finds no discord entry
            // and the later rows hold just what they keep here.
            user()["integrations"] = Json::object();
            if (c.state)
                keep("discord", *c.state, Json {{"providerAccountName", "anna_rides"}});
        }
        load("DeskDiscordDetail");
        settled();
        EXPECT_EQ(badge(), c.badge);
        ASSERT_TRUE(shows(c.card));
        EXPECT_EQ(textIn(c.card, "accountCardTitle"), c.title);
        // An empty optional compares unequal to "connected", so the button is expected in the
        // "linked" row alone; "reconnect_required" does not count as linked.
        EXPECT_EQ(shows("discordDisconnect"), c.state == std::optional<std::string>("connected"));
        // The community card shows in every state.
        EXPECT_TRUE(shows("discordCommunity"));
        EXPECT_EQ(textIn("discordCommunity", "accountCardTitle"), "tarvik Discord server");
        EXPECT_FALSE(shows("integrationError"));
        // The card name is a char pointer; wrapping it in std::string compares the letters rather
        // than the addresses.
        if (std::string(c.card) == "discordConnect") {
            // Two rows reach this card, and the state tells them apart: "reconnect" has one and
            // gets the explanation, "not linked" has none and gets the note on what is shared.
            EXPECT_EQ(textIn("discordConnect", "accountCardNote"),
                      c.state ? "Discord stopped accepting updates from tarvik. Reconnect to keep your W/kg and role up to date."
                              : "Only W/kg is shared, never watts or weight.");
        }
        if (std::string(c.card) == "discordAccount") {
            EXPECT_EQ(textOf("discordAccountName"), "Connected as anna_rides");
            // The sharing card joins once the setting is read.
            waitFor([this] { return shows("discordSharing"); });
        }
        // Spaces become hyphens for the picture's name: "not linked" is grabbed as
        // "discord-detail-not-linked".
        host->grabBoth(QString("discord-detail-") + QString(c.name).replace(' ', '-'));
        EXPECT_TRUE(host->warnings.isEmpty()) << host->warnings.join('\n').toStdString();
        // Ends the row signed out, since the session lives in app and outlasts the host that the
        // next row replaces.
        run(app->velmoraSync().signOut());
    }
}

// The community link reads in the face of the card notes (medium, not the bold of other links),
// in the sun's colour.
TEST_F(DeskDiscordDetailViewTest, TheInviteLinkReadsInTheNotesFace)
{
    signIn();
    load("DeskDiscordDetail");
    settled();
    auto* invite = host->visibleItem("discordInvite");
    ASSERT_NE(invite, nullptr);
    // The text is drawn by the control's contentItem, so font and colour are read there and not
    // from the link itself.
    auto* words = invite->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->property("text").toString(), "Join the tarvik Discord");
    const QFont face = words->property("font").value<QFont>();
    EXPECT_EQ(face.weight(), QFont::Medium);
    // A QFont sized in points reports a pixel size of -1. In that case the point size is rounded
    // instead, so 12 passes in either unit.
    EXPECT_EQ(face.pixelSize() > 0 ? face.pixelSize() : qRound(face.pointSizeF()), 12);
    auto* note = QmlViewHost::itemIn(host->visibleItem("discordConnect"), "accountCardNote");
    ASSERT_NE(note, nullptr);
    // Compares the whole font with the note's, family included, while the next check makes sure
    // that the colour still sets the link apart.
    EXPECT_EQ(face, note->property("font").value<QFont>());
    EXPECT_NE(words->property("color").value<QColor>(), note->property("color").value<QColor>());
    host->grabBoth("discord-detail-invite");
}

TEST_F(DeskDiscordDetailViewTest, WhileCheckingASpinnerAndNoDisconnect)
{
    signIn();
    keep("discord", "connected");
    // The snapshot's answer is held back, so the page stays on its first look.
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), heldBack());
    // The hold is set before the load so that the page's own request meets it. Calling settled()
    // here would wait for a change of status that the held answer prevents.
    load("DeskDiscordDetail");
    EXPECT_EQ(discord()->status(), "loading");
    EXPECT_TRUE(shows("discordChecking"));
    EXPECT_TRUE(shows("connectionSpinner"));
    EXPECT_FALSE(shows("discordDisconnect"));
    EXPECT_FALSE(shows("discordAccount"));
    EXPECT_TRUE(shows("discordCommunity"));
}

TEST_F(DeskDiscordDetailViewTest, ConnectShareAndDisconnectThroughThePage)
{
    signIn();
    load("DeskDiscordDetail");
    settled();
    ASSERT_TRUE(shows("discordConnectButton"));
    host->click(host->visibleItem("discordConnectButton"));
    // Waits for both the new status and the end of the attempt, so the steps that follow do not
    // act on a page that is still connecting.
    waitFor([this] { return discord()->status() == "connected" && !discord()->connecting(); });
    EXPECT_EQ(badge(), "Connected");
    EXPECT_EQ(textOf("discordAccountName"), "Connected as anna");
    waitFor([this] { return shows("discordSharing"); });
    auto* toggle = host->visibleItem("discord.shareWkg");
    ASSERT_NE(toggle, nullptr);
    auto* control = QmlViewHost::itemIn(toggle, "toggleSwitch");
    EXPECT_FALSE(control->property("checked").toBool());

    host->click(control);
    // Read straight after the click, without a wait: the switch turns at once, and the line below
    // then waits for the value to reach the backend.
    EXPECT_TRUE(control->property("checked").toBool());
    waitFor([this] { return user().value("discordShareWkg", false); });

    // A refusal puts the switch back and says so at the foot.
    backend->fail("PUT", QStringLiteral("v1/integrations/discord/settings"), answering(500));
    // The switch stands at true, so this click asks for false. The true expected below is
    // therefore the old value put back.
    host->click(control);
    waitFor([this] { return shows("integrationError"); });
    EXPECT_TRUE(control->property("checked").toBool());
    EXPECT_EQ(textIn("integrationError", "noticeMessage"), "Couldn't change W/kg sharing. Try again.");
    // Looked up with item() because the notice holds a retry control that stays hidden; the check
    // is on its visibility, not its absence.
    EXPECT_FALSE(QmlViewHost::itemIn(host->item("integrationError"), "noticeRetry")->isVisible());
    host->grabBoth("discord-detail-error");
    backend->clearFaults();

    host->click(host->visibleItem("discordDisconnect"));
    waitFor([this] { return discord()->status() == "notConnected" && !discord()->connecting(); });
    EXPECT_TRUE(shows("discordConnect"));
    EXPECT_FALSE(shows("discordSharing"));
    EXPECT_EQ(badge(), "Not connected");
    // The page could say "Not connected" while the account kept its link, so the backend's own
    // record is checked too.
    EXPECT_FALSE(user()["integrations"].contains("discord"));
}

// The rider leaves the page while Discord's authorisation page is open in the browser: the app
// stops waiting for the answer, and the answer the browser still sends links nothing.
TEST_F(DeskDiscordDetailViewTest, LeavingThePageWhileTheBrowserIsOpenGivesTheConnectUp)
{
    std::vector<QUrl> opened;
    // A fatal failure inside a helper ends just that helper; the macro carries it up and stops
    // this test as well. The wait is handed in because it depends on this page's logic.
    ASSERT_NO_FATAL_FAILURE(leaveWhileTheBrowserIsOpen("DeskDiscordDetail", "discordConnectButton", opened, [this] { settled(); }));
    EXPECT_FALSE(user()["integrations"].contains("discord"));

    // A second visit in a new host reads the connection afresh, so a link made by the late answer
    // would show up here.
    host = std::make_unique<QmlViewHost>();
    load("DeskDiscordDetail");
    settled();
    EXPECT_EQ(discord()->status(), "notConnected");
    EXPECT_FALSE(shows("integrationError"));
    // The opener is set through the class and not on an object of this test, so it is put back
    // before other tests run.
    BrowserCallback::resetOpener();
}

TEST_F(DeskDiscordDetailViewTest, BackAndEscapeLeaveThePage)
{
    signIn();
    // The extra QML counts how often the page asks to leave. The handler does nothing else, so the
    // page stays loaded after the back button and can still receive Escape: 1, then 2.
    load("DeskDiscordDetail", {760, 900}, "property int leaves: 0; onBack: leaves += 1");
    settled();
    host->click(host->visibleItem("integrationBack"));
    EXPECT_EQ(host->root->property("leaves").toInt(), 1);
    host->key(Qt::Key_Escape);
    EXPECT_EQ(host->root->property("leaves").toInt(), 2);
}

} // namespace
} // namespace tarvik::testing
