// The Strava page over the local backend's Strava stand-in: the states while checking, signed
// out, not connected, asked to reconnect and connected; the upload settings and a refused change;
// the capacity note; the earlier rides with their sheet and the follow-up after it closes.
#include "IntegrationPageFixture.h"

#include "DeskStravaDetailLogic.h"
#include "StravaEarlierRidesSheetLogic.h"
#include "integrations/StravaCapacity.h"
#include "integrations/strava/StravaSettingsViewModel.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "account/client/BrowserCallback.h"
#include "account/client/DesktopLinkOpener.h"
#include "localbackend/LocalIntegrations.h"
#include "Testing/HoverTip.h"

#include <QQmlExpression>

namespace tarvik::testing {
namespace {

// The refused connect compares the whole notice with this text. The compiler joins the adjacent
// literals with nothing between them, so the space at the end of each piece is part of what must
// match.
const QString capacityNote =
    "Strava is full for now. It lets only a few riders connect to a new app until it reviews tarvik. We've applied. Your "
    "rides are saved: open a ride in History and choose Upload manually to add it to Strava yourself.";

class DeskStravaDetailViewTest : public IntegrationPageTest {
protected:
    // Null when the loaded root's logic is of another type. It reads through the current host, so
    // a page must be loaded first, and the pointer is fetched anew once the host is replaced.
    DeskStravaDetailLogic* strava() const { return qobject_cast<DeskStravaDetailLogic*>(logic()); }
    QString badge() const { return textIn("integrationHeader", "badgeText"); }
    // Waits for the connection status alone. The settings and the earlier rides come from reads of
    // their own, so tests wait for those rows separately.
    void settled()
    {
        waitFor([this] { return strava()->status() != "loading"; });
    }
    // Earlier rides at the stand-in: `count` of them, the first `sent` already handed over.
    void earlier(int count, int sent)
    {
        // Writes straight into the backend's state under the signed-in account's id, so signIn has
        // to run first.
        Json& mine = backend->state()["standIns"]["strava"][session.userID];
        // Both lists start empty on each call, so a second call replaces the rides of the first
        // and does not add to them.
        mine["earlier"] = Json::array();
        mine["backfilled"] = Json::array();
        // Ids count from 0 and names from 1. With count 3 and sent 2 the rides are a0 "Ride 1", a1
        // "Ride 2" and a2 "Ride 3", and a0 and a1 are handed over.
        for (int i = 0; i < count; ++i) {
            mine["earlier"].push_back(Json {{"id", "a" + std::to_string(i)}, {"name", "Ride " + std::to_string(i + 1)}, {"movingTimeS", 3600}});
            if (i < sent)
                mine["backfilled"].push_back("a" + std::to_string(i));
        }
    }
    // Null when the row is not shown. Tests use it to read the checked and enabled state, or to
    // click the switch itself rather than its row.
    QQuickItem* switchOf(const char* toggle) const
    {
        auto* row = host->visibleItem(toggle);
        return row ? QmlViewHost::itemIn(row, "toggleSwitch") : nullptr;
    }
};

TEST_F(DeskStravaDetailViewTest, EachConnectionStateShowsItsCards)
{
    // An empty state means that the account holds no Strava record at all. An empty label means
    // that the case expects no connect label and skips the button check.
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> state;
        const char* card;
        QString badge;
        QString title;
        QString label;
    };
    const Case cases[] = {
        {"signed out", false, std::nullopt, "stravaSignIn", "Not connected", "tarvik account required", ""},
        {"not connected", true, std::nullopt, "stravaConnect", "Not connected", "Connect", "Connect with Strava"},
        {"reconnect", true, "reconnect_required", "stravaConnect", "Not connected", "Reconnect Strava", "Reconnect Strava"},
        {"connected", true, "connected", "stravaUploads", "Connected", "Uploads", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old host goes before the new one is made. A plain assignment would build the new
        // window while the old page was still alive.
        host.reset();
        host = std::make_unique<QmlViewHost>();
        if (c.signedIn) {
            signIn();
            // The account at the backend outlives a case, so its connections are emptied before
            // the case adds its own record.
            user()["integrations"] = Json::object();
            if (c.state)
                keep("strava", *c.state, Json {{"settings", Json {{"autoUpload", true}, {"description", false}}}});
        }
        load("DeskStravaDetail");
        settled();
        waitFor([this, &c] { return shows(c.card); });
        EXPECT_EQ(badge(), c.badge);
        EXPECT_EQ(textIn(c.card, "accountCardTitle"), c.title);
        // An empty state compares unequal to "connected", so signed out and not connected both
        // expect no disconnect card, and so does reconnect_required.
        EXPECT_EQ(shows("stravaDisconnect"), c.state == std::optional<std::string>("connected"));
        if (!c.label.isEmpty()) {
            EXPECT_TRUE(shows("stravaConnectButton"));
            EXPECT_EQ(strava()->connectLabel(), c.label);
        }
        EXPECT_FALSE(shows("strava.capacityFull"));
        EXPECT_FALSE(shows("integrationError"));
        // The description row needs the settings read, which can land after the status. Waiting
        // for it puts the row in the pictures.
        if (c.state == std::optional<std::string>("connected"))
            waitFor([this] { return shows("strava.rideDescription"); });
        host->grabBoth(QString("strava-detail-") + QString(c.name).replace(' ', '-'));
        EXPECT_TRUE(host->warnings.isEmpty()) << host->warnings.join('\n').toStdString();
        // The app model is shared by all the cases, so the session ends here and does not carry
        // over into the next one.
        run(app->velmoraSync().signOut());
    }
}

TEST_F(DeskStravaDetailViewTest, UnreadSettingsShowTheUploadSwitchOnAndLocked)
{
    signIn();
    keep("strava", "connected");
    // The fault has to stand before the page loads, because the page reads its settings on
    // opening.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/settings"), answering(500));
    load("DeskStravaDetail");
    settled();
    waitFor([this] { return shows("stravaUploads"); });
    auto* upload = switchOf("strava.autoUpload");
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(upload->property("checked").toBool());
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_EQ(strava()->autoUploadHelp(), "tarvik always uploads until its server supports this switch");
    // The locked switch explains itself in the kit's own tip.
    QQuickItem* row = host->visibleItem("strava.autoUpload");
    EXPECT_EQ(restOn(host->window.get(), upload, QmlViewHost::itemIn(row, "toggleTip"), [this] { host->settle(); }),
              "tarvik always uploads until its server supports this switch");
    // The description row has no assumed value to fall back on, unlike the upload switch, so it
    // stays away while the settings are unread.
    EXPECT_FALSE(shows("strava.rideDescription"));
    // The expected note is the one for uploads being on, which agrees with the switch shown as
    // checked.
    EXPECT_EQ(strava()->ridesNote().toStdString(), DeskRideUploads::note(true));
    EXPECT_FALSE(shows("integrationError"));
}

TEST_F(DeskStravaDetailViewTest, ASettingChangeShowsAtOnceAndARefusalPutsItBack)
{
    signIn();
    keep("strava", "connected", Json {{"settings", Json {{"autoUpload", true}, {"description", false}}}});
    load("DeskStravaDetail");
    settled();
    waitFor([this] { return shows("strava.rideDescription"); });
    auto* description = switchOf("strava.rideDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->property("checked").toBool());
    EXPECT_EQ(textIn("strava.rideDescription", "toggleNote"), "Adds the course, a highlight and tarvik.app to each ride tarvik uploads.");
    host->click(description);
    // No wait stands between the click and this check: the switch has to turn without the test
    // waiting for the backend to store the change.
    EXPECT_TRUE(description->property("checked").toBool());
    // The stored value shows that the change reached the backend. A missing member reads as false
    // and so counts as not yet saved.
    waitFor([this] { return user()["integrations"]["strava"]["settings"].value("description", false); });

    // Set only after the first change is stored, so the refusal hits the upload switch alone.
    backend->fail("PUT", QStringLiteral("v1/integrations/strava/settings"), answering(500));
    auto* upload = switchOf("strava.autoUpload");
    host->click(upload);
    // Once the error shows, the refusal has arrived. The switch went from on to off with the
    // click, so finding it on afterwards means that it was put back.
    waitFor([this] { return shows("integrationError"); });
    EXPECT_TRUE(upload->property("checked").toBool());
    EXPECT_FALSE(textIn("integrationError", "noticeMessage").isEmpty());
    host->grabBoth("strava-detail-error");
}

TEST_F(DeskStravaDetailViewTest, AFullStravaShowsTheNoteInPlaceOfTheError)
{
    signIn();
    backend->get<localbackend::LocalIntegrations>().setStravaFull(true);
    load("DeskStravaDetail");
    settled();
    host->click(host->visibleItem("stravaConnectButton"));
    // The note and the end of the connect are awaited together, so the checks below see the
    // finished attempt and not a step in the middle of it.
    waitFor([this] { return shows("strava.capacityFull") && !strava()->connecting(); });
    EXPECT_EQ(textIn("strava.capacityFull", "noticeMessage"), capacityNote);
    // Looked up inside the notice whether visible or not: the retry button exists there but must
    // stay hidden for this note.
    EXPECT_FALSE(QmlViewHost::itemIn(host->item("strava.capacityFull"), "noticeRetry")->isVisible());
    EXPECT_FALSE(shows("integrationError"));
    // The full state is kept in the settings store that the fixture gives the app. That store
    // outlives the host, so a page opened later can start from it.
    EXPECT_TRUE(standard->read(StravaCapacity::key));
    host->grabBoth("strava-detail-capacity");

    // A page opened later shows the note from the first look, and none once connected.
    host.reset();
    host = std::make_unique<QmlViewHost>();
    // Strava has room again before the second page opens, so the note seen there can only come
    // from what the app kept.
    backend->get<localbackend::LocalIntegrations>().setStravaFull(false);
    load("DeskStravaDetail");
    // Checked before settled, so the note does not depend on the status having been read.
    EXPECT_TRUE(shows("strava.capacityFull"));
    settled();
    host->click(host->visibleItem("stravaConnectButton"));
    waitFor([this] { return strava()->status() == "connected" && !strava()->connecting(); });
    EXPECT_FALSE(shows("strava.capacityFull"));
}

// "Connect with Strava" through the rider's own browser: while the round trip waits, a stray
// "tarvik://integrations/..." link (an old tab, another app) is not taken for the answer; the
// answer of the authorisation page the app opened connects Strava.
TEST_F(DeskStravaDetailViewTest, AStrayIntegrationsLinkLeavesThePendingConnectWaiting)
{
    DeskIntegrationBrowser::use(nullptr);
    std::vector<QUrl> opened;
    BrowserCallback::setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    signIn();
    load("DeskStravaDetail");
    settled();
    host->click(host->visibleItem("stravaConnectButton"));
    waitFor([&opened] { return !opened.empty(); });
    // The wait must be open at this point. With nothing pending, a refused stray link would say
    // nothing about telling links apart.
    ASSERT_TRUE(BrowserCallback::isPending());

    // Worked out before the stray links are sent, so the same answer is held ready through all
    // three and must still be accepted afterwards.
    const QUrl answer = authorized(opened.front());
    ASSERT_TRUE(answer.isValid());

    const QString code = QString(43, u'k');
    // The strays carry a code without a state, a code with a state from elsewhere, and neither.
    // Each must be turned down by deliver, and the page must go on connecting without an error.
    for (const QString& stray : {QStringLiteral("tarvik://integrations/strava?code=") + code,
                                 QStringLiteral("tarvik://integrations/strava?state=old&code=") + code,
                                 QStringLiteral("tarvik://integrations/strava")}) {
        EXPECT_FALSE(BrowserCallback::deliver(QUrl(stray))) << stray.toStdString();
        host->settle();
        EXPECT_TRUE(strava()->connecting()) << stray.toStdString();
        EXPECT_FALSE(shows("integrationError")) << stray.toStdString();
    }
    EXPECT_TRUE(BrowserCallback::deliver(answer));
    waitFor([this] { return strava()->status() == "connected" && !strava()->connecting(); });
    EXPECT_FALSE(shows("integrationError"));
    // The opener holds a reference to the local list, so it is put back before that list goes out
    // of scope.
    BrowserCallback::resetOpener();
}

// The rider leaves the page while Strava's authorisation page is open in the browser: the app stops
// waiting for the answer, and the answer the browser still sends connects nothing.
TEST_F(DeskStravaDetailViewTest, LeavingThePageWhileTheBrowserIsOpenGivesTheConnectUp)
{
    // The list belongs to the test and not to the helper, because the opener that the helper
    // installs keeps filling it after the helper has returned.
    std::vector<QUrl> opened;
    // A failed ASSERT inside the helper only returns from the helper. This wrapper makes it stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(leaveWhileTheBrowserIsOpen("DeskStravaDetail", "stravaConnectButton", opened, [this] { settled(); }));

    // Back on the page, Strava is still to connect, and connects.
    host = std::make_unique<QmlViewHost>();
    // The helper destroyed the host but kept the app model and its session, so the new page needs
    // no second sign-in.
    load("DeskStravaDetail");
    settled();
    EXPECT_EQ(strava()->status(), "notConnected");
    EXPECT_FALSE(shows("integrationError"));
    // The address of the abandoned connect is still in the list. Left there, it would end the wait
    // below at once and front() would give the old authorisation page.
    opened.clear();
    host->click(host->visibleItem("stravaConnectButton"));
    waitFor([&opened] { return !opened.empty(); });
    EXPECT_TRUE(BrowserCallback::deliver(authorized(opened.front())));
    waitFor([this] { return strava()->status() == "connected" && !strava()->connecting(); });
    BrowserCallback::resetOpener();
}

// Where no browser opens, "Connect with Strava" keeps waiting with the authorisation address
// shown to copy into a browser, and the answer from there connects; closing the address ends
// the connect without an error.
TEST_F(DeskStravaDetailViewTest, WithoutABrowserTheConnectWaitsWithTheAddressToCopy)
{
    DeskIntegrationBrowser::use(nullptr);
    // Returning false tells the app that no browser took the address, which is what makes it offer
    // the address for copying.
    BrowserCallback::setOpener([](const QUrl&) { return false; });
    signIn();
    load("DeskStravaDetail");
    settled();
    host->click(host->visibleItem("stravaConnectButton"));
    waitFor([] { return !DesktopLinkOpener::shared().unopened().isEmpty(); });
    const QUrl page(DesktopLinkOpener::shared().unopened());
    // The address must lead to the local backend, because authorized asks that backend for the
    // page and reads the link from it.
    EXPECT_EQ(page.host(), backend->baseURL().host());
    EXPECT_TRUE(strava()->connecting());
    EXPECT_FALSE(shows("integrationError"));

    EXPECT_TRUE(BrowserCallback::deliver(authorized(page)));
    waitFor([this] { return strava()->status() == "connected" && !strava()->connecting(); });
    // The address to copy is withdrawn once the answer has connected Strava.
    EXPECT_TRUE(DesktopLinkOpener::shared().unopened().isEmpty());
    EXPECT_FALSE(shows("integrationError"));

    // Disconnected again, a connect whose address the rider closes ends quietly.
    user()["integrations"] = Json::object();
    host.reset();
    host = std::make_unique<QmlViewHost>();
    load("DeskStravaDetail");
    settled();
    // The page opens on the connection it last knew; the backend's answer brings the button back.
    waitFor([this] { return shows("stravaConnectButton"); });
    host->click(host->visibleItem("stravaConnectButton"));
    waitFor([] { return !DesktopLinkOpener::shared().unopened().isEmpty(); });
    // Closing the address stands for the rider giving up: connecting ends, nothing stays pending
    // and no error shows.
    DesktopLinkOpener::shared().dismiss();
    waitFor([this] { return !strava()->connecting(); });
    EXPECT_FALSE(BrowserCallback::isPending());
    EXPECT_FALSE(shows("integrationError"));
    BrowserCallback::resetOpener();
}

TEST_F(DeskStravaDetailViewTest, EarlierRidesCardByItsCounts)
{
    struct Case {
        int count;
        int sent;
        bool card;
        QString note;
        QString waiting;
        QString upload;
    };
    // With 5 rides and none sent the button offers all five. With 3 of 3 sent nothing is left to
    // offer, so the waiting line takes the button's place. With no rides the card is absent.
    const Case cases[] = {
        {5, 0, true, "Rides from before you connected Strava.", "", "Upload earlier rides (5)"},
        {3, 3, true, "Strava takes only a few rides at a time, so this can take a few days.", "3 rides are waiting their turn", ""},
        {0, 0, false, "", "", ""},
    };
    signIn();
    keep("strava", "connected", Json {{"settings", Json {{"autoUpload", true}}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " rides, " + std::to_string(c.sent) + " sent");
        host.reset();
        host = std::make_unique<QmlViewHost>();
        // Placed before the load, because the page reads the counts when it opens.
        earlier(c.count, c.sent);
        load("DeskStravaDetail");
        settled();
        waitFor([this] { return shows("stravaUploads"); });
        // The session still holds the last page's offer until this page's read lands.
        waitFor([this, &c] {
            // Visibility alone is not enough: going from 5 and 0 to 3 and 3 the card stays shown,
            // and only its note tells the new counts from the old offer.
            return shows("stravaEarlierRides") == c.card && (!c.card || textIn("stravaEarlierRides", "accountCardNote") == c.note);
        });
        if (!c.card)
            continue;
        EXPECT_EQ(textOf("strava.earlierRides.waiting"), c.waiting);
        EXPECT_EQ(shows("strava.earlierRides.upload"), !c.upload.isEmpty());
        if (!c.upload.isEmpty()) {
            EXPECT_EQ(host->visibleItem("strava.earlierRides.upload")->property("title").toString(), c.upload);
        }
        host->grabBoth(QString("strava-detail-earlier-%1-%2").arg(c.count).arg(c.sent));
    }
}

TEST_F(DeskStravaDetailViewTest, TheSheetSendsTheTickedRidesAndTheFollowUpReadsTwelveTimes)
{
    signIn();
    keep("strava", "connected", Json {{"settings", Json {{"autoUpload", true}}}});
    earlier(3, 0);
    load("DeskStravaDetail");
    settled();
    waitFor([this] { return shows("strava.earlierRides.upload"); });
    strava()->openEarlierRides();
    auto* sheet = qobject_cast<StravaEarlierRidesSheetLogic*>(strava()->sheetObject());
    ASSERT_NE(sheet, nullptr);
    sheet->load();
    waitFor([sheet] { return sheet->listState() == "list"; });
    EXPECT_EQ(sheet->rides().size(), 3);
    EXPECT_EQ(sheet->uploadTitle(), "Upload 3 rides");
    // Rides start ticked. Taking a1 out of a0, a1 and a2 leaves two, which the title, the ids sent
    // and the final waiting line all have to agree on.
    sheet->setRide("a1", false);
    EXPECT_EQ(sheet->uploadTitle(), "Upload 2 rides");

    // Counts the reads of the backfill state so far. Comparing with the number before the upload
    // leaves out those made while the page opened.
    const auto reads = [this] { return backend->requestsTo("GET", QStringLiteral("v1/integrations/strava/backfill")).size(); };
    const std::size_t before = reads();
    sheet->upload();
    // The page drops its sheet once the upload is accepted, so the sheet pointer is not used after
    // this.
    waitFor([this] { return strava()->sheetObject() == nullptr; });
    EXPECT_EQ(strava()->followed(), 1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The unticked a1 must be missing from the list.
    EXPECT_EQ(backend->state()["standIns"]["strava"][session.userID]["backfilled"], (Json {"a0", "a2"}));
    // Twelve reads ten seconds apart, each raising the rides card's round.
    waitFor([this] { return strava()->ridesRound() == 1; });
    // The first round came without moving the clock, so eleven steps remain. Each round is awaited
    // before the next step, which keeps two reads from falling together.
    for (int round = 2; round <= 12; ++round) {
        scheduler->advance(StravaSettingsViewModel::followInterval);
        waitFor([this, round] { return strava()->ridesRound() == round; });
    }
    // More virtual time than several intervals passes here, so a thirteenth read would show up in
    // the checks below.
    scheduler->advance(60);
    host->settle();
    EXPECT_EQ(strava()->ridesRound(), 12);
    // Reads and rounds are counted apart: this also catches a read that raises no round.
    EXPECT_EQ(reads() - before, 12u);
    waitFor([this] { return textOf("strava.earlierRides.waiting") == "2 rides are waiting their turn"; });
}

TEST_F(DeskStravaDetailViewTest, TheRidesCardsRowsComeFromTheSessionsStravaState)
{
    signIn();
    keep("strava", "connected");
    load("DeskStravaDetail");
    settled();
    // The page shows its rides card, fed by this page's rows.
    QQuickItem* card = host->visibleItem("stravaRides");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("title").toString(), "Rides");
    // The card's logic points back to this page's logic, so the rows checked below through
    // strava() are the ones the card is fed.
    EXPECT_EQ(card->property("logic").value<QObject*>()->property("page").value<QObject*>(), strava());
    // A ride the account has never seen: the session's own row, and a refresh that asks nothing.
    const DeskRideUpload row = strava()->upload("r1");
    // The expected row is built from the same session, so the test follows the rules for rows
    // without repeating their wording. For the action only its presence is compared.
    const DeskRideUpload expected = DeskRideUpload::strava("r1", app->velmoraSync());
    EXPECT_EQ(row.label, expected.label);
    EXPECT_EQ(row.detail, expected.detail);
    EXPECT_EQ(row.tone, expected.tone);
    EXPECT_EQ(row.action.has_value(), expected.action.has_value());
    // Drops the requests made while the page loaded, so whatever is left after the refresh came
    // from the refresh.
    backend->clearRequests();
    run(strava()->refreshUpload("r1"));
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(DeskStravaDetailViewTest, ABackdropDismissStartsNoFollowUp)
{
    signIn();
    keep("strava", "connected", Json {{"settings", Json {{"autoUpload", true}}}});
    earlier(2, 0);
    load("DeskStravaDetail");
    settled();
    waitFor([this] { return shows("strava.earlierRides.upload"); });
    strava()->openEarlierRides();
    ASSERT_NE(strava()->sheetObject(), nullptr);
    strava()->dismissEarlierRides();
    host->settle();
    EXPECT_EQ(strava()->sheetObject(), nullptr);
    EXPECT_EQ(strava()->followed(), 0);
    // A follow-up raises its first round without the clock moving, so a round still at 0 after 30
    // more seconds shows that none was started.
    scheduler->advance(30);
    host->settle();
    EXPECT_EQ(strava()->ridesRound(), 0);
}

TEST_F(DeskStravaDetailViewTest, TheSheetShowsItsRidesItsFailureAndClosesOnNotNow)
{
    signIn();
    keep("strava", "connected");
    earlier(3, 0);
    // The last ride has a long name.
    backend->state()["standIns"]["strava"][session.userID]["earlier"][2]["name"] =
        "Saturday's long ride over the three passes with the club and a coffee in the village";
    // The sheet runs on its own here, without the page. Its closed signal is only counted, so
    // nothing removes the sheet when it asks to close.
    StravaEarlierRidesSheetLogic sheet(app->environment().velmoraSync, client, false);
    int closes = 0;
    QObject::connect(&sheet, &StravaEarlierRidesSheetLogic::closed, [&closes] { ++closes; });
    ASSERT_TRUE(host->load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.Integrations\n"
                           "Rectangle { property var logic; color: Desk.bg; StravaEarlierRidesSheet { x: 20; y: 20; logic: parent.logic } }",
                           {500, 560}, {{"logic", QVariant::fromValue<QObject*>(&sheet)}}))
        << host->errors.toStdString();
    // The test never calls load, so the rides must arrive through the sheet itself.
    waitFor([this] { return host->items("strava.earlierRides.ride").size() == 3; });
    EXPECT_EQ(host->visibleItem("strava.earlierRides.upload")->property("title").toString(), "Upload 3 rides");
    for (auto* ride : host->items("strava.earlierRides.ride"))
        EXPECT_TRUE(QmlViewHost::itemIn(ride, "toggleSwitch")->property("checked").toBool());
    EXPECT_EQ(QmlViewHost::itemIn(host->items("strava.earlierRides.ride").front(), "toggleLabel")->property("text").toString(),
              "Ride 1");
    // Each title on one line, a long one cut before the switch; the details muted.
    for (auto* ride : host->items("strava.earlierRides.ride")) {
        QQuickItem* label = QmlViewHost::itemIn(ride, "toggleLabel");
        QQuickItem* note = QmlViewHost::itemIn(ride, "toggleNote");
        QQuickItem* toggle = QmlViewHost::itemIn(ride, "toggleSwitch");
        ASSERT_TRUE(label && note && toggle);
        SCOPED_TRACE(label->property("text").toString().toStdString());
        EXPECT_EQ(label->property("lineCount").toInt(), 1);
        // Only the renamed third ride starts with "Saturday", so it must be cut while "Ride 1" and
        // "Ride 2" stay whole.
        EXPECT_EQ(label->property("truncated").toBool(), label->property("text").toString().startsWith("Saturday"));
        // Compares the label's right edge with the switch's left edge in scene coordinates,
        // allowing half a pixel. With the switch at 300, a label ending at 300.4 passes and one
        // ending at 300.6 fails.
        EXPECT_LE(label->mapToScene({label->width(), 0}).x(), toggle->mapToScene({0, 0}).x() + 0.5);
        // Evaluated in the note's own QML context, where the palette's name resolves, so the
        // expected colour follows the look in use.
        const QColor muted = QQmlExpression(qmlContext(note), note, "VelmoraPalette.muted").evaluate().value<QColor>();
        EXPECT_EQ(note->property("color").value<QColor>(), muted);
    }
    host->grabBoth("strava-earlier-rides-sheet");

    // A refused send keeps the sheet open and says so.
    backend->fail("POST", QStringLiteral("v1/integrations/strava/backfill"), answering(500));
    host->click(host->visibleItem("strava.earlierRides.upload"));
    waitFor([this] { return shows("earlierRidesFailure"); });
    EXPECT_EQ(textOf("earlierRidesFailure"), "Your earlier rides were not sent. Check your connection and try again.");
    // The failed send must not have asked to close. The count therefore reaches exactly 1 with
    // "Not now" further down.
    EXPECT_EQ(closes, 0);
    host->grabBoth("strava-earlier-rides-sheet-failed");

    // Every ride off: the upload is disabled; "Not now" only closes (no decline is sent).
    for (const char* id : {"a0", "a1", "a2"})
        sheet.setRide(id, false);
    host->settle();
    EXPECT_EQ(host->visibleItem("strava.earlierRides.upload")->property("title").toString(), "Upload 0 rides");
    EXPECT_FALSE(host->visibleItem("strava.earlierRides.upload")->isEnabled());
    host->click(host->visibleItem("earlierRidesNotNow"));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill/prompted")).empty());
}

TEST_F(DeskStravaDetailViewTest, TheSheetShowsALoadFailureWithRetry)
{
    signIn();
    keep("strava", "connected");
    earlier(1, 0);
    // Only the list of rides fails, so the sheet has nothing to tick and its upload button has to
    // stay disabled.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill/rides"), answering(500));
    StravaEarlierRidesSheetLogic sheet(app->environment().velmoraSync, client, false);
    ASSERT_TRUE(host->load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.Integrations\n"
                           "Rectangle { property var logic; color: Desk.bg; StravaEarlierRidesSheet { x: 20; y: 20; logic: parent.logic } }",
                           {500, 460}, {{"logic", QVariant::fromValue<QObject*>(&sheet)}}))
        << host->errors.toStdString();
    waitFor([this] { return shows("earlierRidesError"); });
    EXPECT_FALSE(host->visibleItem("strava.earlierRides.upload")->isEnabled());
    host->grabBoth("strava-earlier-rides-sheet-load-failed");
    // Lifted before the click, so the retry reads the one ride placed above and the error gives
    // way to the list.
    backend->clearFaults();
    host->click(host->visibleItem("earlierRidesRetry"));
    waitFor([this] { return host->items("strava.earlierRides.ride").size() == 1; });
    EXPECT_FALSE(shows("earlierRidesError"));
}

} // namespace
} // namespace tarvik::testing
