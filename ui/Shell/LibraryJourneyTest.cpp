// The library page as a rider uses it, over the real app model and the local backend, offscreen
// and in virtual time, with real keys and clicks through the window: Ctrl+F puts the typing in
// the search field, a pick in a filter menu closes it and leaves the next click to the page, a
// workout on a bound of the length menu shows under both rows, and a ride started from a filtered
// grid leaves the log clean.

#include "Home/DesktopHomeLogic.h"
#include "JourneyFixture.h"

#include "foundation/SystemClock.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/page/DeskLibraryPageModel.h"
#include "ride/controller/ActiveRideController.h"
#include "training/FirstRideExit.h"
#include "testing/qt/QtMessageLog.h"

#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

class LibraryJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    LibraryJourneyTest() : SignedInRiderApp({.folder = "library-journey-"}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        // Ana's own workouts fill many rows, some exactly on the length menu's bounds.
        const int minutes[] = {20, 25, 30, 30, 35, 40, 45, 45, 50, 55, 60, 60,
                               65, 75, 85, 90, 90, 95, 100, 120, 30, 45, 60, 90};
        int n = 0;
        for (const int length : minutes) {
            Workout tempo;
            tempo.name = "Tempo builder " + std::to_string(++n);
            tempo.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::steady(length * 60.0 - 600, 0.6 + 0.01 * n, 90),
                            WorkoutBlock::steady(300, 0.5)};
            // Saved a second apart: each its own workout.
            ids.push_back(LocalUserWorkoutsRepository(store, std::make_shared<SystemClock>())
                              .save(tempo, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(790000000 + n)));
        }
        open();
        ASSERT_TRUE(shows("desktopLibraryView"));
    }

    DeskLibraryPageModel* page() const { return logic->library()->page(); }
    QQuickItem* searchInput() const { return main->visibleItem("librarySearchInput"); }
    void clickItem(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        main->click(item);
    }
    void clickAt(QPointF at)
    {
        QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        main->settle();
    }
    static QPointF centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }
    // The shown item of that whole name, also in the window's overlay.
    QQuickItem* shown(const QString& name) const
    {
        const std::function<QQuickItem*(QQuickItem*)> under = [&](QQuickItem* item) -> QQuickItem* {
            for (QQuickItem* child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                if (child->objectName() == name)
                    return child;
                if (QQuickItem* found = under(child))
                    return found;
            }
            return nullptr;
        };
        return under(main->window()->contentItem());
    }
    // The first workout card on screen below the filter bar, whose sheet a click opens.
    QQuickItem* cardOnScreen() const
    {
        QQuickItem* bar = main->visibleItem("libraryBar");
        const double below = bar ? bar->mapToScene(QPointF(0, bar->height())).y() : 0;
        for (const std::string& id : ids) {
            QQuickItem* card = main->visibleItem(("workoutCard." + id).c_str());
            if (!card)
                continue;
            const QPointF top = card->mapToScene(QPointF(0, 0));
            if (top.y() > below && top.y() + card->height() < main->window()->height())
                return card;
        }
        return nullptr;
    }

    std::vector<std::string> ids;
};

// Ctrl+F (and Ctrl+2) on the library page, or from another section, gives the search field the
// keys: what the rider types next is the search.
TEST_F(LibraryJourneyTest, CtrlFPutsWhatTheRiderTypesInTheSearchField)
{
    struct Case {
        const char* name;
        // The tab the rider is on.
        const char* tab;
        Qt::Key key;
    };
    const Case cases[] = {
        {"Ctrl+F on the library", "tabLibrary", Qt::Key_F},
        {"Ctrl+2 on the library", "tabLibrary", Qt::Key_2},
        {"Ctrl+F from the history", "tabHistory", Qt::Key_F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page()->setSearchText(QString());
        click("tabLibrary");
        click(c.tab);
        ASSERT_TRUE(!searchInput() || !searchInput()->hasActiveFocus());
        QTest::keyClick(main->window(), c.key, Qt::ControlModifier);
        main->settle();
        ASSERT_TRUE(shows("desktopLibraryView"));
        ASSERT_NE(searchInput(), nullptr);
        EXPECT_TRUE(searchInput()->hasActiveFocus()) << "the search field has no keys";
        main->type(QStringLiteral("Tempo builder 1"));
        EXPECT_EQ(page()->searchText(), QStringLiteral("Tempo builder 1"));
        EXPECT_EQ(main->text("librarySearchInput"), QStringLiteral("Tempo builder 1"));
    }
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

// The first ride's "search" way out (the rider looks for a workout instead) lands in the search
// field as Ctrl+F does.
TEST_F(LibraryJourneyTest, TheFirstRidesWayToTheSearchGivesTheSearchFieldTheKeys)
{
    click("tabHistory");
    model->setFirstRideExit(FirstRideExit::search);
    main->settle();
    ASSERT_TRUE(shows("desktopLibraryView"));
    ASSERT_NE(searchInput(), nullptr);
    EXPECT_TRUE(searchInput()->hasActiveFocus());
    main->type(QStringLiteral("Tempo"));
    EXPECT_EQ(page()->searchText(), QStringLiteral("Tempo"));
}

// A pick in each filter menu closes it, with no error in the log, and the next click on a card
// opens its sheet. The effort menu's level boxes keep it open (several may be ticked); its
// "Any effort" closes it.
TEST_F(LibraryJourneyTest, APickInAFilterMenuClosesItAndTheNextClickReachesThePage)
{
    struct Case {
        const char* pill;
        QString row;
    };
    const Case cases[] = {
        {"lengthPill", QStringLiteral("lengthRow.Up to 30 min")},
        {"lengthPill", QStringLiteral("lengthRow.Any length")},
        {"sortPill", QStringLiteral("sortRow.Shortest first")},
        {"effortPill", QStringLiteral("effortAny")},
    };
    QtMessageLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        clickItem(main->visibleItem(c.pill));
        ASSERT_TRUE(main->visibleItem(c.pill)->property("isOpen").toBool());
        QQuickItem* row = shown(c.row);
        ASSERT_NE(row, nullptr);
        clickAt(centre(row));
        EXPECT_FALSE(main->visibleItem(c.pill)->property("isOpen").toBool()) << "the menu stayed open";
        EXPECT_EQ(shown(QStringLiteral("pillMenu")), nullptr) << "the menu still shows";

        QQuickItem* card = cardOnScreen();
        ASSERT_NE(card, nullptr);
        clickAt(centre(card));
        EXPECT_TRUE(shows("workoutSheet")) << "the click after the pick only closed the menu";
        QTest::keyClick(main->window(), Qt::Key_Escape);
        main->settle();
        ASSERT_FALSE(shows("workoutSheet"));
    }
    EXPECT_EQ(log.count(QStringLiteral("ReferenceError")), 0) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

// Each row's count of the length menu is what choosing it shows, and a workout on a bound two
// rows share counts and shows in both: the counts add up to more than the library holds.
TEST_F(LibraryJourneyTest, AWorkoutOnALengthBoundShowsUnderBothRows)
{
    // Ana's twelve workouts of 30, 45, 60 or 90 minutes.
    const int onBounds = 12;
    const int all = page()->resultCount();
    ASSERT_GT(all, static_cast<int>(ids.size()) - 1);
    int total = 0;
    for (const DeskLengthMenuRow& row : page()->lengthRows()) {
        if (!row.counted)
            continue;
        total += row.count;
        clickItem(main->visibleItem("lengthPill"));
        QQuickItem* item = shown(QStringLiteral("lengthRow.") + row.title);
        ASSERT_NE(item, nullptr) << row.title.toStdString();
        clickAt(centre(item));
        EXPECT_EQ(page()->resultCount(), row.count) << row.title.toStdString();
    }
    EXPECT_GE(total, all + onBounds);
}

// A ride started from a grid the search has cut down: the library page goes beneath the ride
// without a word from its list about rows it no longer has.
TEST_F(LibraryJourneyTest, ARideStartedFromAFilteredGridLeavesTheLogClean)
{
    QtMessageLog log;
    // The whole library first, scrolled through, so the list has made rows far down.
    QQuickItem* list = main->visibleItem("libraryList");
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", 900);
    main->settle();
    list->setProperty("contentY", 0);
    main->settle();

    clickItem(searchInput());
    main->type(QStringLiteral("Tempo builder 2"));
    main->settle();
    ASSERT_LT(page()->resultCount(), static_cast<int>(ids.size()));
    QQuickItem* card = cardOnScreen();
    ASSERT_NE(card, nullptr);
    clickAt(centre(card));
    click("sheetStart");
    ASSERT_TRUE(shows("courseStep"));
    run(0.5);
    click("startRide");
    run(4);
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_EQ(main->item("desktopLibraryView"), nullptr);
    EXPECT_EQ(log.count(QStringLiteral("DelegateModel")), 0) << log.messages().join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
