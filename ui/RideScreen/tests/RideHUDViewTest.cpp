// The ride display over the stage, driven by a real ride: the demo ride from the cover to the end
// ride prompt, the controls and their hint, and the view picks.

#include "ManualAnimationClock.h"
#include "RideHUDViewFixture.h"

#include <QQmlExpression>

#include <algorithm>
#include <vector>

namespace tarvik::testing {
namespace {

TEST_F(RideHUDView, ADemoRideRunsUnderTheDisplayFromTheCoverToTheEndRidePrompt)
{
    startRide();
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    EXPECT_TRUE(shows("ride.loading"));
    EXPECT_EQ(text("loadingWorkout"), "Three blocks");
    EXPECT_TRUE(text("loadingDetail").startsWith(QString::fromUtf8("3m \u00b7 "))) << text("loadingDetail").toStdString();
    EXPECT_TRUE(shows("loadingProgress"));
    ASSERT_TRUE(shows("loadingLockup")) << "the cover carries the product lockup";
    EXPECT_NEAR(view.find("loadingLockup")->property("markHeight").toDouble(), 0.085 * 1280, 1e-9);
    EXPECT_TRUE(shows("loadingStill")) << "the still of the cover's scene";
    EXPECT_TRUE(shows("loadingPool")) << "the dark pool behind the word mark";
    EXPECT_EQ(view.find("loadingStill")->property("source").toString(),
              CoverStill().url(stage->scene(), stage->night()));
    view.keepPicture(QStringLiteral("ride-loading-cover"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    EXPECT_TRUE(view.find("loadingStill")->property("source").toString().endsWith("-dark.jpg"))
        << "the dusk still in the dark";
    view.keepPicture(QStringLiteral("ride-loading-cover-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    view.settle();
    EXPECT_FALSE(shows("ride.hudLayer"));
    QQuickItem* dusk = view.find("ride.dusk");
    ASSERT_TRUE(dusk) << "no course: the dusk landscape";
    EXPECT_TRUE(dusk->inherits("tarvik::DeskDuskLandscape")) << dusk->metaObject()->className();
    EXPECT_EQ(dusk->size(), QSizeF(1280, 800));
    EXPECT_DOUBLE_EQ(dusk->property("sunX").toDouble(), 0.8);
    EXPECT_TRUE(dusk->property("showRoad").toBool());
    ride(1.0);
    EXPECT_TRUE(stage->fading());
    ride(1.0);
    EXPECT_EQ(revealed, 1);
    EXPECT_FALSE(shows("ride.loading"));
    EXPECT_TRUE(view.find("loadingStill")->property("source").toString().isEmpty())
        << "the lifted cover lets its decoded still go";
    EXPECT_EQ(view.find("loadingPool"), nullptr) << "the lifted cover lets its canvas, a window of pixels, go";
    EXPECT_TRUE(view.find("ride.hudLayer")->isEnabled());

    ride(8);
    EXPECT_EQ(cardValue("ride.card.heartRate"), "—") << "no heart-rate monitor on the demo trainer alone";
    EXPECT_NE(cardValue("ride.powerCard"), "—") << "the power card shows the demo trainer's watts";
    EXPECT_EQ(KitView::items(view.find("ride.card.heartRate"), "cardUnit").first()->property("text").toString(),
              "no signal");
    EXPECT_EQ(numeral(view.find("ride.levelText")), "100%");
    // The clock glides with the stage's tween between the ride's seconds.
    EXPECT_EQ(numeral(view.find("ride.elapsedTime")),
              QString::fromStdString(rideClockTime(stage->motion().elapsed->value(scheduler.now()))));
    EXPECT_TRUE(numeral(view.find("ride.remainingTime")).startsWith(QString::fromUtf8("\u22122:")));
    // The landscape's ridges drift with the ride's progress.
    EXPECT_NEAR(dusk->property("drift").toDouble(), controller->state()->elapsed / controller->state()->total, 1e-9);

    // Pause and resume by key and by button.
    view.key(Qt::Key_Space);
    EXPECT_TRUE(controller->state()->isPaused);
    EXPECT_EQ(text("pauseTitle"), "PAUSED");
    EXPECT_EQ(text("pauseHint"), "Press space to resume");
    EXPECT_EQ(view.find("ride.pause")->property("icon").toString(), "play");
    click("ride.pause");
    EXPECT_FALSE(controller->state()->isPaused);
    EXPECT_EQ(view.find("ride.pause")->property("icon").toString(), "pause");

    // Shift by key and by button.
    type('+');
    EXPECT_EQ(numeral(view.find("ride.levelText")), "102%");
    click("ride.minus");
    EXPECT_EQ(numeral(view.find("ride.levelText")), "100%");

    // ERG off: the gear shows and plus shifts.
    click("ride.erg");
    EXPECT_FALSE(controller->state()->ergEnabled);
    EXPECT_TRUE(numeral(view.find("ride.levelText")).startsWith("G"));
    const int gear = controller->state()->gear;
    click("ride.plus");
    EXPECT_EQ(controller->state()->gear, gear + 1);
    click("ride.erg");
    EXPECT_TRUE(controller->state()->ergEnabled);

    // Skip into the 80 % block.
    click("ride.skip");
    ride(2);
    const auto fraction = KitView::items(view.find("ride.powerCard"), "cardUnit");
    EXPECT_EQ(hud->powerCard().secondary.toString(), "200");

    // End: the end-ride prompt opens over the ride.
    click("ride.end");
    EXPECT_TRUE(shows("endRideLayer"));
    EXPECT_EQ(text("endRideTitle"), "End ride?");
}

TEST_F(RideHUDView, TheControlsFadeAndComeBackWithThePointerAndAKeyMapsEveryAction)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    EXPECT_TRUE(shows("ride.controlsHint"));
    ride(5);
    EXPECT_FALSE(hud->controlsShown());
    EXPECT_EQ(view.find("ride.controls")->opacity(), 0);
    EXPECT_FALSE(view.find("ride.controls")->isEnabled()) << "faded controls take no clicks";
    view.move(root, {600, 400});
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_FALSE(shows("ride.controlsHint")) << "the hint shows until the first hide only";
    type('s');
    EXPECT_TRUE(hud->totalsPinned());
    type('x');
    EXPECT_TRUE(controller->state()->ergEnabled);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(leaves, 1) << "escape leaves for the library while the ride goes on";
}

TEST_F(RideHUDView, TheControlsRowSitsInTheGlassGroupWhichShowsItUnchanged)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    QQuickItem* controls = view.find("ride.controls");
    QQuickItem* group = view.find("ride.controlsGroup");
    QQuickItem* pause = view.find("ride.pause");
    ASSERT_TRUE(controls && group && pause);
    bool inGroup = false;
    for (QQuickItem* up = pause->parentItem(); up && up != controls; up = up->parentItem())
        inGroup = inGroup || up == group;
    EXPECT_TRUE(inGroup) << "the row's buttons sit in the group";
    // No shared glass here: the group is exactly its row, at the row's place.
    QQuickItem* row = group->childItems().value(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(group->childItems().size(), 1);
    EXPECT_DOUBLE_EQ(row->x(), 0);
    EXPECT_DOUBLE_EQ(row->y(), 0);
    EXPECT_DOUBLE_EQ(group->width(), row->width());
    EXPECT_DOUBLE_EQ(group->height(), row->height());
    EXPECT_DOUBLE_EQ(controls->implicitWidth(), row->width());
    EXPECT_NEAR(group->y() + group->height() / 2, controls->height() / 2, 0.5) << "centred in the controls' height";
    // A click reaches the buttons through the group.
    click("ride.pause");
    EXPECT_TRUE(controller->state()->isPaused);
}

TEST_F(RideHUDView, ViewPicksFromThePanelAndTheKeysStoreTheRidersChoices)
{
    const Route route = straightRoute();
    startRide(&route);
    ASSERT_TRUE(root);
    ride(3);
    QQuickItem* map = view.find("ride.map2D");
    ASSERT_TRUE(map) << "without a 3D world view the map stands in";
    EXPECT_EQ(map->size(), QSizeF(1280, 800));
    EXPECT_TRUE(view.find("followMap")->property("hasMap").toBool()) << "the map draws the ride's course";
    EXPECT_TRUE(view.find("followMapRider")->isVisible());
    EXPECT_EQ(map->property("routeID").toString(), "velmora-coast");
    EXPECT_DOUBLE_EQ(map->property("distance").toDouble(), controller->state()->route->distanceMeters);
    EXPECT_FALSE(view.find("ride.dusk"));
    EXPECT_EQ(view.find("ride.view")->property("icon").toString(), "box");
    click("ride.view");
    ASSERT_TRUE(shows("ride.viewPanel"));
    auto options = KitView::items(view.find("ride.viewPanel"), "viewOption");
    ASSERT_EQ(options.size(), 5); // 3D world, Map, Satellite; Day, Night
    view.click(options[2]);       // Satellite
    EXPECT_EQ(settings->read("ride.map.style"), "satellite");
    EXPECT_EQ(settings->read("ride.view"), "map");
    EXPECT_FALSE(shows("ride.viewPanel"));
    EXPECT_EQ(view.find("ride.view")->property("icon").toString(), "map");
    type('m');
    EXPECT_EQ(settings->read("ride.view"), "world");
    type('n');
    EXPECT_TRUE(settings->read("ride.world.look").has_value());
    // "c" cycles the world cameras: chase, side, diorama, overview and back.
    for (int expected : {1, 2, 3, 0}) {
        type('c');
        EXPECT_EQ(stage->cameraIndex(), expected);
    }
}

// The course card's elevation strip reads out the elevation and the gradient where the rider is.
TEST_F(RideHUDView, TheElevationStripTellsAssistiveToolsTheElevationAndGradient)
{
    const Route route = straightRoute("velmora-coast", 120.0, 3.0);
    startRide(&route);
    ASSERT_TRUE(root);
    ride(3);
    QQuickItem* strip = view.find("ride.routeElevation");
    ASSERT_TRUE(strip);
    const QString label = strip->property("accessibleLabel").toString();
    EXPECT_TRUE(label.startsWith(QStringLiteral("Elevation profile, 12"))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" percent"))) << label.toStdString();
    EXPECT_EQ(QQmlExpression(qmlContext(strip), strip, QStringLiteral("Accessible.name")).evaluate().toString(), label);
}

TEST_F(RideHUDView, TheControlsHintStandsClearOfTheOpenViewPanelsRows)
{
    const Route route = straightRoute();
    startRide(&route);
    ASSERT_TRUE(root);
    ride(2);
    ASSERT_TRUE(shows("ride.controlsHint"));
    click("ride.view");
    ASSERT_TRUE(shows("ride.viewPanel"));
    EXPECT_TRUE(shows("ride.controlsHint")) << "the open panel pins the controls, and the hint with them";
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem* hint = view.find("ride.controlsHint");
    QQuickItem* panel = view.find("ride.viewPanel");
    const auto options = KitView::items(panel, "viewOption");
    ASSERT_EQ(options.size(), 5); // 3D world, Map, Satellite; Day, Night
    // The Light row: its title and its Day and Night buttons.
    const QRectF lightRow = sceneRect(options[3]->parentItem());
    const QRectF hintRect = sceneRect(hint);
    EXPECT_FALSE(hintRect.intersects(lightRow)) << "hint " << hintRect.y() << "+" << hintRect.height() << ", Light row "
                                                << lightRow.y() << "+" << lightRow.height();
    EXPECT_FALSE(hintRect.intersects(sceneRect(panel))) << "the hint lies over none of the panel's glass";
    EXPECT_LE(hintRect.bottom(), sceneRect(panel).top() - 12 + 0.5) << "it hangs above the panel as it hangs above the row";
    EXPECT_GE(hintRect.top(), 0) << "and stays on screen";
    EXPECT_EQ(hint->property("lineCount").toInt(), 1) << "on one line at its natural size";
    EXPECT_TRUE(shows("ride.controlsHintShadow"));
    view.keepPicture(QStringLiteral("ride-hud-view-panel-hint-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("ride-hud-view-panel-hint-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    // Closed, the hint comes back down over the row.
    click("ride.view");
    EXPECT_FALSE(shows("ride.viewPanel"));
    EXPECT_NEAR(sceneRect(hint).bottom(), sceneRect(view.find("ride.controls")).top() - 12, 0.5);
}

// The chart band: the clocks stand 6 points under the profile; the FTP line shows with the
// controls and while the totals are pinned; a soft shadow lies round the band's drawing.
TEST_F(RideHUDView, TheChartBandKeepsItsClocksUnderTheProfileAndItsFTPLineWithTheControls)
{
    startRide();
    ASSERT_TRUE(root);
    view.window()->requestActivate();
    ride(4);
    view.move(root, {640, 300});
    ASSERT_TRUE(hud->controlsShown());
    QQuickItem* profile = view.find("ride.graphCard");
    QQuickItem* clocks = view.find("ride.chart");
    QQuickItem* canvas = view.find("ride.profile.canvas");
    ASSERT_TRUE(profile && clocks && canvas);
    const double profileBottom = profile->mapToScene({0, profile->height()}).y();
    EXPECT_NEAR(clocks->mapToScene({0, 0}).y(), profileBottom + 6, 0.5) << "the clocks under the profile";
    EXPECT_DOUBLE_EQ(canvas->property("ftpOpacity").toDouble(), 1);

    // The band's shadow shows round its drawing: round the elapsed clock's digits.
    QQuickItem* shadow = view.find("ride.chartBandShadow");
    QQuickItem* elapsed = view.find("ride.elapsedTime");
    ASSERT_TRUE(shadow && elapsed);
    const auto column = [&] {
        const QImage shot = view.grab();
        std::vector<int> out;
        for (double x = 0; x < elapsed->width(); x += 2)
            for (double y = 0; y < elapsed->height() + 6; y += 2) {
                const QPointF at = elapsed->mapToScene({x, y});
                out.push_back(255 - shot.pixelColor(at.toPoint()).lightness());
            }
        return out;
    };
    const std::vector<int> shaded = column();
    shadow->setVisible(false);
    const std::vector<int> bare = column();
    shadow->setVisible(true);
    int deepest = 0;
    for (std::size_t i = 0; i < shaded.size(); ++i)
        deepest = std::max(deepest, shaded[i] - bare[i]);
    view.keepPicture(QStringLiteral("ride-hud-chart-band"));
    EXPECT_GT(deepest, 8) << "the shadow shows";
    // A still ride draws nothing again: the shadow's drawing of the profile sets off no redraw.
    const int paints = canvas->property("paints").toInt();
    for (int frame = 0; frame < 5; ++frame)
        view.settle();
    EXPECT_EQ(canvas->property("paints").toInt(), paints);

    // The controls fade: so does the FTP line; pinned totals bring it back.
    ride(8);
    ASSERT_FALSE(hud->controlsShown());
    EXPECT_DOUBLE_EQ(canvas->property("ftpOpacity").toDouble(), 0);
    type('s');
    ASSERT_TRUE(hud->totalsPinned());
    EXPECT_DOUBLE_EQ(canvas->property("ftpOpacity").toDouble(), 1);
}

} // namespace
} // namespace tarvik::testing

namespace tarvik::testing {
namespace {

// As the controls fade, the cards spring shut from 130 to 84 points; on a window where the card
// row reaches under the nearby panel's corner the emote strip's highest place is measured below
// the row, and it moves once, to where the row settles, not along the spring under the pointer.
TEST_F(RideHUDView, TheEmoteStripsPlaceMovesOnceAsTheCardsSpringShut)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    view.appearance().setReduceMotion(false);
    ManualAnimationClock frames;
    QQuickItem* power = view.find("ride.powerCard");
    ASSERT_TRUE(power);
    ASSERT_EQ(power->height(), 130);
    const double open = hud->emoteStripMinY();
    EXPECT_NEAR(open, 130 + 8, 0.5) << "below the card row";
    std::vector<double> places;
    QObject::connect(hud, &RideHUDModel::emoteStripMinYChanged, [&] { places.push_back(hud->emoteStripMinY()); });
    ride(5);
    ASSERT_FALSE(hud->controlsShown());
    bool midway = false;
    for (int frame = 0; frame < 60; ++frame) {
        frames.step(16);
        view.settle();
        midway = midway || (power->height() > 85 && power->height() < 129);
    }
    EXPECT_TRUE(midway) << "the card springs shut";
    EXPECT_NEAR(power->height(), 84, 0.01);
    EXPECT_EQ(places, std::vector<double> {84 + 8}) << "one move, to the settled row";
}

} // namespace
} // namespace tarvik::testing
