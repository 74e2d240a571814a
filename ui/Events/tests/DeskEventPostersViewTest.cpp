// The events page as the rider sees it: the posters with their course strip, course line and
// host badges; the event sheet's workout, people and course tabs; and its share and manage rows
// (copying the invitation, cancelling a hosted ride after the question, or keeping it), against
// the local backend. Offscreen, grabbed in both looks.

#include "Home/HomeRideLayer.h"

#include "ClubBadge/DeskClubLogoLoader.h"
#include "DesktopEventsLogic.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/DesktopLinkOpener.h"
#include "Testing/LocalBackendPageTest.h"
#include "Testing/CornerPixels.h"
#include "Testing/PressReach.h"
#include "Testing/ReachState.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskEventLink.h"
#include "events/store/DeskSocial.h"
#include "foundation/Calendar.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"

#include <algorithm>
#include <functional>

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QDateTime>
#include <QTimeZone>
#include <QUrlQuery>
#include <QGuiApplication>

namespace tarvik::testing {
namespace {

class DeskEventPostersViewTest : public LocalBackendPageTest {
protected:
    void showEvents()
    {
        showPage("Tarvik.Events", "DesktopEventsView");
        main->settle();
        for (const QString& warning : main->warnings)
            ADD_FAILURE() << warning.toStdString();
        ASSERT_NE(main->visibleItem("eventsPage"), nullptr);
    }
    // The preview's sample rides and clubs, placed around the test's clock.
    void fillSamples()
    {
        const auto sample = DeskSocial::sample(accounts.scheduler->now(), false, Calendar::fixed(0), std::nullopt);
        std::vector<DeskEvent> events = sample.home.upcoming;
        for (const DeskEvent& e : sample.clubs[0].upcoming)
            if (std::none_of(events.begin(), events.end(), [&](const DeskEvent& x) { return x.id == e.id; }))
                events.push_back(e);
        logic->social()->fill(events, sample.clubs);
        logic->social()->setSpecial(sample.home.special);
        main->settle();
    }
    // The card of that event, the shelves scrolled along until one shows it: a shelf makes only
    // the cards in view.
    QQuickItem* card(const char* id) const
    {
        const std::string name = std::string("eventCard.") + id;
        if (auto* made = main->item(name.c_str()))
            return made;
        for (const char* key : {"Your rides", "For you", "Upcoming", "Featured"}) {
            auto* shelf = main->item((std::string("eventsCards.") + key).c_str());
            if (!shelf)
                continue;
            const double end = shelf->property("contentWidth").toDouble() - shelf->width();
            for (double x = 0; x <= end + shelf->width(); x += shelf->width() / 2) {
                shelf->setProperty("contentX", std::min(x, std::max(0.0, end)));
                main->settle();
                if (auto* made = main->item(name.c_str()))
                    return made;
            }
            shelf->setProperty("contentX", 0.0);
        }
        return nullptr;
    }
    QQuickItem* inCard(const char* id, const char* name) const
    {
        auto* card = this->card(id);
        return card ? card->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    bool shows(QQuickItem* item) const
    {
        for (QQuickItem* at = item; at; at = at->parentItem())
            if (!at->isVisible())
                return false;
        return item != nullptr;
    }
    DesktopEventsLogic* events() const
    {
        return qobject_cast<DesktopEventsLogic*>(main->visibleItem("eventsPage")->findChild<QObject*>(QStringLiteral("eventsLogic")));
    }
    void open(const char* id)
    {
        QMetaObject::invokeMethod(events(), "open", Q_ARG(QString, QString::fromLatin1(id)));
        main->settle();
        ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
    }
    void tab(const char* key)
    {
        main->click(main->visibleItem((std::string("eventSheetTab.") + key).c_str()));
        main->settle();
    }
};

TEST_F(DeskEventPostersViewTest, PostersDrawTheWorkoutOrTheCourseAndTheirHostsBadge)
{
    showEvents();
    fillSamples();
    ASSERT_NE(logic->shell()->courses(), nullptr);
    // The page read the courses although the course step never opened.
    ASSERT_TRUE(logic->shell()->courses()->route("ostrel-crit-drovna").has_value());
    ASSERT_NE(card("kk-thu"), nullptr);
    // A workout together draws its steps; a group ride the course's grade bands.
    EXPECT_TRUE(shows(inCard("kk-thu", "eventChartWorkout")));
    EXPECT_FALSE(shows(inCard("kk-thu", "eventChartBands")));
    EXPECT_TRUE(shows(inCard("fri", "eventChartBands")));
    EXPECT_FALSE(shows(inCard("fri", "eventChartWorkout")));
    // The course line: its name, length and climbing.
    ASSERT_TRUE(shows(inCard("fri", "eventCourse")));
    EXPECT_FALSE(inCard("fri", "eventCourseName")->property("text").toString().isEmpty());
    EXPECT_TRUE(inCard("fri", "eventCourseLength")->property("text").toString().endsWith(" km"));
    EXPECT_TRUE(inCard("fri", "eventCourseClimb")->property("text").toString().endsWith(" m"));
    // The host: a club's badge, the service's own, a rider's avatar.
    EXPECT_TRUE(shows(inCard("kk-thu", "hostBadgeClub")));
    EXPECT_EQ(inCard("kk-thu", "eventHost")->property("text").toString(), "KK Drovna");
    EXPECT_TRUE(shows(inCard("fri", "hostBadgeService")));
    EXPECT_TRUE(shows(inCard("tina-wed", "hostBadgeRider")));
    // Who may join, and whether it is special.
    EXPECT_EQ(inCard("tina-wed", "eventAudience")->property("title").toString(), "Friends");
    EXPECT_FALSE(shows(inCard("fri", "eventAudience")));
    EXPECT_TRUE(shows(inCard("euro", "eventSpecial")));
    grabBoth("event-posters");
    // The workouts together, with their steps along the picture.
    main->click(main->visibleItem("eventsFilter.workoutTogether"));
    main->settle();
    EXPECT_NE(card("tue-wo"), nullptr);
    grabBoth("event-posters-workouts");
}

// A poster's course picture and the sheet's picture band are cut to their card's and the
// sheet's upper corners, where what lies behind shows, in both looks.
TEST_F(DeskEventPostersViewTest, PicturesKeepTheirCardsAndTheSheetsRoundedCorners)
{
    showEvents();
    fillSamples();
    // The page reads the courses on first asking.
    ASSERT_TRUE(logic->shell()->courses()->route("ostrel-crit-drovna").has_value());
    main->settle();
    ASSERT_NE(card("fri"), nullptr);
    QQuickItem* poster = nullptr;
    for (auto* item : main->items("eventPoster"))
        if (!poster && shows(item))
            poster = item;
    ASSERT_NE(poster, nullptr) << "a poster draws its course";
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "dark" : "light");
        main->host.dark(on);
        expectCornersCut(main->host.window->grabWindow(), poster, 16);
    }
    open("fri");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "sheet dark" : "sheet light");
        main->host.dark(on);
        expectCornersCut(main->host.window->grabWindow(), main->visibleItem("eventSheetPicture"), 16);
    }
    grabBoth("event-sheet-corners");
}

TEST_F(DeskEventPostersViewTest, AShelfScrolledToItsEndKeepsRoomAfterItsLastCard)
{
    showEvents();
    fillSamples();
    int scrolled = 0;
    for (const char* key : {"Your rides", "For you", "Upcoming", "Featured"}) {
        auto* shelf = qobject_cast<QQuickItem*>(main->item((std::string("eventsCards.") + key).c_str()));
        if (!shelf || shelf->property("contentWidth").toDouble() <= shelf->width())
            continue;
        ++scrolled;
        // As far as the rider can scroll it: the cards and the list's margins.
        shelf->setProperty("contentX", shelf->property("originX").toDouble() + shelf->property("contentWidth").toDouble() +
                                           shelf->property("rightMargin").toDouble() - shelf->width());
        main->settle();
        double lastRight = 0;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (item->objectName().startsWith(QLatin1String("eventCard.")) && item->isVisible())
                lastRight = std::max(lastRight, item->mapToItem(shelf, QPointF(item->width(), 0)).x());
            for (QQuickItem* child : item->childItems())
                look(child);
        };
        look(shelf);
        // The list runs 36 past the page's edge: the last card ends where the shelf's title row does.
        EXPECT_DOUBLE_EQ(lastRight, shelf->width() - 36) << key;
    }
    EXPECT_GT(scrolled, 0) << "a shelf longer than the page";
}

TEST_F(DeskEventPostersViewTest, TheSheetShowsTheWorkoutThePeopleAndTheCourse)
{
    showEvents();
    fillSamples();
    open("kk-thu");
    ASSERT_NE(main->visibleItem("eventSheetWorkout"), nullptr);
    EXPECT_EQ(main->text("eventWorkoutName"), "Sweet Spot 2\u00D720");
    EXPECT_TRUE(main->text("eventWorkoutLine").endsWith(" · ERG at your FTP, everyone on the same step"))
        << main->text("eventWorkoutLine").toStdString();
    QStringList rules;
    for (auto* chip : main->items("eventSheetRule"))
        rules << chip->property("text").toString();
    EXPECT_EQ(rules, (QStringList {"Kept together", "ERG at your FTP", "Club members · 10 spots"}));
    EXPECT_NE(main->visibleItem("hostBadgeClub"), nullptr);
    grabBoth("event-sheet-workout");

    // A ride without a workout has no workout card; its riders show their flags and power.
    open("mon");
    EXPECT_EQ(main->visibleItem("eventSheetWorkout"), nullptr);
    // A group ride kept together: the gears, its pace line as written, and who may join.
    rules.clear();
    for (auto* chip : main->items("eventSheetRule"))
        if (chip->isVisible())
            rules << chip->property("text").toString();
    EXPECT_EQ(rules, (QStringList {"Kept together", "Gears", "1.5\u20132.0 W/kg", "Anyone"}));
    ASSERT_NE(main->visibleItem("eventSheetAbout"), nullptr);
    // The about text's inline marks are styled; its list dashes stay as written.
    const QString about = main->visibleItem("eventSheetAbout")->property("marked").toString();
    EXPECT_TRUE(about.contains("<b>recovery</b>")) << about.toStdString();
    EXPECT_TRUE(about.contains("\n- Stay under <i>2.0 W/kg</i>, even on the rise")) << about.toStdString();
    grabBoth("event-sheet-about");
    tab("people");
    const auto names = main->items("eventSheetPersonName");
    ASSERT_EQ(names.size(), 10);
    EXPECT_EQ(names.front()->property("text").toString(), "You");
    const auto flags = main->items("eventSheetPersonFlag");
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_EQ(flags.front()->property("text").toString(), "\U0001F1F8\U0001F1EE");
    QStringList powers;
    for (auto* power : main->items("eventSheetPersonPower"))
        powers << power->property("text").toString();
    EXPECT_EQ(powers.value(4), "\u2013") << "the fourth roster rider shares no power";
    EXPECT_EQ(main->text("eventSheetMore"), "+ 2 more");
    grabBoth("event-sheet-people-flags");

    // The course: its numbers, the profile with its climbs.
    tab("course");
    ASSERT_NE(main->visibleItem("eventSheetNumbers"), nullptr);
    EXPECT_EQ(main->text("eventSheetDistanceLabel"), "Distance");
    EXPECT_TRUE(main->text("eventSheetDistance").endsWith(" km"));
    EXPECT_TRUE(main->text("eventSheetClimb").endsWith(" m"));
    EXPECT_FALSE(main->text("eventSheetCourseLine").isEmpty());
    ASSERT_NE(main->visibleItem("eventSheetProfile"), nullptr);
    const bool climbs = main->visibleItem("eventSheetClimbs") != nullptr;
    EXPECT_EQ(main->visibleItem("eventSheetProfile")->height(), climbs ? 80 : 110);
    grabBoth("event-sheet-course");

    // A ride counted in laps names one lap.
    open("crit");
    tab("course");
    EXPECT_EQ(main->text("eventSheetDistanceLabel"), "Lap");
    grabBoth("event-sheet-laps");
    // A hilly course lists its first climbs under a lower profile.
    open("tue-wo");
    tab("course");
    ASSERT_NE(main->visibleItem("eventSheetProfile"), nullptr);
    grabBoth("event-sheet-course-climbs");
}

TEST_F(DeskEventPostersViewTest, AHostCopiesTheInvitationAndCancelsAfterSayingWhoIsTold)
{
    auto& stored = local.get<localbackend::LocalEvents>();
    // The backend keeps the test's time.
    stored.setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc()); });
    stored.add({{"id", "hosted"},
                {"title", "Harbour Loop"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(3 * 3600))},
                {"minutes", 45},
                {"routeId", DeskCourses::defaultRouteID},
                {"hostId", "ana"},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "ana"}, {"name", "Ana Berg"}}}}},
                {"visibility", "public"}});
    stored.signUp("hosted", "ana");
    stored.signUp("hosted", "u2");
    stored.signUp("hosted", "u3");
    showEvents();
    testing_support::await(logic->social()->refresh());
    main->settle();
    open("hosted");
    ASSERT_NE(main->visibleItem("eventSheetManageRow"), nullptr);
    ASSERT_NE(main->visibleItem("eventSheetShareRow"), nullptr);
    // The share row's tooltip tells who can open the link; the buttons keep their names.
    for (const char* button : {"eventSheetCopy", "eventSheetShare"})
        EXPECT_EQ(main->visibleItem(button)->property("toolTipText").toString(), "Anyone on tarvik can open this link.") << button;
    EXPECT_EQ(main->visibleItem("eventSheetCopy")->property("label").toString(), "Copy link");

    // "Copy link" copies the whole invitation, not the bare link, and says so (for two seconds;
    // the page's clock is not moved here, since the home's own launch steps run on it).
    const DeskEvent event = *logic->social()->event("hosted");
    const auto copyLabel = [this] {
        auto* copy = main->visibleItem("eventSheetCopy");
        return copy ? copy->property("label").toString() : QStringLiteral("(none)");
    };
    EXPECT_EQ(copyLabel(), "Copy link");
    main->click(main->visibleItem("eventSheetCopy"));
    main->settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), DeskEventLink::shareText(event, accounts.scheduler->now()));
    EXPECT_EQ(copyLabel(), "Copied");
    // "Share" hands the same text to the desktop as a new mail.
    QUrl shared;
    events()->setShareOpener([&shared](const QUrl& url) { shared = url; });
    main->click(main->visibleItem("eventSheetShare"));
    main->settle();
    EXPECT_EQ(shared.scheme(), "mailto");
    EXPECT_TRUE(QUrl::fromPercentEncoding(shared.query().toUtf8()).contains(QString::fromStdString(DeskEventLink::shareText(event, accounts.scheduler->now()))));

    // The question names the ride and who will be told; "Keep it" keeps it.
    main->click(main->visibleItem("eventSheetCancel"));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheetCancelConfirm"), nullptr);
    EXPECT_TRUE(main->text("eventSheetCancelTitle").startsWith("Cancel Harbour Loop on ")) << main->text("eventSheetCancelTitle").toStdString();
    EXPECT_TRUE(main->text("eventSheetCancelTitle").endsWith("?"));
    EXPECT_EQ(main->text("eventSheetCancelMessage"), "2 other riders signed up will see it's cancelled.");
    grabBoth("event-sheet-cancel");
    // The question holds the keys, the controller and the clicks: the sheet's own buttons behind
    // it are out of reach, and Tab goes round "Keep it" and "Cancel ride" only.
    for (const char* behind : {"eventSheetClose", "eventSheetShare", "eventSheetCopy", "eventSheetCancel"})
        EXPECT_FALSE(main->visibleItem(behind)->isEnabled()) << behind;
    QQuickItem* card = main->visibleItem("eventSheetCancelCard");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(main->visibleItem("eventSheetCancelShadow"), nullptr);
    const auto inCard = [card](QQuickItem* item) { return item && card->isAncestorOf(item); };
    for (int i = 0; i < 4; ++i) {
        main->key(Qt::Key_Tab);
        QQuickItem* held = main->window()->activeFocusItem();
        EXPECT_TRUE(inCard(held)) << "Tab " << i + 1 << " reached " << (held ? held->objectName().toStdString() : "nothing");
    }
    main->click(main->visibleItem("eventSheetKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheetCancelConfirm"), nullptr);
    EXPECT_TRUE(logic->social()->event("hosted").has_value());
    EXPECT_NE(stored.find("hosted"), nullptr);

    // "Cancel ride" cancels it and closes the sheet; the backend drops it.
    main->click(main->visibleItem("eventSheetCancel"));
    main->settle();
    main->click(main->visibleItem("eventSheetCancelConfirmed"));
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheet"), nullptr);
    EXPECT_FALSE(logic->social()->event("hosted").has_value()) << logic->social()->noticeText().toStdString();
    EXPECT_EQ(main->visibleItem("eventCard.hosted"), nullptr);
}

TEST_F(DeskEventPostersViewTest, ARiderWhoDoesNotHostSeesNoManageRow)
{
    showEvents();
    fillSamples();
    open("fri");
    EXPECT_EQ(main->visibleItem("eventSheetManageRow"), nullptr);
    EXPECT_NE(main->visibleItem("eventSheetShareRow"), nullptr);
    // A club ride its owner may manage; the rider's own sign-up is not one of the others told,
    // and a series goes on.
    open("kk-tue");
    ASSERT_NE(main->visibleItem("eventSheetManageRow"), nullptr);
    main->click(main->visibleItem("eventSheetCancel"));
    main->settle();
    ASSERT_NE(main->visibleItem("eventSheetCancelConfirm"), nullptr);
    EXPECT_EQ(main->text("eventSheetCancelMessage"),
              "13 other riders signed up will see it's cancelled. Only this one: the next rides in the series stay.");
    // Escape closes the question first, then the sheet.
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("eventSheetCancelConfirm"), nullptr);
    ASSERT_NE(main->visibleItem("eventSheet"), nullptr);
}

// Where no mail program opens the share (no handler for "mailto:" here), the window shows the
// mail's address, subject and text with "Copy", so the rider can still pass the ride on.
TEST_F(DeskEventPostersViewTest, AShareHandsTheDesktopAMailOfTheInvitation)
{
    auto& stored = local.get<localbackend::LocalEvents>();
    stored.setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc()); });
    stored.add({{"id", "shared"},
                {"title", "Harbour Loop"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(3 * 3600))},
                {"minutes", 45},
                {"routeId", DeskCourses::defaultRouteID},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u2"}, {"name", "Bo Lind"}}}}},
                {"visibility", "public"}});
    std::vector<QUrl> asked;
    DesktopLinkOpener::shared().setOpener([&asked](const QUrl& url) {
        asked.push_back(url);
        return false;
    });
    showEvents();
    testing_support::await(logic->social()->refresh());
    main->settle();
    open("shared");
    EXPECT_EQ(main->visibleItem("unopenedLink"), nullptr);
    main->click(main->visibleItem("eventSheetShare"));
    main->settle();

    ASSERT_EQ(asked.size(), 1u);
    const QUrl mail = asked.front();
    EXPECT_EQ(mail.scheme(), "mailto");
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "Harbour Loop");
    const DeskEvent event = *logic->social()->event("shared");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).toStdString(),
              DeskEventLink::shareText(event, accounts.scheduler->now()));
    // The main window shows the address to copy (the shell's EventShareJourney).
    DesktopLinkOpener::shared().resetOpener();
}

// A ride hosted by a club shows the club's logo from the backend on its poster, loaded through
// the app's own loader; before the logo arrives, and without one, the club's initials.
TEST_F(DeskEventPostersViewTest, AHostClubsLogoFromTheBackendShowsOnItsPoster)
{
    QImage mark(512, 512, QImage::Format_RGB32);
    mark.fill(QColor(0xF5, 0xB7, 0x00));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    mark.save(&buffer, "PNG");
    auto& clubs = local.get<localbackend::LocalClubs>();
    clubs.add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}});
    (*clubs.find("harbour"))["logoPng"] = png.toBase64().toStdString();
    const std::string logo = local.url(QStringLiteral("v1/clubs/harbour/logo.png")).toString().toStdString();
    (*clubs.find("harbour"))["logoUrl"] = logo;

    auto& stored = local.get<localbackend::LocalEvents>();
    stored.setClock([this] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc()); });
    stored.add({{"id", "clubride"},
                {"title", "Harbour Loop"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(accounts.scheduler->now().addingSeconds(3 * 3600))},
                {"minutes", 45},
                {"routeId", DeskCourses::defaultRouteID},
                {"host", Json {{"kind", "club"}, {"club", Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"logoUrl", logo}}}}},
                {"visibility", "public"}});
    DeskClubLogoLoader::use(std::make_shared<DeskClubLogoLoader>(std::make_shared<testing_support::DirectBackendLoader>(local), local.baseURL()));
    showEvents();
    testing_support::await(logic->social()->refresh());
    main->settle();
    auto* badge = inCard("clubride", "hostBadgeClub");
    ASSERT_TRUE(shows(badge));
    EXPECT_TRUE(testing_support::runUntil([&] {
        main->settle();
        return shows(badge->findChild<QQuickItem*>(QStringLiteral("clubBadgeLogo")));
    }));
    EXPECT_FALSE(shows(badge->findChild<QQuickItem*>(QStringLiteral("clubBadgeInitials"))));
    EXPECT_FALSE(local.requestsTo("GET", QStringLiteral("v1/clubs/{club}/logo.png")).empty());
    grabBoth("event-poster-club-logo");
    DeskClubLogoLoader::use(nullptr);
}

// The host's words are text to read and select, not a field: Tab goes round the sheet's controls
// stopping in them only on their link, which Return opens as a click would, and goes on past it.
TEST_F(DeskEventPostersViewTest, TheHostsWordsAreAStopOfTheKeyboardOnlyOnTheirLink)
{
    std::vector<QUrl> asked;
    DesktopLinkOpener::shared().setOpener([&asked](const QUrl& url) {
        asked.push_back(url);
        return true;
    });
    showEvents();
    fillSamples();
    open("mon");
    QQuickWindow* window = main->host.window.get();
    QQuickItem* about = main->visibleItem("eventSheetAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->property("readOnly").toBool());
    QQuickItem* link = about->property("linkFocus").value<QQuickItem*>();
    ASSERT_NE(link, nullptr);
    const QList<QQuickItem*> chain = PressReach::tabChain(window);
    ASSERT_GT(chain.size(), 2);
    chain.front()->forceActiveFocus(Qt::TabFocusReason);
    bool reached = false;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_NE(window->activeFocusItem(), about) << "Tab stopped in the host's words outside a link";
        if (window->activeFocusItem() == link) {
            reached = true;
            // The one link, and on past it.
            QTest::keyClick(window, Qt::Key_Tab);
            EXPECT_NE(window->activeFocusItem(), link);
            EXPECT_NE(window->activeFocusItem(), about);
            break;
        }
    }
    EXPECT_TRUE(reached) << "Tab never reached the host's link";

    link->forceActiveFocus(Qt::TabFocusReason);
    main->settle();
    const QString site = DeskEventLink::siteHost();
    EXPECT_EQ(link->property("visible").toBool(), true);
    EXPECT_EQ(about->property("links").value<QObject*>()->property("markedWords").toString(), site);
    grabBoth("event-sheet-link-marked");
    QTest::keyClick(window, Qt::Key_Return);
    main->settle();
    DesktopLinkOpener::shared().resetOpener();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), QUrl("https://" + site));
    EXPECT_FALSE(about->property("text").toString().isEmpty());
}

// Without a mouse: the page with its shelves and hero, and the event sheet's tabs, host chip and
// going row, are all in the Tab order and answer the assistive press.
TEST_F(DeskEventPostersViewTest, EveryControlOfThePageAndTheSheetIsReachedAndPressed)
{
    showEvents();
    fillSamples();
    QQuickWindow* window = main->host.window.get();
    const std::vector<ReachState> states {
        {"shelves", [] {}},
        {"sheet of a club's workout ride", [&] { open("kk-thu"); }},
        {"its people, opened from the going row by the keys", [&] {
             QQuickItem* going = main->visibleItem("eventSheetGoingOpen");
             ASSERT_NE(going, nullptr);
             going->forceActiveFocus(Qt::TabFocusReason);
             main->key(Qt::Key_Return);
             EXPECT_NE(main->visibleItem("eventSheetPeople"), nullptr);
         }},
        {"a group ride's sheet", [&] { open("mon"); }},
    };
    ReachState::expectEachReached(window, states, [&] { main->settle(); });
}

} // namespace
} // namespace tarvik::testing
