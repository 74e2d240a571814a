// How the ride display looks over the world: its dark scheme whatever the app's appearance (in the
// light appearance its panels and buttons are as dark as in the dark one), and what moves aside
// for a right-hand column.

#include "RideHUDViewFixture.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

namespace tarvik::testing {
namespace {

// The median lightness (0 to 255) of the pixels of `rect`, the panel's own surface: its text and
// symbols are few pixels against it.
int medianLightness(const QImage& image, const QRect& rect)
{
    std::vector<int> values;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2)
            values.push_back(image.pixelColor(x, y).lightness());
    }
    if (values.empty())
        return -1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

TEST_F(RideHUDView, ThePanelsAndButtonsAreDarkInTheLightAppearance)
{
    const Route route = straightRoute();
    // One long steady block: the presets show beside the steps.
    Workout workout;
    workout.name = "Power target";
    workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
    view.appearance().setChoice(QStringLiteral("light"));
    open(workout, 250, route);
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    ride(4);
    view.move(root, {640, 300});
    ASSERT_TRUE(hud->controlsShown());
    click("ride.pause");
    view.settle();
    ASSERT_TRUE(shows("ride.pauseCard"));

    // Panels: a glass surface; buttons: their round face. Each sampled inset from its edges, where
    // the panel's own colour shows and not the world around its corners.
    struct Place {
        const char* name;
        double inset;
    };
    const std::vector<Place> places {
        {"ride.powerCard", 8},
        {"ride.card.heartRate", 8},
        {"ride.routeCard", 10},
        {"ride.controlsGroup", 14},
        {"ride.pause", 10},
        {"ride.view", 8},
        {"ride.minimize", 8},
        {"ride.powerPresets", 10},
        {"ride.pauseCard", 12},
    };
    const auto lightnessOf = [&](const QImage& picture) {
        std::vector<int> out;
        for (const Place& place : places) {
            QQuickItem* item = view.find(place.name);
            if (!item || !item->isVisible()) {
                ADD_FAILURE() << place.name << " not shown";
                out.push_back(-1);
                continue;
            }
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                                 .adjusted(place.inset, place.inset, -place.inset, -place.inset);
            out.push_back(medianLightness(picture, r.toAlignedRect()));
        }
        return out;
    };
    const QImage light = view.grab();
    keepPicture(light, QStringLiteral("ride-hud-panels-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    const QImage dark = view.grab();
    keepPicture(dark, QStringLiteral("ride-hud-panels-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    view.settle();

    // The world behind the glass follows the appearance and shows through it a little.
    const auto inLight = lightnessOf(light);
    const auto inDark = lightnessOf(dark);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].name);
        EXPECT_GE(inDark[i], 0);
        EXPECT_LT(inDark[i], 70);
        EXPECT_LT(inLight[i], 80) << "a dark surface behind the display's white text";
    }
}

// Beside a right-hand column (here the own course's note) the card row moves aside to keep clear
// of it; the notice below it stays in the middle of the display.
TEST_F(RideHUDView, OnlyTheCardRowMovesAsideForTheRightHandColumn)
{
    const Route route = straightRoute("gpx-morning-loop");
    startRide(&route);
    ASSERT_TRUE(root);
    ride(4);
    const auto centreX = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, 0)).x(); };
    QQuickItem* cards = view.find("ride.cardRow");
    QQuickItem* notice = view.find("ride.notice");
    ASSERT_TRUE(cards && notice);
    const double offset = hud->cardRow().offset;
    ASSERT_LT(offset, -1) << "the row makes room for the column";
    EXPECT_NEAR(centreX(cards), 640 + offset, 0.5);
    EXPECT_NEAR(centreX(notice), 640, 0.5);
}

// The ERG pill is the kit's ghost button on the display's glass: a white wash under the pointer,
// pressed in a little while held, and neither once the pointer leaves.
TEST_F(RideHUDView, TheErgPillWashesUnderThePointerAndPressesIn)
{
    startRide();
    ASSERT_TRUE(root);
    ride(4);
    QQuickItem* erg = view.find("ride.erg");
    QQuickItem* wash = view.find("ride.ergWash");
    ASSERT_TRUE(erg && wash && erg->isVisible());
    struct Step {
        const char* name;
        std::function<void()> act;
        double washAlpha;
        double scale;
    };
    const QPointF middle(erg->width() / 2, erg->height() / 2);
    const std::vector<Step> steps {
        {"at rest", [] {}, 0, 1},
        {"hovered", [&] { view.move(erg, middle); }, 0.06, 1},
        {"pressed", [&] { view.press(erg, middle); }, 0.06, 0.97},
        {"released", [&] { view.release(erg, middle); }, 0.06, 1},
        {"left", [&] { view.move(root, {640, 300}); }, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        view.settle();
        const QColor c = wash->property("color").value<QColor>();
        EXPECT_NEAR(c.alphaF(), step.washAlpha, 0.01);
        if (step.washAlpha > 0) {
            EXPECT_EQ(c.rgb(), QColor(Qt::white).rgb()) << "the dark scheme's wash";
        }
        EXPECT_NEAR(erg->scale(), step.scale, 0.001);
    }
}

} // namespace
} // namespace tarvik::testing
