// The events page's logic over lists it is handed, on virtual time: which shelf an event stands
// on and under which day, what the kind filter leaves, and how a card's chip and button follow
// the clock from "going" to the open pen, the ride under way and gone.
#include "DesktopEventsLogic.h"

#include "Home/DesktopHomeLogic.h"
#include "Testing/TestAccounts.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "events/DeskClubOverview.h"
#include "events/DeskEvent.h"
#include "events/store/DeskSocial.h"
#include "testing/ManualScheduler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

// Local noon, so the rides of the next hours fall on the same day whatever the zone.
Date localNoon()
{
    return Date::fromUnix(static_cast<double>(QDateTime(QDate(2026, 6, 10), QTime(12, 0)).toSecsSinceEpoch()));
}

class DesktopEventsLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testAccountsApplication();
        model = AppModel::make(environments(space, testing_support::unconfiguredClient()), testing_support::unconfiguredClient());
        advance(0);
        home.setAppModelObject(model.get());
        ASSERT_NE(home.shell(), nullptr);
        // A preview store: signed in as far as the page can tell, and never asking a backend.
        lists.setPreview(scheduler);
        logic.setHome(&home);
        logic.setSocial(&lists);
        logic.componentComplete();
    }
    void TearDown() override { model->shutdown(); }

    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    // A rider's group ride of 45 minutes starting `startsIn` seconds from now.
    DeskEvent ride(const std::string& id, double startsIn, bool going = false,
                   DeskEvent::Kind kind = DeskEvent::Kind::groupRide) const
    {
        DeskEvent e;
        e.id = id;
        e.title = "Ride " + id;
        e.kind = kind;
        e.startsAt = scheduler->now().addingSeconds(startsIn);
        e.minutes = 45;
        e.routeID = "harbour-loop";
        e.host = DeskEvent::Host::rider("Lena Voss", "LV");
        e.going = 12;
        e.isGoing = going;
        return e;
    }
    // The shelves' keys in order.
    QStringList shelfKeys() const
    {
        QStringList keys;
        for (const DeskEventShelf& shelf : logic.shelves())
            keys << shelf.key;
        return keys;
    }
    QList<DeskEventCardRow> cards(const QString& key) const
    {
        for (const DeskEventShelf& shelf : logic.shelves())
            if (shelf.key == key)
                return shelf.cards;
        return {};
    }
    QStringList ids(const QString& key) const
    {
        QStringList out;
        for (const DeskEventCardRow& card : cards(key))
            out << card.id;
        return out;
    }
    DeskEventCardRow card(const QString& key, const QString& id) const
    {
        for (const DeskEventCardRow& one : cards(key))
            if (one.id == id)
                return one;
        return {};
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(localNoon());
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
    DesktopHomeLogic home;
    DeskSocial lists;
    DesktopEventsLogic logic;
};

// The rider's own rides stand first; "Upcoming" holds every ride still ahead, soonest first,
// with the day named over the first of each day; a ride that is over is on no shelf.
TEST_F(DesktopEventsLogicTest, RidesStandOnTheirShelvesUnderTheirDayAndARideThatIsOverIsLeftOut)
{
    lists.fill({ride("mine", 3600, true), ride("two", 2 * 3600), ride("three", 3 * 3600), ride("tomorrow", 25 * 3600),
                ride("over", -2 * 3600, true)},
               {});

    EXPECT_FALSE(logic.empty());
    EXPECT_EQ(shelfKeys(), (QStringList {"Your rides", "Upcoming"}));
    EXPECT_EQ(ids("Your rides"), (QStringList {"mine"}));
    EXPECT_EQ(ids("Upcoming"), (QStringList {"mine", "two", "three", "tomorrow"}));
    struct Case {
        const char* id;
        const char* day;
        bool dayEnds;
    };
    for (const Case& c : {Case {"mine", "Today", false}, Case {"two", "", false}, Case {"three", "", true},
                          Case {"tomorrow", "Tomorrow", true}}) {
        const DeskEventCardRow shown = card(QStringLiteral("Upcoming"), QString::fromLatin1(c.id));
        EXPECT_EQ(shown.day, QString::fromLatin1(c.day)) << c.id;
        EXPECT_EQ(shown.dayEnds, c.dayEnds) << c.id;
    }
    const DeskEventCardRow mine = card(QStringLiteral("Your rides"), QStringLiteral("mine"));
    EXPECT_TRUE(mine.eyebrow.startsWith(QStringLiteral("Today ")));
    EXPECT_TRUE(mine.eyebrow.endsWith(QStringLiteral(" · 45 min")));
    EXPECT_EQ(mine.host, QStringLiteral("Lena Voss"));
    EXPECT_EQ(mine.action.title, QStringLiteral("Going"));
    EXPECT_EQ(card(QStringLiteral("Upcoming"), QStringLiteral("two")).action.title,
              QStringLiteral("Sign up"));
}

// The kind filter narrows every shelf to its kind; "All" shows them again.
TEST_F(DesktopEventsLogicTest, TheKindFilterLeavesOnlyThatKind)
{
    lists.fill({ride("group", 3600, true), ride("race", 2 * 3600, true, DeskEvent::Kind::race),
                ride("workout", 3 * 3600, false, DeskEvent::Kind::workoutTogether)},
               {});
    QStringList titles;
    for (const DeskEventFilterTab& filter : logic.filters())
        titles << filter.title;
    EXPECT_EQ(titles, (QStringList {"All", "Group rides", "Workouts", "Races"}));

    struct Case {
        const char* filter;
        QStringList yours;
        QStringList upcoming;
    };
    const Case cases[] = {
        {"race", {"race"}, {"race"}},
        {"workoutTogether", {}, {"workout"}},
        {"groupRide", {"group"}, {"group"}},
        {"", {"group", "race"}, {"group", "race", "workout"}},
    };
    for (const Case& c : cases) {
        logic.setFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(ids("Your rides"), c.yours) << c.filter;
        EXPECT_EQ(ids("Upcoming"), c.upcoming) << c.filter;
        EXPECT_EQ(shelfKeys().contains(QStringLiteral("Your rides")), !c.yours.isEmpty()) << c.filter;
    }
}

// As the clock runs, a signed-up ride's card goes from its going count to the open pen ten
// minutes out, to live once it has started, and leaves the page when it ends.
TEST_F(DesktopEventsLogicTest, ACardFollowsTheClockFromGoingToThePenToLiveAndThenGoes)
{
    lists.fill({ride("soon", 15 * 60, true)}, {});
    const auto chip = [this] { return card(QStringLiteral("Your rides"), QStringLiteral("soon")).live; };
    const auto button = [this] {
        return card(QStringLiteral("Your rides"), QStringLiteral("soon")).action.title;
    };
    EXPECT_EQ(chip(), QStringLiteral("12 going"));
    EXPECT_EQ(button(), QStringLiteral("Going"));

    advance(6 * 60);
    EXPECT_EQ(chip(), QStringLiteral("Pen open"));
    EXPECT_EQ(button(), QStringLiteral("Join the pen"));

    advance(10 * 60);
    EXPECT_EQ(chip(), QStringLiteral("Live"));
    EXPECT_EQ(button(), QStringLiteral("Join the ride"));

    advance(45 * 60);
    EXPECT_TRUE(ids("Your rides").isEmpty());
    EXPECT_TRUE(ids("Upcoming").isEmpty());
}

// A club's logo reaches the poster of the ride it hosts as soon as the club has it: the cards
// follow the clubs as they follow the events.
TEST_F(DesktopEventsLogicTest, AClubHostedPosterCarriesTheClubLogoOnceTheClubHasOne)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    lists.setLogoCache(std::filesystem::path(folder.path().toStdString()));
    DeskClubOverview harbour;
    harbour.club.id = "harbour";
    harbour.club.name = "Harbour Riders";
    harbour.club.color = 0x2F6FDE;
    harbour.club.role = DeskClubRole::owner;
    DeskEvent hosted = ride("hosted", 3600, true);
    hosted.host = DeskEvent::Host::club("harbour");
    lists.fill({hosted}, {harbour});
    const auto badge = [this] { return card(QStringLiteral("Your rides"), QStringLiteral("hosted")).hostBadge; };
    ASSERT_EQ(badge().kind, QStringLiteral("club"));
    EXPECT_TRUE(badge().logo.isEmpty());

    QImage mark(512, 512, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    QByteArray png;
    QBuffer out(&png);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(mark.save(&out, "PNG"));
    EXPECT_FALSE(lists.setLogo("harbour", png).has_value()); // a preview store sends nothing
    const QString logo = badge().logo;
    EXPECT_TRUE(logo.startsWith(QStringLiteral("file://") + folder.path())) << logo.toStdString();
}

} // namespace
} // namespace tarvik
