// The library's search field as a rider meets it: the clear button and its tip, and the hint
// card's "Make these filters" button reached and pressed with the mouse or a controller.

#include "LibraryPageViewFixture.h"

#include "Controller/DesktopControllerNavigator.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"
#include "devices/ControllerNavigation.h"

namespace tarvik {
namespace {

class LibrarySearchViewTest : public LibraryPageViewTest {
protected:
    void type(const std::string& text)
    {
        view->click(find("librarySearchInput"));
        for (const char c : text)
            QTest::keyClick(view->window(), c);
        view->settle();
    }
    // The query is the typed words alone, with the length 35 to 50 minutes and the efforts hard
    // and very hard as filters.
    void expectPinned()
    {
        const DeskLibraryQuery& query = state.query();
        EXPECT_EQ(query.text, "vo2");
        EXPECT_EQ(query.length, (DeskLengthRange {35, 50}));
        EXPECT_EQ(query.efforts, (std::set<WorkoutDifficulty> {WorkoutDifficulty::hard, WorkoutDifficulty::veryHard}));
        EXPECT_EQ(page->lengthValue(), QStringLiteral("35\u201350 min"));
        EXPECT_EQ(page->effortValue(), QStringLiteral("Hard +1"));
        EXPECT_EQ(find("librarySearchHint"), nullptr) << "the text reads no length or effort any more";
    }
    // The search field with room below it for the hint card, as a PNG to look at.
    void keepBar(const QString& name)
    {
        QQuickItem* field = find("librarySearch");
        ASSERT_TRUE(field);
        const QRect area = field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).toAlignedRect();
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view->grab().copy(area.adjusted(-16, -12, 420, 60)).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The clear button comes with text, and says what it does and which key does it too; an empty
// field shows the key cap instead.
TEST_F(LibrarySearchViewTest, TheClearButtonAndItsTipComeWithText)
{
    open(false);
    EXPECT_EQ(find("librarySearchClear"), nullptr);
    EXPECT_EQ(find("librarySearchClearTip"), nullptr);
    type("vo2");
    QQuickItem* clear = find("librarySearchClear");
    ASSERT_NE(clear, nullptr);
    QQuickItem* tip = find("librarySearchClearTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Clear search (Esc)"));
    EXPECT_EQ(tip->parentItem(), clear);

    view->click(clear);
    view->settle();
    EXPECT_EQ(page->searchText(), QString());
    EXPECT_TRUE(page->searchFocused()) << "the field keeps the keys";
    EXPECT_EQ(find("librarySearchClear"), nullptr);
    EXPECT_EQ(find("librarySearchClearTip"), nullptr);
}

// A rider on the bike moves the controller's ring to "Make these filters" and presses select: the
// typed length and effort become filters, the words stay, and the card goes.
TEST_F(LibrarySearchViewTest, TheControllerReachesAndPressesMakeTheseFilters)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        page->setSearchText(QString());
        page->setLength(0, 180);
        page->clearEfforts();
        open(dark);
        type("45 min hard vo2");
        QQuickItem* pin = find("librarySearchPin");
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->property("text").toString(), QStringLiteral("Make these filters"));
        EXPECT_TRUE(pin->property("controllerTarget").toBool());
        EXPECT_FALSE(pin->property("controllerPrimary").toBool());
        EXPECT_EQ(pin->property("controllerCornerRadius").toDouble(), 8);
        keepBar(dark ? QStringLiteral("library-search-filters-button-dark") : QStringLiteral("library-search-filters-button-light"));

        auto scheduler = std::make_shared<ManualScheduler>();
        QQuickWindow* window = view->window();
        DesktopControllerNavigator navigator(scheduler, [window] { return window; });
        const auto press = [&](ControllerNavigation button) {
            navigator.receive(button);
            scheduler->runDue();
            scheduler->advance(0.05);
            view->settle();
        };
        const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
        // The first button shows the ring; then the rider steers it towards the button.
        press(ControllerNavigation::down);
        ASSERT_TRUE(navigator.isActive());
        for (int step = 0; step < 30; ++step) {
            QQuickItem* at = DesktopControllerNavigatorInternals::focusedItem(navigator);
            ASSERT_NE(at, nullptr);
            if (at == pin)
                break;
            const QPointF from = centre(at), to = centre(pin);
            if (std::abs(to.y() - from.y()) > at->height() / 2)
                press(to.y() < from.y() ? ControllerNavigation::up : ControllerNavigation::down);
            else
                press(to.x() < from.x() ? ControllerNavigation::left : ControllerNavigation::right);
        }
        ASSERT_EQ(DesktopControllerNavigatorInternals::focusedItem(navigator), pin);
        EXPECT_EQ(page->searchText(), QStringLiteral("45 min hard vo2")) << "moving the ring changes nothing";

        press(ControllerNavigation::select);
        expectPinned();
        EXPECT_EQ(find("librarySearchInput")->property("text").toString(), QStringLiteral("vo2"));
    }
}

// The mouse presses the same button, and the field keeps its focus for more typing.
TEST_F(LibrarySearchViewTest, ClickingMakeTheseFiltersPinsTheTypedLengthAndEffort)
{
    open(false);
    type("45 min hard vo2");
    tap(find("librarySearchPin"));
    view->settle();
    expectPinned();
    EXPECT_TRUE(page->searchFocused());
}

} // namespace
} // namespace tarvik
