/*
 * Drives the shared scroll tracker through starts and ends, and counts its signal, which must come
 * once for each real change of state.
 */
#include "DeskScrolling.h"

#include "KitFixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

TEST(DeskScrolling, OneLiveScrollAtATimeFromItsStartToItsEnd)
{
    kitApplication();
    QQuickWindow window;
    QQuickItem first(window.contentItem());
    QQuickItem second(window.contentItem());
    QQuickItem outside;
    DeskScrolling& scrolling = DeskScrolling::shared();
    QSignalSpy changes(&scrolling, &DeskScrolling::activeChanged);

    scrolling.began(&outside);
    EXPECT_FALSE(scrolling.active()) << "a view in no window scrolls no window";
    scrolling.began(&first);
    EXPECT_TRUE(scrolling.active());
    scrolling.began(&second);
    EXPECT_EQ(changes.count(), 1) << "a second start while scrolling changes nothing";
    scrolling.ended();
    EXPECT_FALSE(scrolling.active());
    // Nothing is live by now, so this end is silent: the total stays at two, one signal from the
    // first start and one from the first end.
    scrolling.ended();
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
} // namespace tarvik::testing
