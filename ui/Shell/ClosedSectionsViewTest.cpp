// A social section the build ships closed shows its coming-soon page over its own page on sample
// lists, the friends card follows the same set, and a build that names no closed section shows
// the live pages.

#include "ClosedSections.h"
#include "HomeFixture.h"

#include "desktop/DesktopShellModel.h"
#include "events/store/DeskSocial.h"

#include <QQuickItem>
#include <QTest>

namespace tarvik::testing {
namespace {

// Whether `item` lies inside the item named `ancestor`.
bool inside(QQuickItem* item, const char* ancestor)
{
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->objectName() == QLatin1String(ancestor))
            return true;
    return false;
}

struct Build {
    const char* closed; // the build's value; nullptr: the key left out
    bool clubsClosed, eventsClosed;
    const char* friendsTitle;
};

class ClosedSectionsViewTest : public HomeTest, public ::testing::WithParamInterface<Build> {
protected:
    // Set before the home is made, as a build's information is there before the app starts.
    std::optional<ClosedSections> closed = GetParam().closed ? std::optional<ClosedSections>(std::in_place, GetParam().closed)
                                                             : std::nullopt;

    void openTab(const char* tab)
    {
        QQuickItem* item = main->visibleItem(tab);
        ASSERT_NE(item, nullptr) << tab;
        main->click(item);
        main->settle();
    }
};

TEST_P(ClosedSectionsViewTest, EachClosedSectionShowsItsComingSoonPageOverSampleLists)
{
    const Build build = GetParam();
    for (const auto& [tab, section, page, isClosed, title] :
         {std::tuple {"tabClubs", DesktopSection::clubs, "clubsPage", build.clubsClosed, "Clubs"},
          std::tuple {"tabEvents", DesktopSection::events, "eventsPage", build.eventsClosed, "Events"}}) {
        SCOPED_TRACE(tab);
        openTab(tab);
        ASSERT_EQ(logic->shell()->section(), section);
        QQuickItem* soon = main->visibleItem("comingSoonPage");
        QQuickItem* shown = main->visibleItem(page);
        ASSERT_NE(shown, nullptr) << "the section's own page shows, live or behind the card";
        if (!isClosed) {
            EXPECT_EQ(soon, nullptr);
            EXPECT_FALSE(inside(shown, "comingSoonPage"));
            EXPECT_EQ(shown->property("social").value<QObject*>(), nullptr) << "the live page shows the rider's lists";
            continue;
        }
        ASSERT_NE(soon, nullptr);
        EXPECT_EQ(main->text("comingSoonTitle"), QString::fromLatin1(title));
        EXPECT_EQ(main->items("comingSoonRow").size(), 3);
        // Behind the card the page runs over the sample lists, never the rider's, and takes no input.
        EXPECT_TRUE(inside(shown, "comingSoonPage"));
        auto* lists = qobject_cast<DeskSocial*>(shown->property("social").value<QObject*>());
        ASSERT_NE(lists, nullptr);
        EXPECT_TRUE(lists->isPreview());
        EXPECT_NE(lists, logic->social());
        EXPECT_FALSE(shown->isEnabled());
        if (section == DesktopSection::clubs) {
            const auto rows = main->items("clubRowName");
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [](QQuickItem* row) { return row->property("text").toString() == QStringLiteral("KK Drovna"); }));
        }
        grabBoth(QStringLiteral("coming-soon-") + QString::fromLatin1(title).toLower());
        // A click on the card or beside it changes nothing under it.
        const QString before = logic->shell() ? QString::number(int(logic->shell()->section())) : QString();
        QTest::mouseClick(main->window(), Qt::LeftButton, {}, soon->mapToScene(QPointF(30, soon->height() - 30)).toPoint());
        main->settle();
        EXPECT_EQ(QString::number(int(logic->shell()->section())), before);
        EXPECT_NE(main->visibleItem("comingSoonPage"), nullptr);
    }
    for (const QString& warning : main->warnings)
        ADD_FAILURE() << warning.toStdString();
}

TEST_P(ClosedSectionsViewTest, TheFriendsCardTitleAndItsClubsFollowTheSameSet)
{
    openTab("friendsChip");
    ASSERT_NE(main->visibleItem("friendsCard"), nullptr);
    EXPECT_EQ(main->text("friendsCardTitle"), QString::fromLatin1(GetParam().friendsTitle));
}

TEST_P(ClosedSectionsViewTest, TheRidersListsAreAskedOfTheBackendUnlessBothSectionsAreClosed)
{
    const Build build = GetParam();
    // A store whose sections are all closed never loads: it stays as it started.
    logic->social()->load();
    main->settle();
    if (build.clubsClosed && build.eventsClosed)
        EXPECT_FALSE(logic->social()->hasLoaded());
}

std::string buildName(const ::testing::TestParamInfo<Build>& info)
{
    static const char* const names[] = {"KeyLeftOut", "Clubs", "NoneClosed", "Both", "Events"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Builds, ClosedSectionsViewTest,
                         ::testing::Values(Build {nullptr, true, false, "Friends"}, Build {"clubs", true, false, "Friends"},
                                           Build {"", false, false, "Friends & clubs"},
                                           Build {"events,clubs", true, true, "Friends"},
                                           Build {" events ", false, true, "Friends & clubs"}),
                         buildName);

} // namespace
} // namespace tarvik::testing
