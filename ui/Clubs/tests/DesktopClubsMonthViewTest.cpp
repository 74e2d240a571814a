// The clubs page's month card over the real clubs calls of the local backend: the card asks the
// store for the month it shows and marks the rides of the month the backend sends.

#include "DeskClubDayCell.h"
#include "Home/HomeRideLayer.h"

#include "Testing/LocalBackendPageTest.h"
#include "desktop/DesktopShellModel.h"
#include "diagnostics/AppLocale.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalClubs.h"

#include <QDateTime>

#include <QQuickItem>

#include <map>

namespace tarvik::testing {
namespace {

class DesktopClubsMonthViewTest : public LocalBackendPageTest {
protected:
    void SetUp() override
    {
        LocalBackendPageTest::SetUp();
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"everyone", "owner"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}})}});
    }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    bool opened(const std::string& id)
    {
        const auto loaded = [&] {
            for (const auto& club : logic->social()->clubs())
                if (club.club.id == id)
                    return club.loaded;
            return false;
        };
        for (int turn = 0; turn < 200 && !loaded(); ++turn)
            main->settle();
        return loaded();
    }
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
                out[cell->objectName().mid(8).toInt()] = cell->property("modelData").value<DeskClubDayCell>().tip;
        }
        return out;
    }
};

TEST_F(DesktopClubsMonthViewTest, TheMonthCardMarksTheRidesOfTheMonthTheBackendSends)
{
    // A ride ridden 75 days ago, older than the 60 days of recent rides an opened club reads,
    // so only the month's own request can bring it to the card.
    const Date ridden = accounts.scheduler->now().addingSeconds(-75 * 86400.0);
    clubs().find("harbour")->operator[]("events").push_back(clubRide("old", "Winter Base Ride", ridden, Json::array({"c-lena"})));
    showPage("Tarvik.Clubs", "DesktopClubsView");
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
