/*
 * These tests work the friends panel by pointer and keyboard and compare what it shows with what
 * the backend and the store hold. SetUp() arranges the accounts at the backend only; load() then
 * builds the panel with the store, and the lists arrive while the view settles. A test can
 * therefore change accounts or sign out before load() and see the panel start from that state.
 * Later answers travel from a click through the panel's logic to the backend, so they need a
 * longer settle before the result is read. Items are found by object name, and only visible ones
 * count in item(), count() and text().
 */
#include "FriendsViewFixture.h"

#include "DeskFriendsPanelLogic.h"

#include "Design/KitColor.h"
#include "Testing/PressReach.h"
#include "design/Desk.h"
#include "foundation/qt/TaskHandle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>

namespace tarvik::testing {
namespace {

// The friends panel alone in a window, over a friends store that talks to the local backend on
// virtual time: Anna has Bo (riding, sharing his rides) and Cy (not sharing), requests from Di and
// Ed, and one sent to Fay.
class DeskFriendsPanelViewTest : public FriendsViewTest {
protected:
    // Leaves the view unbuilt and does not refresh the store after these changes, so each test
    // decides what happens before load().
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        bo = person("bo@example.com", "Bo Berg");
        cy = person("cy@example.com", "Cy Ode");
        di = person("di@example.com", "Di Fox");
        ed = person("ed@example.com", "Ed Gray");
        fay = person("fay@example.com", "Fay Holm");
        friends().befriend(anna.userID, bo);
        friends().befriend(anna.userID, cy);
        // Bo shares his history and his power but not his heart rate, which the history test
        // relies on when it counts the cells of a ride.
        friends().setPreferences(bo, Json {{"shareHistory", true}, {"sharePower", true}});
        friends().setCurrent(bo, Json {{"course", "Alpe Loop"}});
        // This ride has both a name and a workout, so a test can tell which of them becomes the
        // title. It also carries a heart rate that must not show.
        friends().addRide(bo, Json {{"id", "r1"}, {"name", "Tempo"}, {"startedAt", "2026-03-01T18:30:00Z"}, {"ride", Json {{"workout", "Tempo 2x20"}, {"course", "Alpe Loop"}}}, {"movingTimeS", 3725}, {"distanceM", 31400}, {"avgPower", 214}, {"tss", 71.6}, {"avgHr", 150}});
        // The bare case: no name, no workout, and the moving time as its only figure.
        friends().addRide(bo, Json {{"id", "r2"}, {"startedAt", "2026-02-27T07:00:00Z"}, {"movingTimeS", 1800}});
        // Cy has a last ride but sets no preference to share, so he is listed without a button to
        // open him.
        friends().setLastRide(cy, Json {{"startedAt", "2026-02-20T08:00:00Z"}});
        // The first argument is the one who asks: Di and Ed wait for Anna's answer, and Anna waits
        // for Fay's.
        friends().request(di, anna.userID);
        friends().request(ed, anna.userID);
        friends().request(anna.userID, fay);
    }
    // The store and the adding flag go in as initial properties of the root, so with adding true
    // the code card is open from the start.
    void load(bool adding = false)
    {
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Friends
            Rectangle {
                id: root
                width: 372; height: 640
                color: Desk.bg
                property var friendsStore: null
                property bool startAdding: false
                property int settingsOpened: 0
                DeskFriendsPanel {
                    objectName: "panel"; x: 16; y: 16
                    store: root.friendsStore
                    adding: root.startAdding
                    offersSettings: true
                    onSettingsRequested: root.settingsOpened += 1
                }
            })",
                 {372, 640},
                 {{QStringLiteral("friendsStore"), QVariant::fromValue<QObject*>(store.get())},
                  {QStringLiteral("startAdding"), adding}});
        window->show();
        // More turns than a plain settle, because the panel's lists have to come from the backend
        // first.
        settleView(20);
    }
    // Call it only after load(): item() returns null when no visible panel exists, and the result
    // is used unchecked.
    DeskFriendsPanelLogic* logic() const { return item("panel")->property("logic").value<DeskFriendsPanelLogic*>(); }
    // A hidden item gives null, so comparing with null is enough to say that nothing of that name
    // shows.
    QQuickItem* item(const char* name) const
    {
        for (QQuickItem* found : findAll(root, name))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    // Transparent items count too, as only the visible flag is asked.
    int count(const char* name) const
    {
        int n = 0;
        for (QQuickItem* found : findAll(root, name))
            n += found->isVisible() ? 1 : 0;
        return n;
    }
    // Gives an empty string when the item is not shown, so an empty result does not tell a missing
    // item from an empty text.
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // The button of a request row for that person.
    QQuickItem* rowButton(const char* row, const std::string& name, const char* button) const
    {
        // The buttons have the same object name in each row, so the row is picked first by the
        // name written in it, and the button is then searched inside that row only.
        for (QQuickItem* r : findAll(root, row)) {
            if (!r->isVisible())
                continue;
            bool hasName = false;
            for (QQuickItem* n : findAll(r, "personName"))
                hasName = hasName || n->property("text").toString() == QString::fromStdString(name);
            if (hasName)
                for (QQuickItem* b : findAll(r, button))
                    if (b->isVisible())
                        return b;
        }
        return nullptr;
    }
    // Replaces what the field holds by sending real key presses, so the text takes the same way as
    // a rider's typing. Keep to Latin-1 characters, since each one is sent as a single byte.
    void type(const QString& text)
    {
        QQuickItem* field = item("friends.code.field");
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        // The field and the logic are both emptied, so neither starts with a remainder of the
        // previous code.
        field->setProperty("text", QString());
        logic()->setCodeInput(QString());
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
        settleView();
    }

    // The account ids that person() returned, for asking the store about someone and for changing
    // their account later in a test.
    std::string bo, cy, di, ed, fay;
};

TEST_F(DeskFriendsPanelViewTest, FriendsAreGroupedByWhoRidesAndRequestsAreCountedOnTheirTab)
{
    load();
    EXPECT_EQ(text("friendsPanelTitle"), "Friends");
    ASSERT_NE(item("friendsPanelRiding"), nullptr);
    EXPECT_TRUE(item("friendsPanelRidingLabel") && item("friendsPanelRecentLabel"));
    EXPECT_EQ(count("friendsPanelRow"), 2);
    // Only the friend who shares his rides can be opened.
    EXPECT_EQ(count("friendsPanelRowButton"), 1);
    // Two requests have come in and one was sent, so a badge that counted both ways would read 3.
    EXPECT_EQ(text("friendsPanelBadgeText"), "2") << "incoming only";
    ASSERT_NE(item("friends.add"), nullptr);
    ASSERT_NE(item("friendsPanelSettings"), nullptr);
    grab(QStringLiteral("friends-panel"));

    click(item("friendsPanelSettings"));
    EXPECT_EQ(root->property("settingsOpened").toInt(), 1);
}

TEST_F(DeskFriendsPanelViewTest, IncomingRequestsAreAcceptedOrIgnoredAndSentOnesWithdrawn)
{
    load();
    click(item("friendsPanelTab-requests"));
    EXPECT_EQ(logic()->tab(), "requests");
    EXPECT_EQ(count("friendsPanelIncoming"), 2);
    EXPECT_EQ(count("friendsPanelSent"), 1);
    EXPECT_NE(item("friendsPanelSentLabel"), nullptr);
    grab(QStringLiteral("friends-panel-requests"));

    // Accepting turns Di into a friend at the backend, and the row and the badge both drop from
    // two to one.
    click(rowButton("friendsPanelIncoming", "Di Fox", "requestAccept"));
    settleView(20);
    EXPECT_EQ(count("friendsPanelIncoming"), 1);
    EXPECT_EQ(store->relation(di), FriendsStore::Relation::friend_);
    EXPECT_EQ(text("friendsPanelBadgeText"), "1");

    // Ed and Fay are answered one after the other before the long settle, so the two answers may
    // overlap.
    click(rowButton("friendsPanelIncoming", "Ed Gray", "requestIgnore"));
    click(rowButton("friendsPanelSent", "Fay Holm", "requestCancel"));
    settleView(20);
    EXPECT_EQ(count("friendsPanelIncoming"), 0);
    EXPECT_EQ(count("friendsPanelSent"), 0);
    // With nothing left to answer the badge disappears; it does not show a zero.
    EXPECT_EQ(item("friendsPanelBadge"), nullptr);
    ASSERT_NE(item("friendsPanelNoRequests"), nullptr);
    EXPECT_EQ(store->relation(fay), FriendsStore::Relation::none);

    // A refused answer shows under the list; the lists still show what the backend holds.
    friends().request(ed, anna.userID);
    settleView();
    // Ed's new request exists at the backend only, so the store has to fetch it before there is a
    // row to click.
    TaskHandle<> refresh(store->refresh());
    settleView(20);
    // The fault hits one call to accept and is then used up, so other requests still succeed and
    // the lists can show Ed's request as before.
    localbackend::LocalFault once;
    once.status = 503;
    once.times = 1;
    backend->fail("POST", QStringLiteral("v1/me/friend-requests/{id}/accept"), once);
    click(rowButton("friendsPanelIncoming", "Ed Gray", "requestAccept"));
    settleView(20);
    EXPECT_EQ(count("friendsPanelIncoming"), 1);
    // The expected sentence is taken from the error type, so the test checks that a 503 becomes
    // "temporarily unavailable" without repeating its wording.
    EXPECT_EQ(text("friendsPanelError"),
              QString::fromStdString(VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description()));
}

// Resting on a friend who shares their rides shows the row's chevron and a tip in the window's
// own look, in either appearance; the pointer moving off takes both away.
TEST_F(DeskFriendsPanelViewTest, RestingOnASharingFriendShowsTheChevronAndTheKitsTip)
{
    load();
    // Only Bo shares his rides, so this is the single button there is.
    QQuickItem* row = item("friendsPanelRowButton");
    ASSERT_NE(row, nullptr);
    // The chevron is found even though it cannot be seen yet: it is hidden by an opacity of 0, not
    // by the visible flag.
    QQuickItem* chevron = item("friendsPanelChevron");
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->opacity(), 0.0);
    QObject* tip = nullptr;
    // A tool tip is a popup and not an item, so the item search cannot find it. It is looked for
    // among the row's child objects by class name, which needs no private Qt header.
    for (QObject* child : row->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    // The tip would otherwise wait in real time before it opens.
    tip->setProperty("delay", 0);
    for (const char* look : {"light", "dark"}) {
        SCOPED_TRACE(look);
        // The look changes while the same panel and tip stay alive, so their colours must follow
        // it without a rebuild.
        appearance->setChoice(QString::fromLatin1(look));
        const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        // Two moves three pixels apart, so the pointer enters the row and then also moves within
        // it.
        QTest::mouseMove(window.get(), centre - QPoint(3, 0));
        QTest::mouseMove(window.get(), centre);
        settleView();
        EXPECT_EQ(chevron->opacity(), 1.0);
        ASSERT_TRUE(tip->property("visible").toBool());
        EXPECT_EQ(tip->property("text").toString(), QString::fromUtf8("View Bo Berg\u2019s ride history"));
        auto* background = tip->property("background").value<QQuickItem*>();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->property("color").value<QColor>(), toQColor(Desk::panel, std::string(look) == "dark"))
            << "the tip is not on the kit's panel colour";
        // The lower right corner of the 372 by 640 window is clear of the row, so the hover ends
        // before the next look is tried.
        QTest::mouseMove(window.get(), QPoint(360, 630));
        settleView();
        EXPECT_EQ(chevron->opacity(), 0.0);
        EXPECT_FALSE(tip->property("visible").toBool());
    }
    // The loop ends in the dark look with the pointer away, so both are set again for the picture.
    appearance->setChoice(QStringLiteral("light"));
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mouseMove(window.get(), centre);
    settleView();
    grab(QStringLiteral("friends-panel-row-tip"));
}

TEST_F(DeskFriendsPanelViewTest, AFriendsRowOpensTheirRideHistoryAndBackOrEscapeReturns)
{
    load();
    click(item("friendsPanelRowButton"));
    settleView(20);
    EXPECT_EQ(text("friendsPanelTitle"), "Bo Berg");
    EXPECT_NE(item("friendsPanelBack"), nullptr);
    // While a history is open, the add button and the tabs give way to the back button.
    EXPECT_EQ(item("friends.add"), nullptr);
    EXPECT_EQ(item("friendsPanelTab-friends"), nullptr);
    ASSERT_EQ(count("friendRide"), 2);
    QList<QString> titles;
    for (QQuickItem* t : findAll(root, "rideTitle"))
        titles.push_back(t->property("text").toString());
    // The first ride is named "Tempo", yet its workout "Tempo 2x20" is the title, so the workout
    // goes before the name.
    EXPECT_TRUE(titles.contains("Tempo 2x20")) << "the workout names the ride";
    EXPECT_TRUE(titles.contains("Ride")) << "a ride with no name";
    // Power is shared, heart rate is not: four cells on the first ride.
    EXPECT_EQ(count("rideStat"), 4 + 1);
    grab(QStringLiteral("friends-panel-history"));

    click(item("friendsPanelBack"));
    EXPECT_EQ(text("friendsPanelTitle"), "Friends");
    click(item("friendsPanelRowButton"));
    settleView(20);
    // Key presses go to whatever has the focus, so the panel takes it before Escape is sent.
    item("panel")->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settleView();
    EXPECT_FALSE(logic()->hasSelection());

    // A friend who stopped sharing: the fixed sentence, not the failure.
    friends().setPreferences(bo, Json {{"shareHistory", false}});
    click(item("friendsPanelRowButton"));
    settleView(20);
    EXPECT_EQ(text("friendHistoryError"), "Couldn’t load this ride history. It may no longer be shared.");
}

TEST_F(DeskFriendsPanelViewTest, TheAddCardRedeemsACodeAndCopiesTheRidersOwn)
{
    // Gus has no tie to Anna, so redeeming his code has to create a new request.
    const std::string gus = person("gus@example.com", "Gus Ilves");
    std::string code = friends().code(gus);
    load(true);
    ASSERT_NE(item("friendsPanelCode"), nullptr);
    const std::string own = friends().code(anna.userID);
    // The backend holds the code without a dash; the panel shows it in two parts, the first four
    // characters and then the rest.
    EXPECT_EQ(text("friendsPanelCodeText").toStdString(), own.substr(0, 4) + "-" + own.substr(4));

    // Seven letters and digits are one short, and the dash does not count as the eighth.
    type(QStringLiteral("ABCD-234"));
    EXPECT_FALSE(item("friendsPanelSend")->isEnabled());
    std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    // Small letters and a dash must still be accepted as Gus's code. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    type(QString::fromStdString(typed));
    ASSERT_TRUE(item("friendsPanelSend")->isEnabled());
    click(item("friendsPanelSend"));
    settleView(20);
    EXPECT_EQ(text("friendsPanelOutcome"), "Request sent to Gus Ilves. You’ll be friends once they accept.");
    EXPECT_EQ(logic()->codeInput(), "") << "a sent request empties the field";
    EXPECT_EQ(store->relation(gus), FriendsStore::Relation::requested);
    grab(QStringLiteral("friends-panel-add"));

    // A code nobody has keeps the text for correcting.
    type(QStringLiteral("ZZZZ-2222"));
    // Return in the field sends the code just as the button does.
    QTest::keyClick(window.get(), Qt::Key_Return);
    settleView(20);
    EXPECT_EQ(text("friendsPanelOutcome"), "No rider has that code. Check it and try again.");
    EXPECT_EQ(logic()->codeInput(), "ZZZZ-2222");

    // Copying puts the whole invitation on the clipboard and shows "Copied" for 2 seconds.
    click(item("friendsPanelCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Add me as a friend on tarvik with my code " + own.substr(0, 4) + "-" + own.substr(4));
    EXPECT_EQ(item("friendsPanelCopy")->property("label").toString(), "Copied");
    // The two seconds pass on the virtual clock, so the label changes back without any real
    // waiting.
    scheduler->advance(2);
    settleView();
    EXPECT_EQ(item("friendsPanelCopy")->property("label").toString(), "Copy invite");

    // Escape closes only the card; the header's add button opens it again without the outcome.
    item("panel")->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settleView();
    EXPECT_EQ(item("friendsPanelCode"), nullptr);
    click(item("friends.add"));
    ASSERT_NE(item("friendsPanelCode"), nullptr);
    // Closing the card clears the last outcome but keeps the typed code, so the rider can go on
    // correcting it.
    EXPECT_EQ(item("friendsPanelOutcome"), nullptr);
    EXPECT_EQ(logic()->codeInput(), "ZZZZ-2222");
}

// The road a rider on the keyboard takes through the add card: Tab from Close into the code
// field, which rings in the sun colour and takes what is typed, Tab on to Send, Shift+Tab back.
TEST_F(DeskFriendsPanelViewTest, TheCodeFieldIsOnTheKeyboardRoadBetweenCloseAndSend)
{
    const std::string gus = person("gus@example.com", "Gus Ilves");
    // Typed later exactly as the backend gives it, with a dash after the fourth character.
    const std::string code = friends().code(gus);
    load(true);
    QQuickItem* field = item("friends.code.field");
    QQuickItem* close = item("friendsPanelCodeClose");
    QQuickItem* send = item("friendsPanelSend");
    ASSERT_TRUE(field && close && send);
    // The focus may sit on a control inside the named item, so a descendant counts as well.
    const auto focusIn = [this](QQuickItem* control) {
        QQuickItem* at = window->activeFocusItem();
        return at && (at == control || control->isAncestorOf(at));
    };
    // Reads the border that the field's background draws now. Without a background or border it
    // gives an invalid colour and width 0, so a comparison fails instead of crashing.
    const auto ring = [field]() {
        auto* background = field->property("background").value<QQuickItem*>();
        QObject* border = background ? background->property("border").value<QObject*>() : nullptr;
        return border ? std::pair(border->property("color").value<QColor>(), border->property("width").toDouble()) : std::pair(QColor(), 0.0);
    };
    // Accessible.name is an attached property, which property() cannot read, so it is evaluated as
    // a QML expression on the field.
    EXPECT_EQ(QQmlExpression(qmlContext(field), field, "Accessible.name").evaluate().toString(), "Friend’s code");

    const QList<QQuickItem*> chain = PressReach::tabChain(window.get());
    QQuickItem* closeControl = nullptr;
    // The named item may only wrap the control that takes the focus, so the chain is searched for
    // the item itself or anything inside it.
    for (QQuickItem* at : chain)
        if (close == at || close->isAncestorOf(at))
            closeControl = at;
    ASSERT_NE(closeControl, nullptr) << "Close is on the Tab road";
    closeControl->forceActiveFocus(Qt::TabFocusReason);
    settleView();
    // Checked while Close has the focus, so the sun colour found after the Tab can only come from
    // the field being focused.
    EXPECT_NE(ring().first, toQColor(Desk::sun, false));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settleView();
    ASSERT_TRUE(focusIn(field)) << PressReach::describe(window->activeFocusItem()).toStdString();
    EXPECT_EQ(ring(), std::pair(toQColor(Desk::sun, false), 1.5));
    grab(QStringLiteral("friends-panel-code-focused"));

    std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    // The keys go to whatever Tab reached. The type() helper would force the focus into the field
    // and hide a wrong step.
    for (const char c : typed)
        QTest::keyClick(window.get(), c);
    settleView();
    EXPECT_EQ(logic()->codeInput().toStdString(), typed);
    // Tab skips disabled controls, so Send is a stop on the way only once the code is complete.
    ASSERT_TRUE(send->isEnabled());

    QTest::keyClick(window.get(), Qt::Key_Tab);
    settleView();
    EXPECT_TRUE(focusIn(send)) << PressReach::describe(window->activeFocusItem()).toStdString();
    // Shift+Tab arrives in Qt as its own key, Backtab, with the Shift modifier set.
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    settleView();
    EXPECT_TRUE(focusIn(field)) << PressReach::describe(window->activeFocusItem()).toStdString();
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    settleView();
    EXPECT_TRUE(focusIn(close)) << PressReach::describe(window->activeFocusItem()).toStdString();

    // The rider's own code is text to select, not a field: Tab passes over it.
    for (QQuickItem* at : chain)
        EXPECT_NE(at->objectName(), "friendsPanelCodeText");
    EXPECT_EQ(PressReach::shortfalls(window.get(), item("friendsPanelCode")), QStringList());
}

TEST_F(DeskFriendsPanelViewTest, SignedOutThePanelAsksToSignInInsteadOfLists)
{
    // The sign-out has to finish before load(), so the panel is built for a rider who is already
    // signed out.
    TaskHandle<> out(sync->signOut());
    settleView(20);
    load();
    EXPECT_NE(item("friendsPanelSignedOut"), nullptr);
    EXPECT_EQ(item("friendsPanelTab-friends"), nullptr);
    EXPECT_EQ(item("friendsPanelRow"), nullptr);
    EXPECT_EQ(item("friends.add"), nullptr);
    // The settings remain within reach without an account, unlike the tabs and the add button.
    EXPECT_NE(item("friendsPanelSettings"), nullptr);
    grab(QStringLiteral("friends-panel-signed-out"));
}

} // namespace
} // namespace tarvik::testing
