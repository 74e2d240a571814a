// The clubs section as the rider sees it: the empty page with the load's failure, while signed
// out and for a rider in no club; the club list with the shown club marked, choosing another
// club and the tabs; the overview's lead card by the rider's role; the members tab with its join
// requests, an answer the backend refuses and the notice that says so; "Host a ride" handing the
// home a draft; the ride templates of a new club; a member's popover with its actions, notes and
// confirmations; the create and join sheets. The page alone in a window over the home's logic,
// offscreen, grabbed in both looks.

#include "ClubsPageTest.h"

#include <QQmlContext>
#include <QQmlExpression>
#include "DesktopClubsLogic.h"
#include "Design/KitText.h"

#include "events/DeskClubOverview.h"
#include "events/DeskHostDraft.h"
#include "events/store/DeskSocial.h"

#include <QClipboard>
#include <QTextDocumentFragment>
#include <QGuiApplication>

#include <QQuickItem>
#include <QTest>

#include <tuple>

namespace tarvik::testing {
namespace {

using DesktopClubsViewTest = ClubsPageTest;

TEST_F(DesktopClubsViewTest, WithoutClubsTheEmptyPageSaysWhyAndOffersToJoinOrCreate)
{
    // The test rider's backend is not configured, so the first load fails.
    showClubs();
    ASSERT_NE(main->visibleItem("clubsEmpty"), nullptr);
    EXPECT_EQ(main->text("emptyTitle"), "You're not in a club yet");
    EXPECT_FALSE(logic->social()->loadErrorText().isEmpty());
    EXPECT_EQ(main->text("emptyMessage"), logic->social()->loadErrorText());
    EXPECT_EQ(main->visibleItem("comingSoonPage"), nullptr);
    EXPECT_EQ(main->visibleItem("clubDetail"), nullptr);
    grabBoth("clubs-failed");

    // Loaded with no clubs: the page's own message, both ways in, and the list's entries too.
    load({});
    EXPECT_EQ(main->text("emptyMessage"), "Join one with the code a member gives you, or start your own.");
    ASSERT_NE(main->visibleItem("clubsJoinCode"), nullptr);
    ASSERT_NE(main->visibleItem("clubsCreate"), nullptr);
    EXPECT_NE(main->visibleItem("clubsJoinEntry"), nullptr);
    EXPECT_NE(main->visibleItem("clubsCreateEntry"), nullptr);
    auto* page = main->visibleItem("clubsPage");
    main->click(main->visibleItem("clubsJoinCode"));
    main->settle();
    EXPECT_EQ(page->property("clubs").value<QObject*>()->property("sheet").toString(), "join");
    grabBoth("clubs-none");

    // Signed out: the sign-in line, and no ways in from the list.
    logic->social()->setService(nullptr, nullptr, nullptr);
    main->settle();
    EXPECT_NE(main->visibleItem("emptySignIn"), nullptr);
    EXPECT_EQ(main->visibleItem("clubsJoinEntry"), nullptr);
    EXPECT_EQ(main->visibleItem("clubsCreateEntry"), nullptr);
}

TEST_F(DesktopClubsViewTest, TheListShowsTheFirstClubUntilAnotherIsChosenWhichStartsOnItsOverview)
{
    showClubs();
    load(clubs());
    EXPECT_EQ(main->visibleItem("clubsEmpty"), nullptr);
    EXPECT_TRUE(on("clubRow.harbour"));
    EXPECT_FALSE(on("clubRow.drovna"));
    EXPECT_EQ(main->text("clubName"), "Harbour Riders");
    EXPECT_EQ(main->text("clubLine"), "Tallinn · 4 members");
    // The owner hosts; the members chip counts the one asking to join.
    EXPECT_NE(main->visibleItem("clubHost"), nullptr);
    EXPECT_NE(main->visibleItem("clubInvite"), nullptr);
    EXPECT_EQ(main->item("clubTab.members")->property("count").toInt(), 1);
    EXPECT_TRUE(main->item("clubTab.overview")->property("on").toBool());
    // The next ride leads, the one after is listed, the last one ridden is under recent rides.
    ASSERT_NE(main->visibleItem("clubLead.next"), nullptr);
    EXPECT_EQ(main->text("clubNextTitle"), "Harbour Evening Spin");
    EXPECT_NE(main->visibleItem("clubEvent.later"), nullptr);
    EXPECT_EQ(main->visibleItem("clubEvent.next"), nullptr);
    EXPECT_NE(main->visibleItem("clubRide.last"), nullptr);
    EXPECT_NE(main->visibleItem("clubRiding.mats"), nullptr);
    EXPECT_EQ(main->text("clubAboutText"), "Evening rides on the harbour.");
    // The month card marks only what the store has of the month, and it has none of this
    // one yet (the live test sees the marks arrive); it pages back and forth.
    ASSERT_NE(main->visibleItem("clubCalendar"), nullptr);
    const QString thisMonth = main->text("clubCalendarTitle");
    int upcomingMarks = 0;
    for (auto* item : main->items("clubDayUpcoming"))
        upcomingMarks += item->isVisible() ? 1 : 0;
    EXPECT_EQ(upcomingMarks, 0);
    main->click(main->visibleItem("clubCalendarPrevious"));
    main->settle();
    EXPECT_NE(main->text("clubCalendarTitle"), thisMonth);
    main->click(main->visibleItem("clubCalendarNext"));
    main->settle();
    EXPECT_EQ(main->text("clubCalendarTitle"), thisMonth);
    grabBoth("clubs-overview");

    // "Invite" shows the club's code to copy.
    main->click(main->visibleItem("clubInvite"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubInviteCode"), nullptr);
    EXPECT_EQ(main->visibleItem("clubInviteCode")->property("text").toString(), "HRBR-2345");
    main->click(main->visibleItem("clubInviteCopy"));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubInviteCopy")->property("title").toString(), "Copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "HRBR-2345");
    grabBoth("clubs-invite");
    QTest::keyClick(main->window(), Qt::Key_Escape);
    main->settle();

    // The events tab lists every coming ride, then the past ones.
    main->click(main->visibleItem("clubTab.events"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubEventsPage"), nullptr);
    EXPECT_NE(main->visibleItem("clubEvent.next"), nullptr);
    EXPECT_NE(main->visibleItem("clubEvent.later"), nullptr);
    EXPECT_NE(main->visibleItem("clubEventsPast"), nullptr);
    grabBoth("clubs-events");

    // Another club: back on its overview, with what a member sees.
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    EXPECT_EQ(logic->social()->selectedClubID(), std::optional<std::string>("drovna"));
    EXPECT_TRUE(on("clubRow.drovna"));
    EXPECT_FALSE(on("clubRow.harbour"));
    EXPECT_TRUE(main->item("clubTab.overview")->property("on").toBool());
    EXPECT_EQ(main->text("clubName"), "Drovna Crit Club");
    EXPECT_EQ(main->visibleItem("clubHost"), nullptr);
    EXPECT_EQ(main->visibleItem("clubSettings"), nullptr);
    EXPECT_NE(main->visibleItem("clubInvite"), nullptr);
    EXPECT_EQ(main->item("clubTab.members")->property("count").toInt(), 0);
    ASSERT_NE(main->visibleItem("clubLead.nothingPlanned"), nullptr);
    EXPECT_EQ(main->text("clubNothingLine"), "When Kai or Rue host one, it shows up here.");
    // Only Harbour has a member riding: Drovna's loaded members outweigh the count its list sent.
    int online = 0;
    for (auto* item : main->items("clubRowOnline"))
        online += item->isVisible() ? 1 : 0;
    EXPECT_EQ(online, 1);
    grabBoth("clubs-member");

    // The club the rider helps run that has ridden nothing: the first steps.
    main->click(main->visibleItem("clubRow.tempo"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLead.gettingStarted"), nullptr);
    // The checklist: a line of the panel's divider colour over each step, the done step's check
    // dark on its green disc, the subtitles secondary.
    const auto quoted = [](QQuickItem* item, const char* expression) {
        return QQmlExpression(qmlContext(item), item, QString::fromLatin1(expression)).evaluate().value<QColor>().rgba();
    };
    const QList<QQuickItem*> lines = main->items("clubStepLine");
    ASSERT_EQ(lines.size(), 3);
    for (QQuickItem* line : lines) {
        EXPECT_EQ(line->height(), 1);
        EXPECT_EQ(line->property("color").value<QColor>().rgba(), quoted(line, "Desk.line"));
    }
    QQuickItem* check = main->visibleItem("clubStepCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("size").toReal(), 14);
    EXPECT_EQ(check->property("color").value<QColor>().rgba(), QColor::fromRgbF(0, 0, 0, 0.8).rgba());
    QQuickItem* subtitle = main->visibleItem("clubStepSubtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("textStyle").toString(), "secondary");
    EXPECT_EQ(subtitle->property("color").value<QColor>().rgba(), quoted(subtitle, "Desk.ink2"));
    ASSERT_NE(main->visibleItem("clubFirstHost"), nullptr);
    main->click(main->visibleItem("clubFirstHost"));
    main->settle();
    ASSERT_TRUE(logic->hostDraft().has_value());
    EXPECT_EQ(logic->hostDraft()->clubID, std::optional<std::string>("tempo"));
    EXPECT_EQ(logic->hostDraft()->minutes, 60);
    EXPECT_EQ(logic->hostDraft()->kind, DeskEvent::Kind::groupRide);
    EXPECT_TRUE(logic->hostDraft()->everyone);
    EXPECT_TRUE(logic->hostDraft()->keepTogether);
    EXPECT_FALSE(logic->hostDraft()->repeats.has_value());
    EXPECT_FALSE(logic->hostDraft()->routeID.has_value());
    EXPECT_GT(logic->hostDraft()->start.secondsSince(accounts.scheduler->now()), 7200.0);
    grabBoth("clubs-first-steps");
}

// In the narrowest window the meanwhile cards are short of room: the kind gives way, and the day
// and time of the ride are read whole.
TEST_F(DesktopClubsViewTest, AMeanwhileCardShowsItsTimeWholeInANarrowWindow)
{
    showClubs({1180, 820});
    logic->social()->fill({ride("f1", "Sunrise Spin with the Harbour crew", 5 * 3600), ride("f2", "Hill Repeats", 26 * 3600)}, clubs());
    main->settle();
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubMeanwhile.f1"), nullptr);
    int shown = 0;
    for (auto* when : main->items("clubMeanwhileWhen")) {
        if (!when->isVisible())
            continue;
        ++shown;
        const QString text = when->property("text").toString();
        EXPECT_GE(when->width() + 0.5, when->implicitWidth()) << "cut: " << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0x2026)));
        EXPECT_EQ(when->property("truncated").toBool(), false) << text.toStdString();
        QQuickItem* line = when->parentItem();
        EXPECT_LE(when->mapToItem(line, QPointF(when->width(), 0)).x(), line->width() + 0.5) << "within its card";
    }
    EXPECT_EQ(shown, 2);
    // The kind shows a word of itself or stands back with its dot, never as a dot alone.
    for (auto* kind : main->items("clubMeanwhileKind")) {
        QQuickItem* when = kind->parentItem()->findChild<QQuickItem*>(QStringLiteral("clubMeanwhileWhen"));
        ASSERT_NE(when, nullptr);
        if (kind->isVisible())
            EXPECT_GE(kind->width(), 30.0);
        else
            EXPECT_FALSE(when->property("text").toString().startsWith(QStringLiteral(" · ")));
    }
    grabBoth("clubs-meanwhile-narrow");
}

TEST_F(DesktopClubsViewTest, AClubWithNothingPlannedOffersTheFeaturedRidesMeanwhile)
{
    showClubs();
    // Three rides the service features; a club ride of another club is not one of them.
    std::vector<DeskEvent> featured {ride("f1", "Sunrise Spin", 5 * 3600), ride("f2", "Hill Repeats", 26 * 3600),
                                     ride("f3", "Night Crit", 30 * 3600), ride("c1", "Club Social", 8 * 3600)};
    featured[1].kind = DeskEvent::Kind::workoutTogether;
    featured[3].host = DeskEvent::Host::club("elsewhere");
    // Harbour's own club rides, ridden and planned, but one the rider owns that rode only once.
    auto list = clubs();
    const Date now = accounts.scheduler->now();
    DeskClub quiet {"quiet", "Quiet Wheels", std::nullopt, 0x3BA776, "Tartu", std::nullopt, 3, DeskClubRole::owner, "QUIT-1234", {}, std::nullopt};
    list.push_back(DeskClubOverview::of(
        quiet, {member("me", "Ana Berg", DeskClubRole::owner), member("ott", "Ott Rebane", DeskClubRole::member)},
        {ride("once", "Saturday Loop", -2 * 86400)}, now));
    logic->social()->fill(featured, std::move(list));
    main->settle();

    // A club with a ride ahead leads with it and its course, and offers nothing else.
    ASSERT_NE(main->visibleItem("clubLead.next"), nullptr);
    EXPECT_NE(main->visibleItem("clubNextProfile"), nullptr) << "the next ride's course along the card's foot";
    EXPECT_EQ(main->visibleItem("clubMeanwhile"), nullptr);

    // A member's club with nothing planned: the first two featured rides, with the way to sign up.
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLead.nothingPlanned"), nullptr);
    ASSERT_NE(main->visibleItem("clubMeanwhile"), nullptr);
    EXPECT_NE(main->visibleItem("clubMeanwhile.f1"), nullptr);
    EXPECT_NE(main->visibleItem("clubMeanwhile.f2"), nullptr);
    EXPECT_EQ(main->visibleItem("clubMeanwhile.f3"), nullptr) << "two at most";
    EXPECT_EQ(main->visibleItem("clubMeanwhile.c1"), nullptr) << "another club's ride is not featured";
    QStringList titles;
    for (auto* title : main->items("clubMeanwhileTitle"))
        if (title->isVisible())
            titles << title->property("text").toString();
    EXPECT_EQ(titles, (QStringList {"Sunrise Spin", "Hill Repeats"}));
    QStringList lines;
    for (auto* line : main->items("clubMeanwhileLine"))
        if (line->isVisible())
            lines << QTextDocumentFragment::fromHtml(line->property("text").toString()).toPlainText();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Group ride · ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Workout together · ")) << lines[1].toStdString();
    EXPECT_GT(lines[0].size(), QStringLiteral("Group ride · ").size()) << "the day and time follow";
    QQuickItem* signUp = main->visibleItem("signUp.f1");
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->property("title").toString(), "Sign up");
    EXPECT_EQ(signUp->property("kind").toString(), "glass") << "not the prominent button";
    EXPECT_LT(signUp->height(), 40.0) << "the small button";
    grabBoth("clubs-meanwhile");

    // The owner of a club that has ridden: the lapsed card, its recent ride, and the same rides meanwhile.
    main->click(main->visibleItem("clubRow.quiet"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLead.lapsed"), nullptr);
    EXPECT_EQ(main->text("clubLapsedLine"), "The last club ride was 2 days ago.");
    EXPECT_EQ(main->visibleItem("clubRepeat")->property("title").toString(), "Repeat Saturday Loop");
    const Date repeat = now.addingSeconds(-2 * 86400 + 7 * 86400);
    const QDate repeatDay = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(repeat.unixSeconds())).date();
    EXPECT_TRUE(main->text("clubRepeatDate").contains(QString::number(repeatDay.day()))) << main->text("clubRepeatDate").toStdString();
    EXPECT_NE(main->visibleItem("clubRide.once"), nullptr);
    EXPECT_NE(main->visibleItem("clubMeanwhile.f1"), nullptr);
    EXPECT_NE(main->visibleItem("clubMeanwhile.f2"), nullptr);
    grabBoth("clubs-lapsed-meanwhile");

    // The club the rider helps run that has ridden nothing: the first steps, and no rides meanwhile.
    main->click(main->visibleItem("clubRow.tempo"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLead.gettingStarted"), nullptr);
    EXPECT_EQ(main->visibleItem("clubMeanwhile"), nullptr);
}

TEST_F(DesktopClubsViewTest, AJoinRequestIsAnsweredFromTheMembersTabAndARefusalComesBackUnderANotice)
{
    showClubs();
    load(clubs());
    main->click(main->visibleItem("clubTab.members"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubMembersPage"), nullptr);
    EXPECT_NE(main->visibleItem("memberCard.lena"), nullptr);
    EXPECT_NE(main->visibleItem("clubSubTabs"), nullptr);
    grabBoth("clubs-members");

    main->click(main->visibleItem("clubSubTab.requests"));
    main->settle();
    ASSERT_NE(main->visibleItem("requestRow.ada"), nullptr);
    grabBoth("clubs-requests");

    // Accepted at once; the test rider's backend refuses, so Ada asks again under a notice.
    main->click(main->visibleItem("requestAccept"));
    main->settle();
    ASSERT_NE(main->visibleItem("requestRow.ada"), nullptr);
    ASSERT_NE(main->visibleItem("socialNotice"), nullptr);
    EXPECT_FALSE(main->text("socialNoticeText").isEmpty());
    grabBoth("clubs-notice");
    main->click(main->visibleItem("socialNoticeDismiss"));
    main->settle();
    EXPECT_EQ(main->visibleItem("socialNotice"), nullptr);

    // A plain member sees the members only: no sub-tabs.
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    main->click(main->visibleItem("clubTab.members"));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubSubTabs"), nullptr);
    EXPECT_NE(main->visibleItem("memberCard.kai"), nullptr);
}

TEST_F(DesktopClubsViewTest, ANewClubStartsFromATemplateThatRepeatsWeekly)
{
    showClubs();
    load(clubs());
    main->click(main->visibleItem("clubRow.tempo"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubTemplates"), nullptr);
    const auto titles = main->items("clubTemplateTitle");
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0]->property("text").toString(), "Weekly group ride");
    EXPECT_EQ(titles[1]->property("text").toString(), "Long weekend spin");
    EXPECT_EQ(titles[2]->property("text").toString(), "Workout together");
    EXPECT_TRUE(main->items("clubTemplateLine")[0]->property("text").toString().contains(" · 60 min · "));
    grabBoth("clubs-templates");

    main->click(main->visibleItem("clubTemplate.0"));
    main->settle();
    ASSERT_TRUE(logic->hostDraft().has_value());
    const DeskHostDraft& draft = *logic->hostDraft();
    EXPECT_EQ(draft.clubID, std::optional<std::string>("tempo"));
    EXPECT_EQ(draft.title, "Weekly group ride");
    EXPECT_EQ(draft.minutes, 60);
    EXPECT_EQ(draft.routeID, std::optional<std::string>("ostrel-crit-drovna"));
    ASSERT_TRUE(draft.repeats.has_value());
    EXPECT_EQ(*draft.repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));
    EXPECT_TRUE(draft.everyone);
    EXPECT_FALSE(draft.editing.has_value());
    EXPECT_GT(draft.start.secondsSince(accounts.scheduler->now()), 0.0);
    EXPECT_LE(draft.start.secondsSince(accounts.scheduler->now()), 7 * 86400.0);
}

TEST_F(DesktopClubsViewTest, AMemberCardOpensTheActionsTheRidersRoleAllows)
{
    showClubs();
    load(clubs());
    main->click(main->visibleItem("clubTab.members"));
    main->settle();

    // The rider's own card and popover carry the rider's name, as every member's do.
    ASSERT_NE(main->visibleItem("memberCard.me"), nullptr);
    EXPECT_EQ(QmlViewHost::itemIn(main->visibleItem("memberCard.me"), "memberName")->property("text").toString(), "Ana Berg");
    main->click(main->visibleItem("memberCard.me"));
    ASSERT_NE(main->visibleItem("memberPopover"), nullptr);
    EXPECT_EQ(main->text("memberPopoverName"), "Ana Berg");
    main->key(Qt::Key_Escape);
    main->settle();
    ASSERT_EQ(main->visibleItem("memberPopover"), nullptr);

    // The owner on a plain member: make admin, hand over, remove.
    main->click(main->visibleItem("memberCard.ines"));
    ASSERT_NE(main->visibleItem("memberPopover"), nullptr);
    EXPECT_EQ(main->text("memberPopoverName"), "Ines Paas");
    EXPECT_EQ(main->text("memberPopoverRole"), "Member") << "the popover names every role";
    EXPECT_NE(main->visibleItem("memberAction.makeAdmin"), nullptr);
    EXPECT_NE(main->visibleItem("memberAction.transferOwnership"), nullptr);
    EXPECT_NE(main->visibleItem("memberAction.remove"), nullptr);
    EXPECT_EQ(main->visibleItem("memberAction.leave"), nullptr);
    EXPECT_EQ(main->visibleItem("memberNote"), nullptr);
    grabBoth("clubs-member-popover");

    // Removing asks first; "Cancel" goes back to the list with the popover still open.
    main->click(main->visibleItem("memberAction.remove"));
    ASSERT_NE(main->visibleItem("memberConfirm"), nullptr);
    EXPECT_EQ(main->text("memberConfirmTitle"), "Remove Ines Paas?");
    EXPECT_TRUE(main->text("memberConfirmBody").contains("Ines"));
    EXPECT_EQ(main->visibleItem("memberConfirmAction")->property("title").toString(), "Remove");
    EXPECT_EQ(main->visibleItem("memberConfirmAction")->property("kind").toString(), "danger");
    EXPECT_EQ(main->visibleItem("memberActions"), nullptr);
    grabBoth("clubs-member-confirm");
    main->click(main->visibleItem("memberConfirmCancel"));
    EXPECT_NE(main->visibleItem("memberActions"), nullptr);
    EXPECT_EQ(main->visibleItem("memberConfirm"), nullptr);

    // Handing over confirms with a primary button.
    main->click(main->visibleItem("memberAction.transferOwnership"));
    EXPECT_EQ(main->visibleItem("memberConfirmAction")->property("title").toString(), "Transfer");
    EXPECT_EQ(main->visibleItem("memberConfirmAction")->property("kind").toString(), "primary");
    main->click(main->visibleItem("memberConfirmCancel"));

    // "Make admin" runs at once and closes the popover; the test rider's backend refuses, so the
    // change comes back under a notice.
    main->click(main->visibleItem("memberAction.makeAdmin"));
    main->settle();
    EXPECT_EQ(main->visibleItem("memberPopover"), nullptr);
    ASSERT_NE(main->visibleItem("socialNotice"), nullptr);
    EXPECT_FALSE(main->text("socialNoticeText").isEmpty());
    main->click(main->visibleItem("socialNoticeDismiss"));

    // The owner's own card: no actions, only why not.
    main->click(main->visibleItem("memberCard.me"));
    ASSERT_NE(main->visibleItem("memberPopover"), nullptr);
    EXPECT_EQ(main->visibleItem("memberActions"), nullptr);
    EXPECT_EQ(main->text("memberNote"), "You own this club. To leave it, make someone else the owner first.");
    grabBoth("clubs-member-note");
    QTest::keyClick(main->window(), Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("memberPopover"), nullptr);

    // A plain member on someone else's card sees the member alone; on their own, "Leave club".
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    main->click(main->visibleItem("clubTab.members"));
    main->settle();
    main->click(main->visibleItem("memberCard.kai"));
    ASSERT_NE(main->visibleItem("memberPopover"), nullptr);
    EXPECT_EQ(main->visibleItem("memberActions"), nullptr);
    EXPECT_EQ(main->visibleItem("memberNote"), nullptr);
    QTest::keyClick(main->window(), Qt::Key_Escape);
    main->settle();
    main->click(main->visibleItem("memberCard.me"));
    ASSERT_NE(main->visibleItem("memberAction.leave"), nullptr);
    main->click(main->visibleItem("memberAction.leave"));
    EXPECT_EQ(main->visibleItem("memberConfirmAction")->property("title").toString(), "Leave");
    main->click(main->visibleItem("memberConfirmAction"));
    main->settle();
    EXPECT_EQ(main->visibleItem("memberPopover"), nullptr);
    // Refused by the test rider's backend: the club is back, with the notice.
    EXPECT_NE(main->visibleItem("clubRow.drovna"), nullptr);
    EXPECT_NE(main->visibleItem("socialNotice"), nullptr);
}

TEST(DesktopClubsTexts, LimitsCutWholeCharactersAndNamesCountCharacters)
{
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAA\xF0\x9F\x87\xAA"); // four UTF-16 units, one character
    EXPECT_EQ(DesktopClubsLogic::limited(QString(100, QLatin1Char('a')), 60).size(), 60);
    EXPECT_EQ(DesktopClubsLogic::limited(QString(58, QLatin1Char('a')) + flag, 60).size(), 58) << "the flag would cross the limit";
    EXPECT_EQ(DesktopClubsLogic::limited(QStringLiteral("short"), 60), QStringLiteral("short"));
    EXPECT_EQ(DesktopClubsLogic::nameLength(flag + flag), 2);
    EXPECT_EQ(DesktopClubsLogic::nameLength(QStringLiteral("  N ")), 1);
    EXPECT_EQ(DesktopClubsLogic::typing(QStringLiteral("abcd2345x")), QStringLiteral("ABCD-2345"));
    EXPECT_TRUE(DesktopClubsLogic::completeCode(QStringLiteral("abcd-2345")));
    EXPECT_FALSE(DesktopClubsLogic::completeCode(QStringLiteral("abcd-234")));
}

TEST_F(DesktopClubsViewTest, TheCreateAndJoinSheetsOpenFromTheListAndShowWhatWentWrong)
{
    showClubs();
    load({});
    main->click(main->visibleItem("clubsCreateEntry"));
    main->settle();
    ASSERT_NE(main->visibleItem("createClubSheet"), nullptr);
    EXPECT_DOUBLE_EQ(main->visibleItem("createClubSheet")->width(), 640.0);
    EXPECT_GT(main->visibleItem("createClubName")->width(), 300.0);
    // The name and the place are typed in the label style, the description in the body style.
    KitText styles;
    for (const auto& [field, style] : {std::pair {"createClubName", "label"}, std::pair {"createClubPlace", "label"}, std::pair {"createClubAbout", "body"}}) {
        SCOPED_TRACE(field);
        const QFont typed = main->item(field)->property("font").value<QFont>();
        const QFont wanted = styles.font(styles.styleNamed(QString::fromLatin1(style)));
        EXPECT_EQ(typed.families(), wanted.families());
        EXPECT_EQ(typed.pixelSize(), wanted.pixelSize());
        EXPECT_EQ(typed.weight(), wanted.weight());
    }
    // One letter is not a name yet; the preview stands in with "New club" until one is typed.
    EXPECT_EQ(main->text("createClubPreviewName"), "New club");
    main->item("createClubName")->setProperty("text", QStringLiteral(" N "));
    main->settle();
    EXPECT_FALSE(main->item("createClubCreate")->isEnabled());
    main->item("createClubName")->setProperty("text", QStringLiteral("Night Owls"));
    main->item("createClubPlace")->setProperty("text", QStringLiteral("Tartu"));
    main->click(main->visibleItem("createClubSwatch.5"));
    main->settle();
    EXPECT_EQ(main->text("createClubPreviewName"), "Night Owls");
    EXPECT_TRUE(main->item("createClubSwatch.5")->property("on").toBool());
    EXPECT_FALSE(main->item("createClubSwatch.0")->property("on").toBool());
    ASSERT_TRUE(main->item("createClubCreate")->isEnabled());
    EXPECT_EQ(main->text("createClubStatus"), "Add a logo once it's created.");
    grabBoth("clubs-create");
    // The test rider's backend is not configured: the sheet stays with the failure.
    main->click(main->visibleItem("createClubCreate"));
    main->settle();
    ASSERT_NE(main->visibleItem("createClubSheet"), nullptr);
    EXPECT_NE(main->text("createClubStatus"), "Add a logo once it's created.");
    EXPECT_TRUE(main->item("createClubCreate")->isEnabled());
    main->click(main->visibleItem("createClubCancel"));
    main->settle();
    EXPECT_EQ(main->visibleItem("createClubSheet"), nullptr);

    main->click(main->visibleItem("clubsJoinEntry"));
    main->settle();
    ASSERT_NE(main->visibleItem("joinClubSheet"), nullptr);
    EXPECT_DOUBLE_EQ(main->visibleItem("joinClubSheet")->width(), 460.0);
    EXPECT_FALSE(main->item("joinClubAsk")->isEnabled());
    main->item("joinClubCode")->setProperty("text", QStringLiteral("abcd-234"));
    main->settle();
    EXPECT_FALSE(main->item("joinClubAsk")->isEnabled()) << "seven characters are not a code";
    main->item("joinClubCode")->setProperty("text", QStringLiteral("ABCD-2345"));
    main->settle();
    ASSERT_TRUE(main->item("joinClubAsk")->isEnabled());
    main->click(main->visibleItem("joinClubAsk"));
    main->settle();
    ASSERT_NE(main->visibleItem("joinClubFailure"), nullptr);
    EXPECT_FALSE(main->text("joinClubFailure").isEmpty());
    EXPECT_EQ(main->visibleItem("joinClubSent"), nullptr);
    grabBoth("clubs-join");
    main->click(main->visibleItem("joinClubClose"));
    main->settle();
    EXPECT_EQ(main->visibleItem("joinClubSheet"), nullptr);
}

// A club of the rider alone: "Owner" stands at the far edge of the members row, past "You".
TEST_F(DesktopClubsViewTest, ARiderAlonesOwnerBadgeStandsAtTheRowsFarEdge)
{
    showClubs();
    DeskClub solo {"solo", "Solo Spins", std::nullopt, 0x2F7DE1, "Tartu", std::nullopt, 1, DeskClubRole::owner, "SOLO-2345", {}, std::nullopt};
    load({DeskClubOverview::of(solo, {member("me", "Ana Berg", DeskClubRole::owner)}, {}, accounts.scheduler->now())});
    QQuickItem* alone = main->visibleItem("clubAlone");
    QQuickItem* owner = main->visibleItem("clubAloneOwner");
    ASSERT_TRUE(alone && owner);
    EXPECT_GT(alone->width(), 200);
    EXPECT_NEAR(owner->mapToItem(alone, QPointF(owner->width(), 0)).x(), alone->width(), 0.5);
    EXPECT_GT(owner->mapToItem(alone, QPointF(0, 0)).x(), alone->width() / 2);
    grabBoth("clubs-alone");
}

TEST_F(DesktopClubsViewTest, EscapePutsTheCreateAndJoinSheetsAwayAlsoFromAField)
{
    showClubs();
    load({});
    for (const auto& [entry, sheet, field] : {std::tuple {"clubsCreateEntry", "createClubSheet", "createClubName"},
                                              std::tuple {"clubsJoinEntry", "joinClubSheet", "joinClubCode"}}) {
        SCOPED_TRACE(sheet);
        main->click(main->visibleItem(entry));
        main->settle();
        ASSERT_NE(main->visibleItem(sheet), nullptr);
        main->click(main->visibleItem(field));
        main->settle();
        ASSERT_TRUE(main->item(field)->hasActiveFocus());
        main->key(Qt::Key_Escape);
        main->settle();
        EXPECT_EQ(main->visibleItem(sheet), nullptr);
    }
}

} // namespace
} // namespace tarvik::testing
