#include "KitFixture.h"
#include "ManualAnimationClock.h"

#include <QQuickItem>

#include <algorithm>
#include <cstdlib>

namespace tarvik::testing {
namespace {

// How far the lightest or darkest pixel of an item's area stands from the surface under it, in
// grey levels: a spinner the rider can see stands well apart from its page.
int standsApart(const QImage& image, QQuickItem* item, const QColor& surface)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const int base = qGray(surface.rgb());
    int most = 0;
    for (int y = int(area.top()); y < int(area.bottom()); ++y)
        for (int x = int(area.left()); x < int(area.right()); ++x)
            most = std::max(most, std::abs(qGray(image.pixel(x, y)) - base));
    return most;
}

TEST(DeskSpinner, StandsApartFromThePageInBothLooks)
{
    ManualAnimationClock clock;
    KitView view;
    QQuickItem* root = view.load(
        "Rectangle { width: 60; height: 60; color: Desk.panel\n"
        "  DeskSpinner { objectName: 'spinner'; anchors.centerIn: parent; width: 24; height: 24; running: true } }",
        {60, 60});
    ASSERT_TRUE(root);
    QQuickItem* spinner = view.item("spinner");
    ASSERT_TRUE(spinner);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        view.appearance().setChoice(dark ? "dark" : "light");
        view.settle();
        clock.step(600); // past its fade-in
        const QImage grab = view.grab();
        const QColor panel = root->property("color").value<QColor>();
        // The stock spinner, in the light palette's ink, stands only a few levels off the dark
        // look's panel.
        EXPECT_GT(standsApart(grab, spinner, panel), 90);
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(DeskSpinner, TakesASurfacesOwnInk)
{
    ManualAnimationClock clock;
    KitView view;
    QQuickItem* root = view.load(
        "Rectangle { width: 60; height: 60; color: '#1a1a1e'\n"
        "  DeskSpinner { objectName: 'spinner'; anchors.centerIn: parent; width: 24; height: 24; running: true; ink: 'white' } }",
        {60, 60});
    ASSERT_TRUE(root);
    view.settle();
    clock.step(600);
    EXPECT_GT(standsApart(view.grab(), view.item("spinner"), QColor("#1a1a1e")), 150);
}

} // namespace
} // namespace tarvik::testing
