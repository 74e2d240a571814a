#include "FriendsViewFixture.h"

#include "foundation/qt/TaskHandle.h"
#include "localbackend/LocalAccounts.h"
#include "Testing/PressReach.h"

namespace tarvik::testing {
namespace {

// The privacy pane of the settings alone in a window, over a friends store that talks to the
// local backend on virtual time, for a signed-in rider with two friends.
class DeskFriendsPrivacyViewTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        friends().befriend(anna.userID, person("bo@example.com", "Bo Berg"));
        friends().befriend(anna.userID, person("cy@example.com", "Cy Ode"));
    }
    void load()
    {
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Friends
            Rectangle {
                id: root
                width: 760; height: 1500
                color: Desk.bg
                property var friendsStore: null
                FriendsPrivacyView { anchors.fill: parent; store: root.friendsStore }
            })",
                 {760, 1500}, {{QStringLiteral("friendsStore"), QVariant::fromValue<QObject*>(store.get())}});
        window->show();
        settleView(30);
    }
    QQuickItem* item(const QString& name) const
    {
        for (QQuickItem* found : findAll(root, name.toUtf8().constData()))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    int count(const char* name) const
    {
        int n = 0;
        for (QQuickItem* found : findAll(root, name))
            n += found->isVisible() ? 1 : 0;
        return n;
    }
    // The flag as the backend keeps it for Anna.
    std::optional<bool> saved(const char* flag) const
    {
        const Json& stored = backend->get<localbackend::LocalAccounts>().user(anna.userID)["rideSocialPreferences"];
        if (!stored.is_object() || !stored.contains(flag))
            return std::nullopt;
        return stored[flag].get<bool>();
    }
    // The status line of one of the two example friends.
    QString exampleStatus(const char* which) const
    {
        QQuickItem* example = item(QString::fromLatin1(which));
        if (!example)
            return {};
        const auto lines = findAll(example, "friendStatus");
        return lines.isEmpty() || !lines.first()->isVisible() ? QString() : lines.first()->property("text").toString();
    }
};

TEST_F(DeskFriendsPrivacyViewTest, AFlagIsSavedAtOnceAndTheExamplesFollowIt)
{
    load();
    QQuickItem* history = item("privacySwitch.shareHistory");
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isEnabled()) << "the flags have loaded";
    EXPECT_FALSE(history->property("checked").toBool());
    EXPECT_EQ(item("privacyRideExample"), nullptr);
    EXPECT_EQ(item("privacyCheck.sharePower"), nullptr);
    EXPECT_TRUE(exampleStatus("privacyPreviewRiding").startsWith("Riding")) << exampleStatus("privacyPreviewRiding").toStdString();

    // Ride history on: saved, and its example and checkboxes appear.
    click(history);
    settleView(20);
    EXPECT_EQ(saved("shareHistory"), true);
    EXPECT_TRUE(history->property("checked").toBool());
    ASSERT_NE(item("privacyRideExample"), nullptr);
    ASSERT_NE(item("privacyCheck.shareHr"), nullptr);
    EXPECT_EQ(count("rideStat"), 2) << "time and distance only while power and heart rate are off";
    // The text beside a checkbox flips it like the box does.
    click(item("privacyCheckText.shareHr"));
    settleView(20);
    EXPECT_EQ(saved("shareHr"), true);
    EXPECT_TRUE(item("privacyCheck.shareHr")->property("checked").toBool());
    EXPECT_EQ(count("rideStat"), 3);
    EXPECT_TRUE(history->property("checked").toBool());
    grab(QStringLiteral("friends-privacy"));

    // "Riding now" off hides the status in both examples.
    click(item("privacySwitch.shareStatus"));
    settleView(20);
    EXPECT_EQ(saved("shareStatus"), false);
    EXPECT_FALSE(exampleStatus("privacyPreviewRiding").startsWith("Riding"));

    // Another store of the account, as after a restart, reads the saved flags back.
    auto again = std::make_unique<FriendsStore>(
        VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)), sync,
        scheduler);
    TaskHandle<> reading(again->loadPreferences());
    settleView(20);
    ASSERT_TRUE(reading.isFinished());
    EXPECT_TRUE(again->preferences().shareHistory);
    EXPECT_TRUE(again->preferences().shareHr);
    EXPECT_FALSE(again->preferences().shareStatus);
}

// "Ride times" says what turning it off does, wherever the pointer rests on its row: over its
// label as over its switch.
TEST_F(DeskFriendsPrivacyViewTest, RideTimesTellsWhatItHidesOverItsWholeRow)
{
    load();
    QQuickItem* row = item("privacyToggle.shareTime");
    ASSERT_NE(row, nullptr);
    const auto tips = findAll(row, "privacyToggleTip");
    ASSERT_EQ(tips.size(), 1);
    QObject* tip = nullptr;
    for (QObject* child : tips.first()->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    // Over the label, at the row's leading edge.
    const QPoint label = row->mapToScene(QPointF(20, row->height() / 2)).toPoint();
    QTest::mouseMove(window.get(), label - QPoint(2, 0));
    QTest::mouseMove(window.get(), label);
    settleView(2);
    EXPECT_TRUE(tip->property("visible").toBool());
    EXPECT_EQ(tip->property("text").toString(), "Off: friends see only the day of each ride. Riding now still shows when you ride.");
    QTest::mouseMove(window.get(), QPoint(2, 2));
    settleView(2);
    EXPECT_FALSE(tip->property("visible").toBool());
    // Rows without a tip have none to show.
    const auto plain = findAll(item("privacyToggle.shareStatus"), "privacyToggleTip");
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain.first()->property("text").toString(), QString());
}

TEST_F(DeskFriendsPrivacyViewTest, TheInviteCodeIsShownAndResetAndFriendsAreListed)
{
    load();
    const std::string code = friends().code(anna.userID);
    ASSERT_NE(item("privacyInviteCode"), nullptr);
    EXPECT_EQ(item("privacyInviteCode")->property("text").toString().toStdString(), code.substr(0, 4) + "-" + code.substr(4));
    click(item("privacyResetCode"));
    settleView(20);
    EXPECT_NE(friends().code(anna.userID), code);
    EXPECT_EQ(item("privacyInviteCode")->property("text").toString().remove('-').toStdString(), friends().code(anna.userID));

    EXPECT_EQ(count("privacyFriend"), 2);
    EXPECT_EQ(count("privacyFriendDivider"), 1);
    EXPECT_EQ(item("privacyFriendCount")->property("text").toString(), "2");
}

// A rider on the keyboard reaches every control of the pane; the invite code is text to select
// and copy, not a field, so Tab passes from the switches over it to Reset.
TEST_F(DeskFriendsPrivacyViewTest, EveryControlIsOnTheKeyboardRoadAndTheCodeIsPassedOver)
{
    load();
    ASSERT_NE(item("privacyInviteCode"), nullptr);
    // With ride history shared, its checkboxes show too.
    click(item("privacySwitch.shareHistory"));
    settleView(20);
    ASSERT_NE(item("privacyCheck.shareHr"), nullptr);
    const QList<QQuickItem*> chain = PressReach::tabChain(window.get());
    QQuickItem* reset = item("privacyResetCode");
    ASSERT_NE(reset, nullptr);
    qsizetype resetAt = -1;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        EXPECT_NE(chain[i]->objectName(), "privacyInviteCode");
        if (reset == chain[i] || reset->isAncestorOf(chain[i]))
            resetAt = i;
    }
    ASSERT_GT(resetAt, 0) << "Reset is on the Tab road, after another control";
    chain[resetAt - 1]->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settleView();
    EXPECT_EQ(window->activeFocusItem(), chain[resetAt]) << PressReach::describe(window->activeFocusItem()).toStdString();
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    settleView();
    EXPECT_EQ(window->activeFocusItem(), chain[resetAt - 1]) << PressReach::describe(window->activeFocusItem()).toStdString();
    EXPECT_EQ(PressReach::shortfalls(window.get(), root), QStringList());
}

TEST_F(DeskFriendsPrivacyViewTest, AFailedFirstLoadOffersRetryAndTheSwitchesWaitForIt)
{
    backend->fail("GET", QStringLiteral("v1/me/ride-social-preferences"), localbackend::LocalFault {.status = 503, .times = 1});
    load();
    ASSERT_NE(item("privacyNotice"), nullptr);
    EXPECT_FALSE(item("privacySwitch.shareStatus")->isEnabled());
    QQuickItem* retry = nullptr;
    for (QQuickItem* b : findAll(item("privacyNotice"), "noticeRetry"))
        retry = b;
    ASSERT_NE(retry, nullptr);
    grab(QStringLiteral("friends-privacy-failed"));
    click(retry);
    settleView(20);
    EXPECT_EQ(item("privacyNotice"), nullptr);
    EXPECT_TRUE(item("privacySwitch.shareStatus")->isEnabled());
}

TEST_F(DeskFriendsPrivacyViewTest, SignedOutOnlyTheSignInCardShowsAndNothingIsAsked)
{
    TaskHandle<> out(sync->signOut());
    settleView(20);
    backend->clearRequests();
    load();
    EXPECT_NE(item("privacySignedOut"), nullptr);
    EXPECT_EQ(item("privacyActivity"), nullptr);
    EXPECT_EQ(item("settings.rideWithOthers"), nullptr);
    EXPECT_TRUE(backend->requests().empty());
    grab(QStringLiteral("friends-privacy-signed-out"));
}

} // namespace
} // namespace tarvik::testing
