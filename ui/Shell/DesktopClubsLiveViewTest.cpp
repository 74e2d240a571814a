// The clubs section over the real clubs calls of the local backend: the shown club opens by
// itself, so its overview and members replace the loading view, and choosing another club
// opens that one too; the month card marks the rides of the month the backend sends for it.

#include "HomeRideLayer.h"

// Before the home fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/VelmoraBackendFixture.h"

#include "HomeFixture.h"
#include "account/client/DirectBackendLoader.h"
#include "desktop/DesktopShellModel.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "diagnostics/AppLocale.h"

#include <QDateTime>
#include <QQuickItem>

#include <map>

namespace tarvik::testing {
namespace {

class DesktopClubsLiveViewTest : public HomeTest {
protected:
    void SetUp() override
    {
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        auto client = testing_support::directClient(local);
        accounts.backend = client;
        HomeTest::SetUp();
        const VelmoraSession ana {"token", "ana", "ana@example.com"};
        logic->social()->setService(std::make_shared<const DeskSocialClient>(*client),
                                    [ana]() -> std::optional<VelmoraSession> { return ana; }, accounts.scheduler);
        // Every rider runs this one, as the app's seeded clubs are; none of its members is the rider.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1},
                     {"code", "HRBR2345"}, {"everyone", "owner"},
                     {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}},
                                              Json {{"id", "c-mats"}, {"name", "Mats Ek"}, {"role", "member"}}})}});
        clubs().add({{"id", "drovna"}, {"name", "Drovna Crit Club"}, {"color", 0xE0533D}, {"code", "DRVN7788"},
                     {"everyone", "member"},
                     {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}})}});
    }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    static Json clubRide(const std::string& id, const std::string& title, Date startsAt, Json riders)
    {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(startsAt.unixSeconds()), Qt::UTC);
        return Json {{"id", id},
                     {"title", title},
                     {"kind", "group_ride"},
                     {"startAt", at.toString(Qt::ISODateWithMs).toStdString()},
                     {"minutes", 60},
                     {"routeId", "ec-slovenia-2026-mozjanca"},
                     {"visibility", "club"},
                     {"riders", std::move(riders)}};
    }
    // The calendar card's day cells whose mark `name` shows, by day of the month, with their tips.
    std::map<int, QString> marked(const char* name)
    {
        std::map<int, QString> out;
        for (auto* mark : main->items(name)) {
            if (!mark->isVisible())
                continue;
            QQuickItem* cell = mark;
            while (cell && !cell->objectName().startsWith("clubDay."))
                cell = cell->parentItem();
            if (cell)
                out[cell->objectName().mid(8).toInt()] = cell->property("modelData").toMap().value("tip").toString();
        }
        return out;
    }
    const DeskClubOverview* overview(const std::string& id) const
    {
        for (const auto& club : logic->social()->clubs())
            if (club.club.id == id)
                return &club;
        return nullptr;
    }
    bool opened(const std::string& id)
    {
        for (int turn = 0; turn < 200 && !(overview(id) && overview(id)->loaded); ++turn)
            main->settle();
        return overview(id) && overview(id)->loaded;
    }

    localbackend::LocalBackend local;
};

TEST_F(DesktopClubsLiveViewTest, TheShownClubOpensByItselfAndAnotherOpensWhenChosen)
{
    logic->shell()->select(DesktopSection::clubs);
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_NE(main->visibleItem("clubRow.harbour"), nullptr);

    ASSERT_TRUE(opened("harbour"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_NE(main->visibleItem("clubOverview"), nullptr);
    EXPECT_EQ(overview("harbour")->members.size(), 3u) << "the two members and the rider";
    EXPECT_FALSE(overview("drovna")->loaded) << "only the shown club is opened";

    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    ASSERT_TRUE(opened("drovna"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_EQ(overview("drovna")->members.size(), 2u);
}

TEST_F(DesktopClubsLiveViewTest, TheMonthCardMarksTheRidesOfTheMonthTheBackendSends)
{
    // A ride ridden 75 days ago, older than the 60 days of recent rides an opened club reads,
    // so only the month's own request can bring it to the card.
    const Date ridden = accounts.scheduler->now().addingSeconds(-75 * 86400.0);
    clubs().find("harbour")->operator[]("events").push_back(clubRide("old", "Winter Base Ride", ridden, Json::array({"c-lena"})));
    logic->shell()->select(DesktopSection::clubs);
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_TRUE(opened("harbour"));
    EXPECT_TRUE(marked("clubDayRidden").empty()) << "nothing of this month was ridden";

    const QString month = AppLocale::display().toString(
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(ridden.unixSeconds())).date(), QStringLiteral("MMMM yyyy"));
    for (int turn = 0; turn < 4 && main->text("clubCalendarTitle") != month; ++turn) {
        main->click(main->visibleItem("clubCalendarPrevious"));
        main->settle();
    }
    ASSERT_EQ(main->text("clubCalendarTitle"), month);
    for (int turn = 0; turn < 200 && marked("clubDayRidden").empty(); ++turn)
        main->settle();
    const int day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(ridden.unixSeconds())).date().day();
    EXPECT_EQ(marked("clubDayRidden"), (std::map<int, QString> {{day, "Winter Base Ride"}}));
}

} // namespace
} // namespace tarvik::testing
