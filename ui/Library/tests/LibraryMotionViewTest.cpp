// The library page's motion on virtual time: the power target rolling to a step in 0.15 s, a new
// summary period easing the card's content in over 0.2 s, a card's outline fading in 0.12 s, a
// card chosen with the keys scrolled to on a 0.15 s ease; and none of it under reduce motion.

#include "LibraryPageViewFixture.h"

#include "Design/tests/ManualAnimationClock.h"

namespace tarvik {
namespace {

class LibraryMotionViewTest : public LibraryPageViewTest {
protected:
    QQuickItem* inside(const char* parent, const char* name) const
    {
        QQuickItem* under = find(parent);
        return under ? testing::KitView::items(under, name).value(0) : nullptr;
    }
    // Virtual time a frame at a time, the events of each frame handled as the window would.
    void step(int milliseconds)
    {
        for (int left = milliseconds; left > 0; left -= 16) {
            clock->step(std::min(left, 16));
            QCoreApplication::processEvents();
        }
    }
    // Made before the view, so every animation of it runs on this clock.
    std::unique_ptr<testing::ManualAnimationClock> clock = std::make_unique<testing::ManualAnimationClock>();
};

TEST_F(LibraryMotionViewTest, ThePowerTargetRollsToItsStepOnAQuickEase)
{
    open(false, true);
    QQuickItem* flip = inside("holdText", "flipText");
    ASSERT_NE(flip, nullptr);
    tap(find("powerRaise"));
    EXPECT_EQ(text("holdText"), QStringLiteral("Hold 185 W"));
    step(64);
    EXPECT_GT(flip->y(), 0.5) << "the new value is on its way up";
    step(112);
    EXPECT_DOUBLE_EQ(flip->y(), 0) << "in place after 0.15 s";
    EXPECT_DOUBLE_EQ(flip->opacity(), 1);
}

TEST_F(LibraryMotionViewTest, ANewPeriodEasesTheSummaryIn)
{
    open(false, true);
    QQuickItem* total = find("summaryTime");
    ASSERT_NE(total, nullptr);
    tap(find("segment.year"));
    EXPECT_EQ(page->summaryPeriod(), QStringLiteral("year"));
    step(48);
    EXPECT_GT(total->opacity(), 0.05);
    EXPECT_LT(total->opacity(), 0.95) << "easing in";
    step(176);
    EXPECT_DOUBLE_EQ(total->opacity(), 1);
    page->setSummaryPeriod(QStringLiteral("month"));
}

TEST_F(LibraryMotionViewTest, ACardsOutlineFadesInAsThePointerComes)
{
    open(false, true);
    QQuickItem* card = find("workoutCard.remote:ss");
    ASSERT_NE(card, nullptr);
    QQuickItem* outline = testing::KitView::items(card, "cardOutline").value(0);
    ASSERT_NE(outline, nullptr);
    EXPECT_DOUBLE_EQ(outline->opacity(), 0);
    view->move(card, {40, 40});
    step(48);
    EXPECT_GT(outline->opacity(), 0.05);
    EXPECT_LT(outline->opacity(), 1);
    step(96);
    EXPECT_DOUBLE_EQ(outline->opacity(), 1);
}

TEST_F(LibraryMotionViewTest, ACardChosenWithTheKeysIsScrolledToOnAnEase)
{
    open(false, true);
    QQuickItem* list = find("libraryList");
    ASSERT_NE(list, nullptr);
    const double top = list->property("contentY").toDouble();
    const int last = page->rows()->rowCount() - 1;
    QMetaObject::invokeMethod(page.get(), "scrollToRow", Q_ARG(int, last));
    const double start = list->property("contentY").toDouble();
    EXPECT_DOUBLE_EQ(start, top) << "not there at once";
    step(64);
    const double midway = list->property("contentY").toDouble();
    EXPECT_GT(midway, top);
    step(112);
    const double end = list->property("contentY").toDouble();
    EXPECT_GT(end, midway);
    step(64);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), end) << "there after 0.15 s and a frame";
}

TEST_F(LibraryMotionViewTest, UnderReduceMotionEverythingIsAtItsEndAtOnce)
{
    open(false, false);
    QQuickItem* flip = inside("holdText", "flipText");
    ASSERT_NE(flip, nullptr);
    tap(find("powerRaise"));
    EXPECT_DOUBLE_EQ(flip->y(), 0);
    tap(find("segment.week"));
    EXPECT_DOUBLE_EQ(find("summaryTime")->opacity(), 1);
    QQuickItem* list = find("libraryList");
    const double top = list->property("contentY").toDouble();
    QMetaObject::invokeMethod(page.get(), "scrollToRow", Q_ARG(int, page->rows()->rowCount() - 1));
    EXPECT_GT(list->property("contentY").toDouble(), top);
    page->setSummaryPeriod(QStringLiteral("month"));
}

} // namespace
} // namespace tarvik
