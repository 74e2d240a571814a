// The history list's account side against the local backend: older pages on request, pages back
// to a date for the calendar, a page the backend refuses, and a row's power profile loaded once.

#include "ride/page/qt/RideHistoryViewModel.h"

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/Json.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

class RideHistoryAccountPagesTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        HistoryCache::reset();
        sync = std::shared_ptr<VelmoraRideSync>(make());
        session = signIn(*sync);
    }
    void TearDown() override
    {
        HistoryCache::reset();
        VelmoraRideSyncTest::TearDown();
    }
    void seedAccount(int count) { seedAccountRides(session, count); }
    Date day(int i) const { return scheduler->now().addingSeconds(-86400.0 * (i + 1)); }
    std::size_t accountRows(const RideHistoryViewModel& model) const
    {
        return static_cast<std::size_t>(std::count_if(model.summaries().begin(), model.summaries().end(),
                                                      [](const RideSummary& s) { return s.id.starts_with("acct-"); }));
    }
    void loaded(RideHistoryViewModel& model)
    {
        model.load();
        pumpUntil([&] { return !model.loading(); });
    }

    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraSession session;
};

TEST_F(RideHistoryAccountPagesTest, LoadMoreBringsTheNextPageOnceAndStopsAtTheLastOne)
{
    seedAccount(25);
    RideHistoryViewModel model(history, sync);
    loaded(model);
    EXPECT_EQ(accountRows(model), 20u) << "one page of twenty";
    EXPECT_TRUE(model.hasMore());

    QSignalSpy more(&model, &RideHistoryViewModel::loadingMoreChanged);
    model.loadMore();
    EXPECT_TRUE(model.loadingMore());
    // A second request while the first runs is no second page request.
    model.loadMore();
    EXPECT_EQ(more.count(), 1);
    pumpUntil([&] { return !model.loadingMore(); });
    EXPECT_EQ(accountRows(model), 25u);
    EXPECT_FALSE(model.hasMore());
    EXPECT_FALSE(model.remoteError());
    ASSERT_FALSE(model.summaries().empty());
    EXPECT_EQ(model.summaries().front().id, "acct-0");
    EXPECT_EQ(model.summaries().back().id, "acct-24") << "newest first";

    // Nothing older: a further request does nothing.
    model.loadMore();
    EXPECT_FALSE(model.loadingMore());
    EXPECT_EQ(more.count(), 2);
}

TEST_F(RideHistoryAccountPagesTest, APageTheBackendRefusesSaysWhyAndKeepsTheRowsKnown)
{
    seedAccount(25);
    RideHistoryViewModel model(history, sync);
    loaded(model);
    backend->fail("GET", QStringLiteral("v1/activities"), {.status = 500});
    model.loadMore();
    pumpUntil([&] { return !model.loadingMore(); });
    EXPECT_TRUE(model.remoteError());
    EXPECT_TRUE(model.remoteNotice());
    EXPECT_EQ(accountRows(model), 20u);
    EXPECT_TRUE(model.hasMore()) << "the older page is still there to ask for";

    // The next try goes through and clears the failure.
    backend->clearFaults();
    model.loadMore();
    pumpUntil([&] { return !model.loadingMore(); });
    EXPECT_FALSE(model.remoteError());
    EXPECT_EQ(accountRows(model), 25u);
}

struct ThroughCase {
    const char* name;
    int oldestDay; // the date asked for is this ride's start
    std::size_t rows;
};

class RideHistoryLoadThroughTest : public RideHistoryAccountPagesTest, public ::testing::WithParamInterface<ThroughCase> {};

TEST_P(RideHistoryLoadThroughTest, PagesAreLoadedBackToTheDateAskedFor)
{
    const ThroughCase c = GetParam();
    seedAccount(45);
    RideHistoryViewModel model(history, sync);
    // Nothing loaded yet: the first page comes first, then as many as the date needs.
    run(model.loadThrough(day(c.oldestDay)));
    EXPECT_EQ(accountRows(model), c.rows);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.loadingMore());
    EXPECT_FALSE(model.remoteError());
    EXPECT_EQ(model.hasMore(), c.rows < 45u);
}

INSTANTIATE_TEST_SUITE_P(Dates, RideHistoryLoadThroughTest,
                         ::testing::Values(ThroughCase {"WithinTheFirstPage", 5, 20}, ThroughCase {"TheFirstPagesLastRide", 19, 20},
                                           ThroughCase {"OnTheSecondPage", 20, 40}, ThroughCase {"BeyondTheLastRide", 60, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideHistoryAccountPagesTest, LoadThroughStopsAtAPageTheBackendRefuses)
{
    seedAccount(45);
    RideHistoryViewModel model(history, sync);
    loaded(model);
    backend->fail("GET", QStringLiteral("v1/activities"), {.status = 500});
    run(model.loadThrough(day(44)));
    EXPECT_TRUE(model.remoteError());
    EXPECT_EQ(accountRows(model), 20u);
}

// Backends that page without end or oldest first: a load back to a year ago asks for a bounded
// number of pages, decides by the oldest ride it holds, and asks for no ride's details beyond
// those of the first page, the rows a list shows at once.
TEST_F(RideHistoryAccountPagesTest, LoadThroughAsksABoundedNumberOfPagesHoweverTheBackendPages)
{
    constexpr int pageRows = 20;
    constexpr int servedPages = 400;
    struct Case {
        const char* name;
        // The start of the ride at this place of the account's list, in days before now.
        std::function<double(int)> daysAgo;
        std::size_t mostPages;
    };
    const Case cases[] = {
        // New rides on every page, all of the last day, and always a next page.
        {"a next page for ever", [](int) { return 0.5; }, RideHistoryViewModel::maxPagesThrough + 1},
        // Each page a day of twenty rides further back, oldest first: the oldest held decides.
        {"each page oldest first", [](int at) { return double(at / pageRows * 20 + (pageRows - 1 - at % pageRows)); }, 20},
        // Each page going back, but ending with a ride of today.
        {"each page ending today", [](int at) { return at % pageRows == pageRows - 1 ? 0.5 : double(at); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryCache::reset();
        const Date now = scheduler->now();
        const auto daysAgo = c.daysAgo;
        backend->route("GET", QStringLiteral("v1/activities"), [now, daysAgo](localbackend::LocalRequest& r) {
            const int page = r.query.contains(QStringLiteral("cursor")) ? r.query[QStringLiteral("cursor")].toInt() : 0;
            Json items = Json::array();
            for (int i = 0; i < pageRows; ++i) {
                const int at = page * pageRows + i;
                const std::string id = "acct-" + std::to_string(at);
                const std::string start = json::isoDate(now.addingSeconds(-86400.0 * daysAgo(at)));
                items.push_back(Json {{"id", id}, {"status", "ready"}, {"clientActivityId", nullptr}, {"createdAt", start}, {"startedAt", start}});
            }
            Json answer {{"items", items}};
            if (page + 1 < servedPages)
                answer["nextCursor"] = std::to_string(page + 1);
            return localbackend::LocalResponse::of(answer);
        });
        backend->clearRequests();
        RideHistoryViewModel model(history, sync);
        run(model.loadThrough(day(365)));
        EXPECT_FALSE(model.remoteError());
        EXPECT_LE(backend->requestsTo("GET", QStringLiteral("v1/activities")).size(), c.mostPages);
        EXPECT_LE(backend->requestsTo("GET", QStringLiteral("v1/activities/{id}")).size(), std::size_t(pageRows));
    }
}

TEST_F(RideHistoryAccountPagesTest, ALocalRidesProfileIsLoadedOnceThoughAskedTwice)
{
    addRide("local-1", 120);
    RideHistoryViewModel model(history, sync);
    loaded(model);
    ASSERT_EQ(model.summaries().size(), 1u);
    QSignalSpy profiles(&model, &RideHistoryViewModel::profilesChanged);
    model.loadProfile("local-1", std::nullopt);
    model.loadProfile("local-1", std::nullopt);
    pumpUntil([&] { return model.profiles().count("local-1") == 1; });
    EXPECT_EQ(profiles.count(), 1);
    // Once there, it is never asked again; a later model starts with it.
    model.loadProfile("local-1", std::nullopt);
    EXPECT_EQ(profiles.count(), 1);
    RideHistoryViewModel later(history, sync);
    EXPECT_EQ(later.profiles().count("local-1"), 1u);
    // An id no list holds loads nothing.
    later.loadProfile("nowhere", std::nullopt);
    EXPECT_EQ(later.profiles().count("nowhere"), 0u);
}

} // namespace
} // namespace tarvik
