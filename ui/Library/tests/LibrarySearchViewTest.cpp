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
    // A visible item of the window (a popup's too) that shows `text`; none when nothing does.
    QQuickItem* shownText(const QString& text)
    {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            if (!item->isVisible())
                return nullptr;
            // Drawn text only: a control or a tip's hover area holds the words without showing them.
            if (item->inherits("QQuickText") && item->property("text").toString() == text)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child))
                    return found;
            return nullptr;
        };
        return search(view->window()->contentItem());
    }
    // The search field with room below it for the hint card, as a PNG to look at.
    void keepBar(const QString& name, int above = 12)
    {
        QQuickItem* field = find("librarySearch");
        ASSERT_TRUE(field);
        const QRect area = field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).toAlignedRect();
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view->grab().copy(area.adjusted(-16, -above, 420, 60)).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The clear button comes with text, its icon centred in it, and its tip says what it does and
// which key does it too; an empty field shows the key cap instead.
TEST_F(LibrarySearchViewTest, TheClearButtonAndItsTipComeWithText)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        page->setSearchText(QString());
        open(dark);
        EXPECT_EQ(find("librarySearchClear"), nullptr);
        type("vo2");
        QQuickItem* clear = find("librarySearchClear");
        ASSERT_NE(clear, nullptr);
        QQuickItem* icon = find("librarySearchClearIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)),
                  clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2)));
        EXPECT_EQ(icon->width(), clear->width());
        EXPECT_EQ(icon->height(), clear->height());

        EXPECT_EQ(shownText(QStringLiteral("Clear search (Esc)")), nullptr);
        // No waiting for the rest: the tip's delay is taken out, the pointer really moves there.
        clear->setProperty("tipDelay", 0);
        view->move(clear, {clear->width() / 2, clear->height() / 2});
        view->settle();
        QQuickItem* tip = shownText(QStringLiteral("Clear search (Esc)"));
        ASSERT_NE(tip, nullptr) << "no tip over the clear button";
        const QRectF tipArea = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
        EXPECT_FALSE(tipArea.intersects(clear->mapRectToScene(QRectF(0, 0, clear->width(), clear->height()))))
            << "the tip covers the button";
        keepBar(dark ? QStringLiteral("library-search-clear-dark") : QStringLiteral("library-search-clear-light"), 40);

        view->click(clear);
        view->settle();
        EXPECT_EQ(page->searchText(), QString());
        EXPECT_TRUE(page->searchFocused()) << "the field keeps the keys";
        EXPECT_EQ(find("librarySearchClear"), nullptr);
        EXPECT_EQ(shownText(QStringLiteral("Clear search (Esc)")), nullptr);
    }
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
            // The hint floats between the bar and the result line: above it, the rider moves across
            // until level with it and then down, as down from a control further along the bar
            // lands on the result line beneath the hint.
            const QPointF from = centre(at), to = centre(pin);
            const bool across = std::abs(to.y() - from.y()) <= at->height() / 2 ||
                                (to.y() > from.y() && std::abs(to.x() - from.x()) > at->width() / 2);
            if (!across)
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
