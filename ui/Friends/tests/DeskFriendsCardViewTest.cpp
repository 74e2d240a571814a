/*
 * These tests drive the friends card through real pointer input and check what it shows and what
 * it opens. A test first arranges accounts at the local backend through friends(), then load()
 * brings the store up to date, builds the card and hands it the store. From there the test clicks
 * or hovers, lets the view settle, and reads items by object name along with the card's panel and
 * adding properties. A change made at the backend after load() reaches the card only through
 * another store refresh. The clubs test builds its own view, because the card needs a clubs object
 * there.
 */
#include "FriendsViewFixture.h"

#include "DeskFriendsCardLogic.h"

#include "events/store/DeskSocial.h"
#include "foundation/qt/TaskHandle.h"

#include <QTest>

namespace tarvik::testing {
namespace {

// The friends card alone in a window, over a friends store that talks to the local backend on
// virtual time, for a signed-in rider.
class DeskFriendsCardViewTest : public FriendsViewTest {
protected:
    // Changes the backend alone, so call it before load() or follow it with a refresh of the
    // store.
    void befriend(const std::string& email, const std::string& name) { friends().befriend(anna.userID, person(email, name)); }
    // Drives the task by alternating the virtual-time scheduler with Qt's event loop, since a
    // request may need both to finish. The assertion at the end returns from this helper only: the
    // test is marked failed but goes on with its next line.
    void settle(QCoro::Task<> task)
    {
        TaskHandle<> handle(std::move(task));
        // Fifty turns are the ceiling, so a task that never finishes fails the test instead of
        // hanging it. Advancing by 0 runs what is due without moving the clock.
        for (int i = 0; i < 50 && !handle.isFinished(); ++i) {
            scheduler->advance(0);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(handle.isFinished());
    }
    // Friends and suggestions are loaded before the view exists, so the card finds them ready when
    // it gets the store. Pass a wider size when the panel has to fit beside the card.
    void load(QSize size = {372, 560})
    {
        settle(store->refresh());
        settle(store->loadSuggestions(std::nullopt));
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Friends
            Rectangle {
                id: root
                width: 372; height: 560
                color: Desk.panel
                property alias card: card
                property int settingsOpened: 0
                DeskFriendsCard {
                    id: card; objectName: "card"; x: 16; y: 16; width: 340; store: null
                    offersSettings: true
                    onSettingsRequested: root.settingsOpened += 1
                }
            })",
                 size);
        // The card starts with a null store and receives the real one here, which also takes it
        // through that change. This has to follow makeView(), because card() searches under the
        // root it made.
        card()->setProperty("store", QVariant::fromValue<QObject*>(store.get()));
        window->show();
        settleView();
    }
    QQuickItem* card() const { return root->findChild<QQuickItem*>("card"); }
    // By name through the item tree, where a Repeater's rows are too.
    QList<QQuickItem*> all(const char* name) const { return findAll(root, name); }
    // Prefers a visible item but falls back to the first hidden one, so a non-null result does not
    // prove that anything shows. It is null only when no item has the name.
    QQuickItem* item(const char* name) const
    {
        const auto found = all(name);
        for (QQuickItem* i : found)
            if (i->isVisible())
                return i;
        return found.isEmpty() ? nullptr : found.first();
    }
    bool shows(const char* name) const
    {
        // The visibility is asked again because item() may have handed back a hidden item.
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // Counts by the visible flag, which takes in hidden parents but not opacity: a fully
    // transparent item still counts.
    int count(const char* name) const
    {
        int n = 0;
        for (QQuickItem* found : all(name))
            n += found->isVisible() ? 1 : 0;
        return n;
    }
    DeskFriendsCardLogic* logic() const { return card()->property("logic").value<DeskFriendsCardLogic*>(); }
    // The friends panel's popover, when it shows.
    QQuickItem* panel() const
    {
        QQuickItem* found = nullptr;
        // A popup's items live in the window's overlay and not under root, so the search starts at
        // the window's content item.
        for (QQuickItem* item : findAll(window->contentItem(), "friendsPanel"))
            if (item->isVisible())
                found = item;
        return found;
    }
    // Null means either that no panel is open or that the open panel shows no such item. A test
    // that expects null should therefore check panel() first.
    QQuickItem* inPanel(const char* name) const
    {
        QQuickItem* shown = panel();
        if (!shown)
            return nullptr;
        for (QQuickItem* item : findAll(shown, name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
};

// Three rows are the card's limit: the fourth friend adds no row, and the link that appears counts
// all four, not the one left out.
TEST_F(DeskFriendsCardViewTest, ThreeFriendsShowThreeRowsAndAFourthAddsTheLinkToAll)
{
    befriend("bo@example.com", "Bo Berg");
    befriend("cy@example.com", "Cy Ode");
    befriend("di@example.com", "Di Fox");
    load();
    EXPECT_EQ(logic()->title(), "Friends") << "clubs are still coming soon";
    EXPECT_EQ(count("friendRow"), 3);
    EXPECT_FALSE(shows("allFriendsLink"));
    EXPECT_FALSE(shows("friendsEmpty"));
    EXPECT_TRUE(shows("friendsSearch"));

    // Ed is added at the backend while the card is already up, so the store must fetch him and the
    // view must settle before the counts can change.
    befriend("ed@example.com", "Ed Gray");
    settle(store->refresh());
    settleView();
    EXPECT_EQ(count("friendRow"), 3);
    ASSERT_TRUE(shows("allFriendsLink"));
    EXPECT_EQ(item("allFriendsLink")->property("text").toString(), "All 4 friends");
    grab(QStringLiteral("friends-card"));
}

// A friend request that arrives while the pointer rests on the card does not push the rows out
// from under it: its sign waits until the pointer leaves, then shows.
TEST_F(DeskFriendsCardViewTest, ARequestArrivingUnderThePointerWaitsForItToLeave)
{
    befriend("bo@example.com", "Bo Berg");
    load();
    QQuickItem* row = item("friendRow");
    ASSERT_NE(row, nullptr);
    const QPoint over = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    // The pointer goes to the middle of the row, which is also inside the card, so the card counts
    // as hovered from here on.
    QTest::mouseMove(window.get(), over);
    settleView();
    // Measured with the pointer already at rest, so a shift caused by the hover itself would not
    // be mistaken for one caused by the request.
    const qreal before = row->mapToScene({0, 0}).y();

    friends().request(person("cy@example.com", "Cy Ode"), anna.userID);
    settle(store->refresh());
    settleView();
    // The logic counts the request at once; only the sign is held back. This also proves that the
    // refresh brought it, so the hidden sign below is not just missing data.
    EXPECT_EQ(logic()->waitingRequests(), 1);
    EXPECT_FALSE(shows("friendsCardRequests")) << "the sign waits while the pointer is on the card";
    EXPECT_EQ(item("friendRow")->mapToScene({0, 0}).y(), before) << "the row stays under the pointer";

    // In the 372 wide window this is x = 370, past the card's right edge at 16 + 340 = 356, so the
    // pointer has left the card whatever its height.
    QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
    settleView();
    ASSERT_TRUE(shows("friendsCardRequests"));
    EXPECT_EQ(item("friendsCardRequests")->property("text").toString(), "1 friend request");
    grab(QStringLiteral("friends-card-request"));
    EXPECT_GT(item("friendRow")->mapToScene({0, 0}).y(), before) << "now the sign stands above the rows";
}

// Both controls set the same panel name and differ in the adding flag alone, which decides whether
// the code shows.
TEST_F(DeskFriendsCardViewTest, FriendRowsOpenThePanelWithoutTheCodeAndAddFriendWithIt)
{
    befriend("bo@example.com", "Bo Berg");
    load();
    ASSERT_NE(item("friendRow"), nullptr);
    click(item("friendRow"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
    EXPECT_FALSE(card()->property("adding").toBool());
    // An empty name is the closed state. Without this reset the next check of the panel name would
    // pass even if the link did nothing.
    card()->setProperty("panel", QString());
    click(item("addFriendLink"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
    EXPECT_TRUE(card()->property("adding").toBool());
}

TEST_F(DeskFriendsCardViewTest, ThePanelOpensBesideTheCardAndClosesBackToTheCard)
{
    befriend("bo@example.com", "Bo Berg");
    befriend("cy@example.com", "Cy Ode");
    // The card ends at x = 356, so a window 820 wide leaves room for the panel on its right.
    load({820, 560});
    EXPECT_EQ(panel(), nullptr) << "closed until a button of the card opens it";

    // A friend row: the panel on its friends tab, without the code, beside the card's right edge.
    click(item("friendRow"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->property("tab").toString(), "friends");
    EXPECT_EQ(inPanel("friendsPanelCode"), nullptr);
    // Both friends are listed in the panel, and findAll() takes in hidden rows too.
    EXPECT_EQ(findAll(panel(), "friendsPanelRow").size(), 2);
    // The card's top right corner is mapped to the scene so that both sides of the comparison are
    // in window coordinates.
    EXPECT_GT(panel()->mapToScene({0, 0}).x(), card()->mapToScene({card()->width(), 0}).x());
    grab(QStringLiteral("friends-card-panel"));

    // A press inside the panel keeps it; one outside closes it and clears the card's state.
    click(inPanel("friendsPanelTab-requests"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->property("tab").toString(), "requests");
    // The point lies near the lower right corner of the 820 by 560 window, clear of both the card
    // and the panel.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(800, 540));
    settleView();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(card()->property("panel").toString(), "");
    EXPECT_FALSE(card()->property("adding").toBool());

    // "Add friend" opens it afresh with the code at the top.
    click(item("addFriendLink"));
    // The last panel was left on its requests tab, so finding the friends tab below shows that the
    // tab does not survive closing.
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->property("tab").toString(), "friends") << "a fresh panel";
    EXPECT_NE(inPanel("friendsPanelCode"), nullptr);

    // Its settings link closes the popover before the settings open.
    ASSERT_NE(inPanel("friendsPanelSettings"), nullptr);
    click(inPanel("friendsPanelSettings"));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(card()->property("panel").toString(), "");
    // The counter must be exactly 1: the link asks for the settings once, even though it closes
    // the popover as well.
    EXPECT_EQ(root->property("settingsOpened").toInt(), 1);
}

TEST_F(DeskFriendsCardViewTest, ANewAccountBuildsThePanelAfresh)
{
    befriend("bo@example.com", "Bo Berg");
    load({820, 560});
    click(item("friendRow"));
    ASSERT_NE(panel(), nullptr);
    // Moves the panel off its default tab, so that a return to the friends tab later can only come
    // from a rebuild.
    click(inPanel("friendsPanelTab-requests"));
    EXPECT_EQ(panel()->property("tab").toString(), "requests");
    const auto generation = store->accountGeneration();
    settle(sync->signOut());
    settleView();
    // The rest of the test rests on this: signing out must count as a change of account.
    ASSERT_NE(store->accountGeneration(), generation);
    // The panel is looked up anew in each check, because a rebuilt panel is another item and a
    // pointer from before the sign-out could dangle.
    ASSERT_NE(panel(), nullptr) << "still open";
    EXPECT_EQ(panel()->property("tab").toString(), "friends") << "the panel's own state started over";
    // findAll() counts hidden rows as well, so zero means that no row is left at all, not merely
    // that none shows.
    EXPECT_EQ(findAll(panel(), "friendsPanelRow").size(), 0) << "nothing of the old account";
}

TEST_F(DeskFriendsCardViewTest, SignedOutTheCardAsksToSignInAndHasNoSearch)
{
    // Signing out comes before load(), so the card is signed out from the moment it gets the
    // store.
    settle(sync->signOut());
    load();
    EXPECT_FALSE(shows("friendsSearch"));
    ASSERT_TRUE(shows("friendsEmpty"));
    EXPECT_EQ(item("friendsEmpty")->property("text").toString(), "Sign in to add friends and see when they ride.");
    // The link still opens the panel for a signed-out rider.
    click(item("addFriendLink"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
}

TEST_F(DeskFriendsCardViewTest, TheSearchFindsFriendsAndRidersMetAndSendsARequest)
{
    befriend("bo@example.com", "Bo Berg");
    const std::string renee = person("re@example.com", "Renée Roux");
    friends().met(anna.userID, renee, "2026-12-01T10:00:00Z");
    load();
    // Renée is no friend, so she can be found only as a suggestion. Checking that load() fetched
    // her keeps a failed search below from being misread.
    ASSERT_EQ(store->suggestions().size(), 1u);

    // Capitals and a plain E must still match "Renée Roux", so the search ignores both case and
    // accents.
    logic()->setQuery(QStringLiteral("RENEE"));
    settleView();
    EXPECT_FALSE(shows("friendsList"));
    EXPECT_TRUE(shows("ridersMetHeading"));
    EXPECT_EQ(count("foundRider"), 1);
    EXPECT_EQ(count("foundFriend"), 0);
    EXPECT_TRUE(shows("inviteCodeLink"));
    QQuickItem* add = item("addRiderButton");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->property("title").toString(), "Add");
    grab(QStringLiteral("friends-card-search"));
    click(add);
    settle(store->refresh());
    settleView();
    // Looked up again because the refresh may have rebuilt the result rows. The disabled button
    // keeps the same request from being sent twice.
    add = item("addRiderButton");
    EXPECT_EQ(add->property("title").toString(), "Requested");
    EXPECT_FALSE(add->isEnabled());

    logic()->setQuery(QStringLiteral("zed"));
    settleView();
    EXPECT_TRUE(shows("friendsNoMatch"));
    EXPECT_EQ(item("friendsNoMatch")->property("text").toString(),
              QString::fromUtf8("No friend or rider you met is called \u201czed\u201d."));
    EXPECT_TRUE(shows("inviteCodeLink"));
    // Clearing the field has to bring back the plain list that the search had replaced.
    click(item("friendsSearchClear"));
    EXPECT_TRUE(shows("friendsList"));
}

// A build whose closed sections leave clubs open: the card lists the rider's clubs under the
// friends, and each row, the link to all and the empty row lead to the clubs page.
TEST_F(DeskFriendsCardViewTest, WithClubsOpenTheCardListsTheRidersClubsAndLeadsToThem)
{
    // Set before the card is made, so it sees clubs open from the start.
    qputenv("TarvikClosedSections", "events");
    befriend("bo@example.com", "Bo Berg");
    settle(store->refresh());
    DeskSocial social;
    makeView(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Friends
        Rectangle {
            id: root
            width: 372; height: 640
            color: Desk.panel
            property QtObject socialStore: null
            property var opened: []
            DeskFriendsCard {
                id: card; objectName: "card"; x: 16; y: 16; width: 340; store: null
                clubs: QtObject {
                    readonly property QtObject social: root.socialStore
                    function open(clubID) { root.opened = root.opened.concat([clubID]) }
                }
            }
        })",
             {372, 640});
    root->setProperty("socialStore", QVariant::fromValue<QObject*>(&social));
    card()->setProperty("store", QVariant::fromValue<QObject*>(store.get()));
    window->show();
    settleView();
    const auto opened = [this] { return root->property("opened").toStringList(); };
    // Top to bottom, as the rider reads them.
    const auto inOrder = [this](const char* name) {
        // The column places its rows when it is next polished; place them now.
        QMetaObject::invokeMethod(item("friendsCardClubs"), "forceLayout");
        QList<QQuickItem*> found = all(name);
        // The order of the item tree need not be the order on screen, so the items are sorted by
        // their height in the scene.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        return found;
    };

    EXPECT_EQ(logic()->title(), "Friends & clubs");
    EXPECT_EQ(count("friendsCardClub"), 0);
    ASSERT_TRUE(shows("friendsCardNoClubs"));
    click(item("friendsCardNoClubs"));
    // The empty row opens the clubs page with no club id, which is recorded as one empty entry.
    EXPECT_EQ(opened(), QStringList {QString()});

    std::vector<DeskClubOverview> clubs;
    // A riding count of -1 leaves the field unset. The data thus covers unset (c1, c4), zero (c3)
    // and two riders (c2).
    for (const auto& [id, name, members, riding] : {std::tuple {"c1", "Harbour Wheelers", 1, -1}, std::tuple {"c2", "Ljubljana Tempo", 24, 2},
                                                    std::tuple {"c3", "Gravel Owls", 7, 0}, std::tuple {"c4", "Night Riders", 3, -1}}) {
        DeskClubOverview overview;
        overview.club.id = id;
        overview.club.name = name;
        overview.club.memberCount = members;
        overview.club.color = 0x3A7BD5;
        if (riding >= 0)
            overview.club.ridingCount = riding;
        clubs.push_back(overview);
    }
    social.fill({}, clubs);
    settleView();
    EXPECT_FALSE(shows("friendsCardNoClubs"));
    // Night Riders, the fourth club, gets no row and is counted only by the link to all.
    ASSERT_EQ(count("friendsCardClub"), 3) << "the first three, in the store's order";
    QStringList names, lines;
    for (QQuickItem* row : inOrder("friendsCardClubName"))
        names << row->property("text").toString();
    EXPECT_EQ(names, (QStringList {"Harbour Wheelers", "Ljubljana Tempo", "Gravel Owls"}));
    for (QQuickItem* members : inOrder("friendsCardClubMembers"))
        lines << members->property("text").toString();
    EXPECT_EQ(lines, (QStringList {"1 member", "24 members", "7 members"}));
    // Harbour Wheelers has no count and Gravel Owls has zero; both go without the text, so only
    // Ljubljana Tempo's "2 online" remains.
    EXPECT_EQ(count("friendsCardClubOnline"), 1) << "only a club with riders online says so";
    EXPECT_EQ(item("friendsCardClubOnline")->property("text").toString(), "2 online");
    ASSERT_TRUE(shows("allClubsLink"));
    EXPECT_EQ(item("allClubsLink")->property("text").toString(), "All 4 clubs");
    grab(QStringLiteral("friends-card-clubs"));

    // Index 1 is the second row from the top, Ljubljana Tempo, which is why "c2" is expected
    // below.
    click(inOrder("friendsCardClub").value(1));
    click(item("allClubsLink"));
    // The list keeps growing through the test: the empty row's click from earlier, then the club,
    // then the link to all, which again names no club.
    EXPECT_EQ(opened(), (QStringList {QString(), "c2", QString()}));
    qunsetenv("TarvikClosedSections");
}

// No section list is set here, so clubs keep their default state and even the empty row for them
// stays away.
TEST_F(DeskFriendsCardViewTest, WhileClubsAreComingSoonTheCardHasNoClubsPart)
{
    load();
    EXPECT_EQ(logic()->title(), "Friends");
    EXPECT_FALSE(shows("friendsCardClubs"));
    EXPECT_FALSE(shows("friendsCardNoClubs"));
}

} // namespace
} // namespace tarvik::testing
