// The history list with the rider's account rides from the local backend, as the rider sees it:
// "Load more" after the rows while the account has older pages, and the account's notice above
// the rows when its history cannot be read.

// First, while its `testing::Test` still names GoogleTest's namespace and not tarvik::testing.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "RideSummaryLook.h"

#include "foundation/Json.h"
#include "ride/history/RideHistoryList.h"
#include "ride/history/RideHistoryScreen.h"
#include "ride/recording/cache/HistoryCache.h"

#include <QQmlContext>

namespace tarvik::testing {
namespace {

class RideHistoryAccountViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        kitApplication();
        VelmoraRideSyncTest::SetUp();
        HistoryCache::reset();
        sync = std::shared_ptr<VelmoraRideSync>(make());
        session = signIn(*sync);
    }
    void TearDown() override
    {
        view.unload(); // the history's view goes before the screen it shows
        screen.reset();
        HistoryCache::reset();
        VelmoraRideSyncTest::TearDown();
    }
    void seedAccount(int count) { seedAccountRides(session, count); }
    // The list scrolled as far as a rider can: its last row and the room after it in sight.
    void scrollToItsEnd(QQuickItem* list)
    {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        view.settle();
        const auto number = [list](const char* name) { return list->property(name).toDouble(); };
        list->setProperty("contentY", number("originY") + number("contentHeight") + number("bottomMargin") - list->height());
        view.settle();
    }
    void showHistory()
    {
        RideHistoryScreen::Services s;
        s.list.history = history;
        s.list.sync = sync;
        s.pageServices = [](const CompletedRide&, bool) { return RidePageHost::Services {}; };
        screen = std::make_unique<RideHistoryScreen>(s);
        screen->setSelected(true);
        view.engine().rootContext()->setContextProperty("historyScreen", screen.get());
        view.load(QStringLiteral("import Tarvik.RidePage\nRideHistoryView { width: 1300; height: 900; screen: historyScreen }"), {1300, 900});
        pumpUntil([&] {
            view.settle();
            return screen->list().state() != QStringLiteral("loading");
        });
        view.settle();
    }
    QQuickItem* shown(const char* name) const { return look.shown(name); }

    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraSession session;
    std::unique_ptr<RideHistoryScreen> screen;
    KitView view;
    RideSummaryLook look {view};
};

TEST_F(RideHistoryAccountViewTest, LoadMoreStandsAfterTheRowsAndARefusedPageIsNoticedAboveThem)
{
    seedAccount(25);
    showHistory();
    auto* list = shown("historyList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 20) << "one page of twenty";
    EXPECT_EQ(shown("historyRemoteNotice"), nullptr);
    scrollToItsEnd(list);
    QQuickItem* more = shown("historyLoadMore");
    ASSERT_NE(more, nullptr) << "no Load more under the rows";
    EXPECT_EQ(more->property("title").toString(), QStringLiteral("Load more"));
    look.grabBoth("history-load-more");

    // The account refuses the older page: the rows stay and the notice says why, above them.
    backend->fail("GET", QStringLiteral("v1/activities"), {.status = 500});
    view.click(more);
    pumpUntil([&] { return !screen->list().loadingMore(); });
    view.settle();
    EXPECT_EQ(list->property("count").toInt(), 20);
    list->setProperty("contentY", list->property("originY").toDouble() - list->property("topMargin").toDouble());
    view.settle();
    QQuickItem* notice = shown("historyRemoteNotice");
    ASSERT_NE(notice, nullptr) << "no notice of the account's history";
    EXPECT_TRUE(notice->property("message").toString().startsWith(QStringLiteral("Couldn't load your tarvik history.")));
    look.grabBoth("history-account-notice");

    // The next try brings the last page, and with it Load more goes.
    backend->clearFaults();
    scrollToItsEnd(list);
    ASSERT_NE(shown("historyLoadMore"), nullptr);
    view.click(shown("historyLoadMore"));
    pumpUntil([&] { return !screen->list().loadingMore(); });
    view.settle();
    EXPECT_EQ(list->property("count").toInt(), 25);
    EXPECT_EQ(shown("historyLoadMore"), nullptr) << "the last page came";
    EXPECT_EQ(shown("historyRemoteNotice"), nullptr) << "the page that came clears the notice";
}

} // namespace
} // namespace tarvik::testing
