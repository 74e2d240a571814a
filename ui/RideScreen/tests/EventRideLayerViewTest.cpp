// The event layer over the ride stage as the rider sees it, driven by the real event ride and its
// layer model in virtual time: the pen with the riders in it, the group panel, the finished-ride
// card and the cancellation notice; and the group panel's dropped warning and pace colours.
#include "RideScreenFixture.h"

#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "events/ride/DeskEventRideOverlay.h"
#include "testing/ManualScheduler.h"

#include <QFont>
#include <QQmlExpression>

#include <map>
#include <memory>

namespace tarvik::testing {
namespace {

// Every moment below is counted from this one: 30 seconds before it is `start - 30`, and the end
// of the 45-minute event is `start + 2700`.
constexpr double start = 800000000; // seconds since 2001

// The host is as large as the size passed to `loadRide`, which the position checks count on.
// `overlay` stays null until `make` sets it, so the layer also has to load without a model.
const char* layerBody = R"(Item {
    id: host
    width: 1200; height: 760
    property QtObject overlay
    Rectangle { anchors.fill: parent; color: "#4a5a7a" }
    DeskEventRideLayer { objectName: "layer"; anchors.fill: parent; overlay: host.overlay }
})";

// An empty `id` stands for the rider's own row, as in the "You" entry of `SetUp`; the others carry
// a number.
NearbyRiderRow row(std::optional<uint32_t> id, const std::string& name, double gap, double wkg)
{
    NearbyRiderRow r;
    r.riderID = id;
    r.name = name;
    r.gap = gap;
    r.wattsPerKG = wkg;
    return r;
}

class EventRideLayerView : public ::testing::Test {
protected:
    // The texts checked later come from these values: 45 minutes give 2700 seconds of riding, the
    // title and pace line appear on the panel, and the three rows against `going = 5` match "3 of
    // 5 warming up".
    void SetUp() override
    {
        event.id = "spring-1";
        event.title = "Spring Tempo";
        event.kind = DeskEvent::Kind::groupRide;
        event.startsAt = Date(start);
        event.minutes = 45;
        event.detail = "Pace 2.5–3.0 W/kg";
        event.going = 5;
        event.isGoing = true;
        rows = {row(4, "Ann Lee", 12, 2.8), row(std::nullopt, "You", 0, 3.2), row(9, "Ben", -60, 2.1)};
    }
    // The overlay holds a raw pointer to the ride, a reference to the scheduler and callbacks into
    // this fixture, so it goes first, while all of them still exist.
    void TearDown() override { overlay.reset(); }

    // A new view in one appearance over a new event ride and its layer, `before` the start.
    QQuickItem* make(bool dark, double before = 700)
    {
        // The old overlay has to go before `scheduler` and `rides` are replaced below, because it
        // was built on the previous ones.
        overlay.reset();
        view.reset(); // one view at a time: the appearance is the process's
        view = std::make_unique<RideView>();
        scheduler = std::make_shared<ManualScheduler>(Date(start - before));
        rides = std::make_unique<DeskEventRide>(scheduler);
        // The callbacks read the fixture's fields at each call, so a test can change `wattsPerKg`
        // after `make` and the layer gets the new value. `rows` ignores the date it is given and
        // answers with the same riders at any time.
        DeskEventRideOverlay::Sources sources;
        sources.camera = [this] { return camera; };
        sources.setCamera = [this](VelmoraWorldCamera value) { camera = value; };
        sources.rows = [this](Date) { return rows; };
        sources.wattsPerKg = [this] { return wattsPerKg; };
        sources.stop = [this] { ++stops; };
        overlay = std::make_unique<DeskEventRideOverlay>(rides.get(), std::move(sources), *scheduler);
        view->appearance().setChoice(dark ? "dark" : "light");
        // A null root means the QML did not load. It is handed back rather than asserted here, so
        // callers wrap `make` in `ASSERT_TRUE`.
        QQuickItem* root = view->loadRide(QString::fromLatin1(layerBody), {1200, 760});
        if (root)
            root->setProperty("overlay", QVariant::fromValue<QObject*>(overlay.get()));
        view->settle();
        return root;
    }
    // Moves virtual time to `at` (seconds since 2001) and lets the view catch up.
    void to(double at)
    {
        // The target is absolute and the scheduler takes a difference: after `make(dark)` the
        // clock stands at `start - 700`, so `to(start - 100)` advances it by 600 seconds. Calls
        // within one test therefore have to go forward in time.
        scheduler->advance(at - scheduler->now().secondsSinceReferenceDate());
        view->settle();
    }
    bool shown(const char* name) const
    {
        // An item that doesn't exist counts as not shown, and `isVisible` is also false when a
        // parent is hidden. A misspelt name would therefore satisfy an `EXPECT_FALSE`, so each
        // name should also be expected visible in some test.
        QQuickItem* item = view->find(name);
        return item && item->isVisible();
    }
    // The item must exist, since the result of `find` is used unchecked; assert `shown` first
    // where that is in doubt.
    QString text(const char* name) const { return view->find(name)->property("text").toString(); }

    DeskEvent event;
    std::vector<NearbyRiderRow> rows;
    std::optional<double> wattsPerKg = 3.2;
    // `make` doesn't reset the fields that the callbacks use. A test that loops over both
    // appearances has to put back what its first pass changed, or end that pass on the starting
    // value.
    VelmoraWorldCamera camera = VelmoraWorldCamera::chase;
    int stops = 0;
    std::unique_ptr<RideView> view;
    std::shared_ptr<ManualScheduler> scheduler;
    std::unique_ptr<DeskEventRide> rides;
    std::unique_ptr<DeskEventRideOverlay> overlay;
};

TEST_F(EventRideLayerView, FromThePenToTheFinishedRideCard)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString look = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // The first pass leaves one stop counted and 2.7 W/kg behind, so both go back to their
        // starting values here.
        stops = 0;
        wattsPerKg = 3.2;
        ASSERT_TRUE(make(dark));
        rides->enter(event);
        EXPECT_TRUE(overlay->isDriving());

        // The pen: the warm-up banner over the world, the riders in the pen in the top right.
        to(start - 100);
        EXPECT_TRUE(shown("penBanner"));
        // The banner counts down to the call-up, 30 seconds before the start: 100 - 30 = 70
        // seconds, shown as 1:10.
        EXPECT_EQ(text("penBannerClock"), "1:10");
        EXPECT_EQ(text("penWarmUpLine"), "You'll be moved to the start in 1:10. 3 of 5 warming up.");
        EXPECT_TRUE(shown("eventRiders"));
        EXPECT_FALSE(shown("eventPanel"));
        // The list's right edge keeps 24 points from the right side of the 1200-point host.
        EXPECT_NEAR(view->find("eventRiders")->x() + view->find("eventRiders")->width(), 1200 - 24, 0.5);
        view->keepPicture("event-pen" + look);

        // The call-up moves the world camera to the overview and back.
        to(start - 28);
        // Two seconds after the call-up the camera has been switched through the `setCamera`
        // source; eight seconds later it is back on the view it had before.
        EXPECT_EQ(camera, VelmoraWorldCamera::overview);
        EXPECT_TRUE(shown("penCallUp"));
        to(start - 20);
        EXPECT_EQ(camera, VelmoraWorldCamera::chase);
        // On the line the clock counts to the start itself, so 20 seconds before it reads 0:20.
        EXPECT_EQ(text("penLineClock"), "0:20");

        // Ten minutes in: the group panel with the time left, the bar and the pace.
        to(start + 600);
        ASSERT_TRUE(shown("eventPanel"));
        EXPECT_FALSE(shown("penBanner"));
        EXPECT_EQ(text("eventPanelEyebrow"), QString::fromUtf8("Group ride · Kept together"));
        EXPECT_EQ(text("eventPanelTitle"), "Spring Tempo");
        // Of 2700 seconds 600 have passed, which leaves 2100, or 35:00.
        EXPECT_EQ(text("eventPanelClock"), "35:00");
        EXPECT_EQ(text("eventPanelStatusLabel"), QString::fromUtf8("Pace 2.5\u20133.0 W/kg"));
        EXPECT_EQ(text("eventPanelStatusValue"), "You 3.2");
        EXPECT_EQ(view->find("eventPanelStatusValue")->property("font").value<QFont>().families().value(0),
                  QStringLiteral("Geist Tabular Digits"))
            << "the live value in digits of equal width";
        // The rider's 3.2 W/kg lies above the 3.0 that ends the event's pace range. The later 2.7
        // falls inside 2.5–3.0 and reads as on pace.
        EXPECT_EQ(text("eventPanelCheck"), "Above the pace, ease off");
        EXPECT_EQ(view->find("eventPanelCheck")->property("color").value<QColor>(), QColor(232, 135, 61));
        const double track = view->find("eventPanelTrack")->width();
        // The bar fills in proportion to the time ridden: 600 / 2700 is two ninths of the track,
        // whatever width the layout gives it.
        EXPECT_NEAR(view->find("eventPanelBar")->width(), track * 600 / 2700, 0.5);
        EXPECT_FALSE(shown("eventPanelDropped"));
        EXPECT_TRUE(shown("eventPanelRiders")) << "the riders around the rider under the panel";
        EXPECT_FALSE(shown("eventRiders")) << "the pen's list has gone";
        view->keepPicture("event-panel" + look);

        // On pace.
        wattsPerKg = 2.7;
        // The new value arrives through the callback; moving on by one virtual second lets the
        // panel pick it up.
        to(start + 601);
        EXPECT_EQ(text("eventPanelCheck"), "On pace");

        // The set length has run out: the finished-ride card; keep riding leaves the event.
        to(start + 2701);
        // One second past the 2700 the event lasts, so the card has taken the panel's place.
        ASSERT_TRUE(shown("eventDone"));
        EXPECT_FALSE(shown("eventPanel"));
        EXPECT_EQ(text("eventDoneTitle"), "Spring Tempo");
        // The count matches the three rows, the rider's own among them, and not the five who said
        // they were going.
        EXPECT_EQ(text("eventDoneLine"), "45 min with 3 riders. Keep riding or end the ride.");
        EXPECT_NEAR(view->find("eventDone")->y(), 214, 0.5);
        view->keepPicture("event-done" + look);
        view->click(view->find("eventEndRide"));
        // The `stop` source only counts here and ends nothing, so the card is still up and its
        // other button can be tried in the same pass.
        EXPECT_EQ(stops, 1);
        view->click(view->find("eventKeepRiding"));
        // The ride lets go of the event on the click itself; the card is looked for after one more
        // virtual second.
        EXPECT_FALSE(rides->hasEvent());
        to(start + 2702);
        EXPECT_FALSE(shown("eventDone"));
        EXPECT_EQ(overlay->shown(), "none");
        EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
    }
}

// The pen's cards lie over the world: in the light appearance they are drawn as in the dark one,
// dark glass with the dark palette's accents, never the light glass with the light accent.
TEST_F(EventRideLayerView, ThePensCardsAreDarkInEitherAppearance)
{
    // Each appearance collects four colours in a fixed order: 0 the panel's surface, 1 its icon, 2
    // the finished card's surface, 3 its flag. The checks below go by these indices.
    std::map<bool, std::vector<QColor>> drawn;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(make(dark));
        rides->enter(event);
        to(start + 600);
        ASSERT_TRUE(shown("eventPanelCard"));
        QQuickItem* card = view->find("eventPanelCard");
        // The pixel is taken close to the right edge at half height, to read the card's surface
        // instead of its content.
        drawn[dark].push_back(view->pixel(card, {card->width() - 6, card->height() / 2}));
        drawn[dark].push_back(view->find("eventPanelIcon")->property("color").value<QColor>());
        to(start + 2701);
        ASSERT_TRUE(shown("eventDone"));
        QQuickItem* done = view->find("eventDone");
        drawn[dark].push_back(view->pixel(done, {8, done->height() / 2}));
        QQuickItem* flag = view->find("eventDoneFlag");
        ASSERT_NE(flag, nullptr);
        drawn[dark].push_back(flag->property("color").value<QColor>());
        // The surface is dark: white text reads on it.
        EXPECT_LT(drawn[dark][0].lightness(), 110) << drawn[dark][0].name().toStdString();
        EXPECT_LT(drawn[dark][2].lightness(), 110) << drawn[dark][2].name().toStdString();
    }
    // A failed `ASSERT` leaves the test early, so both lists hold all four colours here. Each
    // channel may differ slightly, because the surfaces are read from rendered pixels.
    for (std::size_t i = 0; i < drawn[false].size(); ++i)
        EXPECT_TRUE(sameColor(drawn[false][i], drawn[true][i], 2)) << i << ": " << drawn[false][i].name().toStdString() << " in the light appearance, "
                                                                   << drawn[true][i].name().toStdString() << " in the dark";
}

TEST_F(EventRideLayerView, ACancelledEventShowsItsNoticeForEightSeconds)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(make(dark, 300));
        rides->enter(event);
        to(start - 299);
        EXPECT_TRUE(shown("penBanner"));
        // No event together with `true` is how the ride learns of a cancellation; the notice's
        // eight seconds run from this moment, `start - 299`.
        rides->follow(std::nullopt, true);
        to(start - 298.75);
        ASSERT_TRUE(shown("eventCancelled"));
        EXPECT_FALSE(shown("penBanner"));
        EXPECT_EQ(text("eventCancelledTitle"), "The host cancelled Spring Tempo");
        EXPECT_EQ(text("eventCancelledNote"), "Your ride goes on.");
        EXPECT_NEAR(view->find("eventCancelled")->y(), 214, 0.5);
        view->keepPicture(dark ? QStringLiteral("event-cancelled-dark") : QStringLiteral("event-cancelled-light"));
        // This is 7.75 seconds after the cancellation, and `start - 291` is exactly eight. Quarter
        // seconds are exact in a double of this size, so rounding can't shift the edge.
        to(start - 291.25);
        EXPECT_TRUE(shown("eventCancelled"));
        to(start - 291);
        EXPECT_FALSE(shown("eventCancelled"));
        EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
    }
}

TEST_F(EventRideLayerView, WithoutAnEventRideNothingShows)
{
    ASSERT_TRUE(make(false));
    QQuickItem* root = view->root();
    // First the layer has no model at all; below it gets one whose ride was never given an event.
    root->setProperty("overlay", QVariant::fromValue<QObject*>(nullptr));
    view->settle();
    for (const char* name : {"penOverlay", "eventRiders", "eventPanel", "eventDone", "eventCancelled"})
        EXPECT_FALSE(shown(name)) << name;
    // A layer whose ride has no event shows nothing either, and the pen is empty.
    root->setProperty("overlay", QVariant::fromValue<QObject*>(overlay.get()));
    // At this same moment the first test sees the pen's banner. Here `enter` was never called, so
    // time alone must bring nothing up.
    to(start - 100);
    EXPECT_EQ(overlay->shown(), "none");
    for (const char* name : {"penOverlay", "eventRiders", "eventPanel", "eventDone", "eventCancelled"})
        EXPECT_FALSE(shown(name)) << name;
}

// The panel is fed by hand, without overlay or ride: `dropped` is set, the other status texts are
// empty, and there is neither progress nor a list of riders.
const char* panelBody = R"(Rectangle {
    width: 360; height: 300; color: "#4a5a7a"
    property var values: ({eyebrow: "Workout together · Kept together", icon: "power", toneLight: "#6A3FC0",
                           toneDark: "#B58CFF", title: "Sweet Spot", clock: "12:01", progress: 0,
                           status: {dropped: true, label: "", value: "", check: "", checkText: ""}})
    DeskEventRidePanel { x: 30; y: 20; values: parent.values }
})";

TEST_F(EventRideLayerView, ADroppedRiderSeesOnlyTheWarning)
{
    for (const bool dark : {false, true}) {
        // Each pass has its own view, gone before the next appearance is chosen. The fixture's
        // `view` stays empty, as `make` isn't called.
        RideView panel;
        panel.appearance().setChoice(dark ? "dark" : "light");
        // This body contains a character outside ASCII, the middle dot, so it is read as UTF-8;
        // `layerBody` is plain ASCII and can go through Latin-1.
        ASSERT_TRUE(panel.loadRide(QString::fromUtf8(panelBody), {360, 300}));
        panel.settle();
        ASSERT_TRUE(panel.find("eventPanelDropped")->isVisible());
        EXPECT_FALSE(panel.find("eventPanelStatus")->isVisible());
        // With `progress` at 0 a purely proportional bar would have no width.
        EXPECT_DOUBLE_EQ(panel.find("eventPanelBar")->width(), 5) << "a stub before any time has passed";
        EXPECT_FALSE(panel.find("eventPanelRiders")->isVisible()) << "no rows, no riders card";
        panel.keepPicture(dark ? QStringLiteral("event-dropped-dark") : QStringLiteral("event-dropped-light"));
        EXPECT_TRUE(panel.warnings.isEmpty()) << panel.warnings.join('\n').toStdString();
    }
}

} // namespace
} // namespace tarvik::testing
