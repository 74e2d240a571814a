// The clubs section over the real clubs calls of the local backend: the shown club opens by
// itself, so its overview and members replace the loading view, and choosing another club
// opens that one too. "Repeat" on a lapsed club hosts its last ride again a week on.

#include "Home/HomeRideLayer.h"

#include "Testing/LocalBackendPageTest.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"

#include <QDateTime>
#include <QFont>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

#include <algorithm>

namespace tarvik::testing {
namespace {

// Tests seed clubs and rides into the local backend, show the page, await a refresh of the social
// store, and then wait for what the replies bring. Seeding comes before the refresh, since that is
// what fetches the clubs. Checks are made on three sides: the backend's own records, the store's
// overviews and the items in the window.
class DesktopClubsLiveViewTest : public LocalBackendPageTest {
protected:
    void SetUp() override
    {
        LocalBackendPageTest::SetUp();
        // Every rider runs this one, as the app's seeded clubs are; none of its members is the rider.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"everyone", "owner"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}, Json {{"id", "c-mats"}, {"name", "Mats Ek"}, {"role", "member"}}})}});
        // `everyone` gives the rider a role without listing them, so member counts come out one
        // above the list: two here with Kai, three for Harbour with Lena and Mats.
        clubs().add({{"id", "drovna"}, {"name", "Drovna Crit Club"}, {"color", 0xE0533D}, {"code", "DRVN7788"}, {"everyone", "member"}, {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}})}});
    }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    // Null when the store has no such club. The pointer leads into the store's list, so look the
    // club up again after the window has run instead of keeping it.
    const DeskClubOverview* overview(const std::string& id) const
    {
        for (const auto& club : logic->social()->clubs())
            if (club.club.id == id)
                return &club;
        return nullptr;
    }
    // Only waits, and opens nothing itself: it turns the loop up to 200 times until the club is in
    // the store and loaded. A club not listed yet counts as not loaded. Assert the result before
    // reading through overview().
    bool opened(const std::string& id)
    {
        for (int turn = 0; turn < 200 && !(overview(id) && overview(id)->loaded); ++turn)
            main->settle();
        return overview(id) && overview(id)->loaded;
    }

    // The wire time of a virtual date.
    static std::string wire(Date date)
    {
        // The cast drops fractions of a second and UTC gives the trailing Z: both 0 and 0.9
        // seconds become 1970-01-01T00:00:00Z.
        return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date.unixSeconds()), Qt::UTC).toString(Qt::ISODate).toStdString();
    }
    // A club the rider runs whose last ride, three days ago, two members rode; nothing planned.
    void seedLapsedClub()
    {
        // Kept in the fixture because the repeat test works out the expected new date from it.
        lastRide = accounts.scheduler->now().addingSeconds(-3 * 86400.0);
        const Json ride {{"id", "ride-1"}, {"title", "Tuesday Tempo"}, {"kind", "group_ride"}, {"startAt", wire(lastRide)}, {"minutes", 60}, {"routeId", DeskCourses::defaultRouteID}, {"visibility", "club"}, {"riders", Json::array({"c-lena", "c-mats"})}};
        // `everyone` as owner lets the rider run the club without being listed. The past ride is
        // stored inside the club and not in events(), so events().count() starts at 0 and counts
        // only what a test adds or hosts.
        clubs().add({{"id", "tempo"}, {"name", "Tempo Tuesdays"}, {"color", 0x2F7DE1}, {"code", "TMPO2345"}, {"everyone", "owner"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "member"}}})}, {"events", Json::array({ride})}});
    }
    // The clubs page on the lapsed club, opened.
    void showLapsedClub()
    {
        // The asserts in here end only this helper. A test that calls it goes on even when the
        // club never opened, and then fails at its own first check.
        showPage("Tarvik.Clubs", "DesktopClubsView");
        main->settle();
        // Awaited so that the backend's clubs are in the store before the next settle, which gives
        // the page its turn to make the rows looked for below.
        testing_support::await(logic->social()->refresh());
        main->settle();
        ASSERT_NE(main->visibleItem("clubRow.tempo"), nullptr);
        main->click(main->visibleItem("clubRow.tempo"));
        main->settle();
        ASSERT_TRUE(opened("tempo"));
        // opened() watches the store and not the window, so the page gets one more turn to follow
        // before its lead is looked for.
        main->settle();
        ASSERT_NE(main->visibleItem("clubLead.lapsed"), nullptr);
    }
    // Lets the window and the backend's replies run until `done` holds.
    bool until(const std::function<bool()>& done)
    {
        // `done` runs before each turn and once more for the result, so it must be repeatable and
        // change nothing. If it holds at the start, the loop doesn't turn at all; after 400 turns
        // the answer is whatever it says then.
        for (int turn = 0; turn < 400 && !done(); ++turn)
            main->settle();
        return done();
    }
    localbackend::LocalEvents& events() { return local.get<localbackend::LocalEvents>(); }
    // Notes whether the club's lists ever lead with a ride the backend has not answered yet.
    void watchPending()
    {
        // Connect before the click that hosts the ride: the pending entry lasts only until the
        // backend answers, and a look at the end would miss it. Checking the front is enough
        // because the lapsed club has nothing else planned. The flag is never cleared, so the
        // change that brings the real ride doesn't undo it.
        QObject::connect(logic->social(), &DeskSocial::clubsChanged, logic, [this] {
            const auto* club = overview("tempo");
            if (club && !club->upcoming.empty() && club->upcoming.front().id.starts_with("pending-"))
                sawPending = true;
        });
    }

    Date lastRide;
    bool sawPending = false;
};

TEST_F(DesktopClubsLiveViewTest, TheShownClubOpensByItselfAndAnotherOpensWhenChosen)
{
    showPage("Tarvik.Clubs", "DesktopClubsView");
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_NE(main->visibleItem("clubRow.harbour"), nullptr);

    // Nothing has been clicked up to here, and opened() only waits, so this holds only if the page
    // asked for the club's details by itself.
    ASSERT_TRUE(opened("harbour"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_NE(main->visibleItem("clubOverview"), nullptr);
    EXPECT_EQ(overview("harbour")->members.size(), 3u) << "the two members and the rider";
    // Checked before Drovna is clicked, as the click is what should load it.
    EXPECT_FALSE(overview("drovna")->loaded) << "only the shown club is opened";

    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    ASSERT_TRUE(opened("drovna"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_EQ(overview("drovna")->members.size(), 2u);
}

TEST_F(DesktopClubsLiveViewTest, RepeatHostsTheLastClubRideAgainNextWeekAndTheOverviewLeadsWithIt)
{
    seedLapsedClub();
    showLapsedClub();
    // The ride was three days ago, so a week after it is four days ahead of the virtual now, and
    // not seven.
    const Date nextWeek = lastRide.addingSeconds(7 * 86400.0);
    QQuickItem* repeat = main->visibleItem("clubRepeat");
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->property("title").toString(), QStringLiteral("Repeat Tuesday Tempo"));
    ASSERT_TRUE(repeat->isEnabled());
    EXPECT_FALSE(main->text("clubRepeatDate").isEmpty());
    grabBoth(QStringLiteral("club-lapsed"));

    watchPending();
    main->click(repeat);
    // Read straight after the click, without waiting for the backend's answer.
    EXPECT_TRUE(sawPending) << "shown at once, before the backend answers";

    // Waits for both sides. The backend can hold the ride while the store still leads with the
    // pending entry, and the id checks below would then compare against the wrong ride.
    ASSERT_TRUE(until([&] {
        const auto* club = overview("tempo");
        return events().count() == 1 && club && !club->upcoming.empty() && !club->upcoming.front().id.starts_with("pending-");
    }));
    const Json& hosted = events().events().front();
    EXPECT_EQ(hosted["title"], "Tuesday Tempo");
    EXPECT_EQ(hosted["host"]["club"]["id"], "tempo");
    EXPECT_EQ(hosted["routeId"], DeskCourses::defaultRouteID);
    EXPECT_EQ(hosted["minutes"], 60);
    // The whole rule is compared, so the repeat must be hosted as a weekly ride and an extra key
    // in the rule would fail too.
    EXPECT_EQ(hosted["rule"], (Json {{"every", 1}, {"unit", "week"}}));
    // Parsed in a form that accepts milliseconds and compared in whole seconds, so how finely the
    // app writes the time doesn't matter.
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(hosted["startAt"].get<std::string>()), Qt::ISODateWithMs).toSecsSinceEpoch(),
              static_cast<qint64>(nextWeek.unixSeconds()));
    // The overview shows the backend's ride as the club's next one.
    EXPECT_EQ(overview("tempo")->upcoming.front().id, hosted["id"].get<std::string>());
    EXPECT_EQ(overview("tempo")->upcoming.front().startsAt, nextWeek);
    EXPECT_TRUE(overview("tempo")->upcoming.front().isGoing) << "the host rides it";
    EXPECT_NE(main->visibleItem("clubLead.next"), nullptr);
    EXPECT_EQ(main->visibleItem("clubLead.lapsed"), nullptr);
    EXPECT_EQ(main->text("clubNextTitle"), QStringLiteral("Tuesday Tempo"));
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr);
    grabBoth(QStringLiteral("club-repeated"));
}

TEST_F(DesktopClubsLiveViewTest, ARepeatTheBackendRefusesGoesAgainAndSaysWhy)
{
    seedLapsedClub();
    showLapsedClub();
    // Set only now, when the club is already open, and for POST on this path alone, so it is the
    // hosting that gets refused. The 429 leads to the sentence about too many hosted rides
    // expected below.
    local.fail("POST", QStringLiteral("v1/events"), {.status = 429, .body = Json {{"error", "too_many_attempts"}}});

    watchPending();
    main->click(main->visibleItem("clubRepeat"));
    EXPECT_TRUE(sawPending) << "shown at once, before the backend answers";

    // The notice marks that the refusal has arrived. Looking at the store any earlier could still
    // find the pending ride.
    ASSERT_TRUE(until([&] { return main->visibleItem("socialNotice") != nullptr; }));
    EXPECT_EQ(main->text("socialNoticeText"), QStringLiteral("You've hosted a lot of rides in the last hour. Try again later."));
    EXPECT_EQ(events().count(), 0u);
    // Together with `sawPending` this shows the ride came and was taken back. Empty alone would
    // also hold if it had never been shown.
    EXPECT_TRUE(overview("tempo")->upcoming.empty());
    EXPECT_NE(main->visibleItem("clubLead.lapsed"), nullptr);
    EXPECT_EQ(main->visibleItem("clubLead.next"), nullptr);
}

TEST_F(DesktopClubsLiveViewTest, ARideFeaturedMeanwhileIsSignedUpForFromTheLapsedClubsOverview)
{
    seedLapsedClub();
    // Added to the backend's events and to no club, with a public visibility, and before the page
    // is shown so that its refresh can fetch it. Five hours ahead keeps it upcoming.
    events().add({{"id", "sunrise"}, {"title", "Sunrise Spin"}, {"kind", "group_ride"}, {"startAt", wire(accounts.scheduler->now().addingSeconds(5 * 3600.0))}, {"minutes", 45}, {"routeId", DeskCourses::defaultRouteID}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
    showLapsedClub();
    ASSERT_NE(main->visibleItem("clubMeanwhile.sunrise"), nullptr);
    QQuickItem* signUp = main->visibleItem("signUp.sunrise");
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->property("title").toString(), QStringLiteral("Sign up"));

    main->click(signUp);
    // The backend's record is waited for first and the button after it, since the two can change
    // at different turns. The ride starts without riders, so a size of 1 is the rider's own
    // sign-up.
    ASSERT_TRUE(until([&] {
        const Json* stored = events().find("sunrise");
        return stored && (*stored)["riders"].size() == 1;
    })) << "the backend has the rider's sign-up";
    // The button is found anew at each turn, so the wait still works if the page replaces the row
    // while the reply comes in.
    ASSERT_TRUE(until([&] {
        QQuickItem* button = main->visibleItem("signUp.sunrise");
        return button && button->property("title").toString() == QStringLiteral("Going");
    }));
    EXPECT_TRUE(logic->social()->event("sunrise")->isGoing);
    EXPECT_NE(main->visibleItem("clubLead.lapsed"), nullptr) << "a featured ride is not the club's";
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr);
}

} // namespace
} // namespace tarvik::testing

namespace tarvik::testing {
namespace {

// Harbour plans two rides: the rider signs up for the next one from its card and for the later one
// from the club's list, and leaves each again, all through the backend; the list is one panel of
// dated rows and the recent ride card tells how many signed up.
TEST_F(DesktopClubsLiveViewTest, AClubsRidesAreSignedUpForAndLeftFromTheClubsOwnPage)
{
    const Date now = accounts.scheduler->now();
    // Makes a ride in the backend's own form. `startsIn` is in seconds from the `now` read above,
    // negative for a ride already past.
    const auto ride = [&](const char* id, const char* title, double startsIn, Json riders) {
        return Json {{"id", id}, {"title", title}, {"kind", "group_ride"}, {"startAt", wire(now.addingSeconds(startsIn))}, {"minutes", 60}, {"routeId", DeskCourses::defaultRouteID}, {"visibility", "club"}, {"riders", std::move(riders)}};
    };
    // Each ride fills one place on the page: `evening`, 5 hours ahead, is the next ride's card;
    // `tempo`, 50 hours ahead, is a row in the list; `gone`, two days back, is the recent ride,
    // whose two riders give the "2 signed up" below.
    clubs().add({{"id", "spin"}, {"name", "Spin Club"}, {"color", 0x2F7DE1}, {"code", "SPIN2345"}, {"everyone", "member"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "owner"}}, Json {{"id", "c-mats"}, {"name", "Mats Ek"}, {"role", "member"}}})}, {"events", Json::array({ride("evening", "Harbour Evening Spin", 5 * 3600.0, Json::array({"c-lena"})), ride("tempo", "Thursday Tempo", 50 * 3600.0, Json::array()), ride("gone", "Sunday Hills", -2 * 86400.0, Json::array({"c-lena", "c-mats"}))})}});
    // The backend keeps the test's time.
    events().setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), Qt::UTC); });
    showPage("Tarvik.Clubs", "DesktopClubsView");
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_NE(main->visibleItem("clubRow.spin"), nullptr);
    main->click(main->visibleItem("clubRow.spin"));
    main->settle();
    ASSERT_TRUE(opened("spin"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLead.next"), nullptr);

    // Reads the backend's record of the club, not the page. An unknown ride gives a null value,
    // which is not equal to an empty array, so the check after leaving can't pass because the ride
    // itself is gone.
    const auto riders = [&](const char* id) {
        for (const Json& event : (*clubs().find("spin"))["events"])
            if (event["id"] == id)
                return event["riders"];
        return Json();
    };
    // Waits for the button's title to change. A button that is missing for a turn counts as not
    // there yet.
    const auto titled = [&](const char* id, const char* title) {
        return until([&] {
            QQuickItem* button = main->visibleItem((std::string("signUp.") + id).c_str());
            return button && button->property("title").toString() == QString::fromLatin1(title);
        });
    };
    // The next ride's card carries the big button, the later one its row in the list.
    QQuickItem* next = QmlViewHost::itemIn(main->visibleItem("clubLead.next"), "signUp.evening");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->property("size").toReal(), 40);
    // Searched for inside the list and not the whole window, so a button with this name elsewhere
    // doesn't count. The smaller size, 34 against 40, tells the row's button from the card's.
    QQuickItem* later = QmlViewHost::itemIn(main->visibleItem("clubUpcomingList"), "signUp.tempo");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->property("size").toReal(), 34);
    EXPECT_EQ(main->visibleItem("clubEvent.tempo")->height(), 66);
    EXPECT_EQ(QmlViewHost::itemIn(main->visibleItem("clubEvent.tempo"), "clubEventGoing")->property("text").toString(), "0 going");
    EXPECT_FALSE(main->text("clubEventDay").isEmpty());
    // A group ride's kind in the group rides' green, as on the events pages.
    QQuickItem* kind = QmlViewHost::itemIn(main->visibleItem("clubEvent.tempo"), "clubEventKind");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->property("text").toString(), "Group ride");
    // The expected colour is worked out in the label's own QML context, so it comes from the theme
    // in its current look and the test needs no colour of its own.
    EXPECT_EQ(kind->property("color").value<QColor>().rgba(),
              QQmlExpression(qmlContext(kind), kind, QStringLiteral("Desk.tone(\"success\")")).evaluate().value<QColor>().rgba());
    EXPECT_EQ(main->text("clubRideCount"), "2 signed up");
    EXPECT_EQ(main->items("clubRideFace").size(), 2);
    grabBoth("club-rides-sign-up");

    main->click(next);
    ASSERT_TRUE(titled("evening", "Going"));
    // Arrays compare in order: the rider's id has to follow Lena's, who was there first.
    EXPECT_EQ(riders("evening"), Json::array({"c-lena", "ana"})) << "the backend has the rider's sign-up";
    // Found again instead of using `later`, because the sign-up before it may have replaced the
    // rows that pointer was taken from.
    main->click(QmlViewHost::itemIn(main->visibleItem("clubUpcomingList"), "signUp.tempo"));
    ASSERT_TRUE(titled("tempo", "Going"));
    EXPECT_EQ(riders("tempo"), Json::array({"ana"}));
    EXPECT_EQ(QmlViewHost::itemIn(main->visibleItem("clubEvent.tempo"), "clubEventGoing")->property("text").toString(), "1 going");
    grabBoth("club-rides-going");

    main->click(QmlViewHost::itemIn(main->visibleItem("clubLead.next"), "signUp.evening"));
    ASSERT_TRUE(titled("evening", "Sign up"));
    EXPECT_EQ(riders("evening"), Json::array({"c-lena"}));
    main->click(QmlViewHost::itemIn(main->visibleItem("clubUpcomingList"), "signUp.tempo"));
    ASSERT_TRUE(titled("tempo", "Sign up"));
    // Back to an empty array, as seeded. The key itself must stay.
    EXPECT_EQ(riders("tempo"), Json::array());
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr) << main->text("socialNoticeText").toStdString();

    // The events tab lists the same rides in one panel, each signed up for from its row.
    ASSERT_NE(main->visibleItem("clubTab.events"), nullptr);
    main->click(main->visibleItem("clubTab.events"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubEventsList"), nullptr);
    QList<QQuickItem*> dividers;
    QmlViewHost::collect(main->visibleItem("clubEventsList"), QStringLiteral("clubEventDivider"), dividers);
    // Hidden dividers are collected as well, so only the visible ones are counted: two rows need
    // one between them.
    EXPECT_EQ(std::count_if(dividers.begin(), dividers.end(), [](QQuickItem* divider) { return divider->isVisible(); }), 1) << "one between the two rows";
    grabBoth("club-events-tab");
    // Both rides were left above, so the rider is added to a list that holds only Lena once more.
    main->click(QmlViewHost::itemIn(main->visibleItem("clubEventsList"), "signUp.evening"));
    ASSERT_TRUE(titled("evening", "Going"));
    EXPECT_EQ(riders("evening"), Json::array({"c-lena", "ana"}));
}

} // namespace
} // namespace tarvik::testing

namespace tarvik::testing {
namespace {

// Asking to join a club by its code, all from the keyboard: Return sends the code, and on the
// confirmation Return is "Done". The code is set a point apart in the app's mono face.
TEST_F(DesktopClubsLiveViewTest, AJoinRequestIsSentAndDoneWithReturn)
{
    // Without `everyone`, and with only Kai listed, the rider is no member and has something to
    // ask for. The code is stored without the dash that is typed below.
    clubs().add({{"id", "north"}, {"name", "North Shore CC"}, {"color", 0x3BA776}, {"code", "NRTH2345"}, {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}})}});
    showPage("Tarvik.Clubs", "DesktopClubsView");
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_NE(main->visibleItem("clubsJoinEntry"), nullptr);
    main->click(main->visibleItem("clubsJoinEntry"));
    main->settle();
    QQuickItem* code = main->visibleItem("joinClubCode");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->property("font").value<QFont>().letterSpacing(), 1.0);
    // The keys that follow are sent to the window, not to the field, so they reach it only while
    // it has the focus.
    EXPECT_TRUE(code->hasActiveFocus());
    for (const QChar c : QStringLiteral("NRTH-2345"))
        QTest::keyClick(main->window(), c.toLatin1());
    main->key(Qt::Key_Return);
    // If the confirmation never comes, the message prints the sheet's failure line and the field's
    // text, which tells a refused code from a mistyped one.
    ASSERT_TRUE(until([&] { return main->visibleItem("joinClubSent") != nullptr; })) << main->text("joinClubFailure").toStdString() << " / " << code->property("text").toString().toStdString();
    EXPECT_EQ(main->text("joinClubSentTitle"), "Request sent to North Shore CC");
    grabBoth("clubs-join-sent");
    main->key(Qt::Key_Return);
    main->settle();
    EXPECT_EQ(main->visibleItem("joinClubSheet"), nullptr) << "Return is Done";
}

// A failed join's line goes with the first edit and never comes back by itself: Return on an
// incomplete code sends nothing and shows nothing, and a corrected code sends with no old error.
TEST_F(DesktopClubsLiveViewTest, AFailedJoinsLineGoesWithTheNextEditAndAnIncompleteCodeIsNotSent)
{
    clubs().add({{"id", "north"}, {"name", "North Shore CC"}, {"color", 0x3BA776}, {"code", "NRTH2345"}, {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}})}});
    showPage("Tarvik.Clubs", "DesktopClubsView");
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    main->click(main->visibleItem("clubsJoinEntry"));
    main->settle();
    const auto type = [&](const QString& keys) {
        for (const QChar c : keys)
            QTest::keyClick(main->window(), c.toLatin1());
        main->settle();
    };
    // Eight letters and digits make this a complete code, so it is sent; it fails only because no
    // club has it.
    type(QStringLiteral("ZZZZ-9999"));
    main->key(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return main->visibleItem("joinClubFailure") != nullptr; }));
    EXPECT_EQ(main->text("joinClubFailure"), "No club has that code. Check it and try again.");

    struct Step {
        const char* name;
        int key;
    };
    // The order matters. Backspace leaves ZZZZ-999, one character short, and must clear the line;
    // Return on that code must then not bring it back.
    for (const Step& step : {Step {"an edit", Qt::Key_Backspace}, Step {"Return on the incomplete code", Qt::Key_Return}}) {
        SCOPED_TRACE(step.name);
        main->key(step.key);
        main->settle();
        EXPECT_EQ(main->visibleItem("joinClubFailure"), nullptr);
        EXPECT_FALSE(main->item("joinClubAsk")->isEnabled());
    }

    // The corrected code: while it is sent, the old failure stays away.
    for (int i = 0; i < 8; ++i)
        main->key(Qt::Key_Backspace);
    // ZZZZ-9999 is nine characters with its dash, so the one Backspace in the steps and the eight
    // just before this empty the field.
    type(QStringLiteral("NRTH-2345"));
    ASSERT_TRUE(main->item("joinClubAsk")->isEnabled());
    bool failureWhileSending = false;
    // Watches each change of visibility, because the old line could flash up between two turns and
    // be gone by the time the confirmation shows. It uses item() since the line is hidden now and
    // visibleItem() would give null.
    QObject::connect(main->item("joinClubFailure"), &QQuickItem::visibleChanged, main->window(), [&] {
        if (main->item("joinClubFailure")->isVisible())
            failureWhileSending = true;
    });
    main->key(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return main->visibleItem("joinClubSent") != nullptr; }));
    EXPECT_FALSE(failureWhileSending);
}

} // namespace
} // namespace tarvik::testing
