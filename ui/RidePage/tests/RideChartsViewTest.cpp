/*
 * Puts the pointer on the charts of the ride page and checks what lights up, which card appears
 * and where it stands. The fixture loads the analysis or workout page in an offscreen window; a
 * test then scrolls to a widget, hovers or drags, and compares the page's focus (hovered second,
 * highlight, selection) with what the items show. The focus is shared by the widgets, so a test
 * clears a selection it does not want and moves the pointer to the page bar to end a hover. Many
 * tests also keep pictures in both appearances. Two short tests at the end cover colours and row
 * wrapping.
 */
#include "RidePageViewFixture.h"

#include "DeskRideChartHover.h"
#include "DeskRideInk.h"
#include "DeskRideMapView.h"
#include "DeskRideTrackPlot.h"
#include "RidePage/testing/DeskRideTrackPlotInternals.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/page/qt/RidePageFocus.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvik::testing {
namespace {

// The texts of the visible items of that name under `under`. Hidden ones are skipped, since a card
// keeps its items while it is not shown.
QStringList texts(QQuickItem* under, const char* name)
{
    QStringList out;
    for (auto* item : KitView::items(under, name))
        if (item->isVisible())
            out << item->property("text").toString();
    return out;
}

// The insights a loaded history would give: three weeks of fitness and a 90-day best curve.
RideInsights insightsOf(const RidePageHost& host)
{
    RideInsights insights;
    RideFitness fitness;
    // One entry a day, 86400 seconds apart. The first value climbs from 40 to 50 over the 21 days;
    // the second repeats weekly between 35 and 53, so the two lines cross and cannot be taken for
    // each other.
    for (int day = 0; day < 21; ++day)
        fitness.days.push_back({Date(700'000'000.0 + day * 86400.0), 40.0 + day * 0.5, 35.0 + (day % 7) * 3.0});
    fitness.rideTSS = 84.3;
    insights.fitness = fitness;
    RidePowerCurveComparison curve;
    curve.ride = host.ctx()->analysis.powerCurve;
    // The best curve lies 6 % above the ride except at 300 seconds, where it lies 3 % below: for
    // 300 W the best is 291 W there and 318 W elsewhere. The five-minute card can therefore say
    // "above your best". Past 1200 seconds there is no best to compare with.
    for (const auto& p : curve.ride)
        if (p.seconds <= 1200)
            curve.best.push_back({p.seconds, p.watts * (p.seconds == 300 ? 0.97 : 1.06)});
    insights.curve = curve;
    return insights;
}

class RideChartsViewTest : public RidePageViewFixture {
protected:
    // The insights go in before the page is selected and loaded, so the fitness and best-curve
    // charts have their data when they are first drawn. Returns null when the page does not load.
    QQuickItem* openAnalysis(bool dark = false)
    {
        host->setInsights(insightsOf(*host));
        host->select("analysis");
        return load(dark);
    }
    // The workout page in a window low enough that its time-in-zone widget, near the page's end,
    // scrolls up to the pin; that widget's heart-rate Z2 segment.
    QQuickItem* openLowWorkoutsZone(bool dark)
    {
        host->select("workout");
        if (dark)
            view.appearance().setChoice("dark");
        view.engine().rootContext()->setContextProperty("pageHost", host.get());
        if (!view.load(QStringLiteral("import Tarvik.RidePage\nDeskRidePageView { width: 1600; height: 480; host: pageHost }"), {1600, 480}))
            return nullptr;
        auto* widget = findShown("ride.widget.timeInZone");
        // Segments are numbered from 0, so #1 is Z2. A missing widget gives an empty list and in
        // the end null, which the calling test asserts on.
        const auto segments = widget ? KitView::items(widget, "ride.zoneSegment.Heart rate#1") : QList<QQuickItem*> {};
        return segments.size() == 1 ? segments.first() : nullptr;
    }
    // The last zone card of the widget, which is the heart-rate row's; tests that hover a power
    // segment take the first. The widget has to be on the page, as nothing here checks for null.
    QQuickItem* zoneCard() const { return KitView::items(findShown("ride.widget.timeInZone"), "ride.zoneCard").last(); }
    RidePageFocus& focus() { return *host->focus(); }
    // An item of the profile widget on the page (not of a gallery preview).
    QQuickItem* ofProfile(const char* name) const
    {
        const auto all = KitView::items(findShown("ride.widget.profile"), name);
        return all.isEmpty() ? nullptr : all.first();
    }
    // Moves the pointer over `item` at a point of it and lets the page follow.
    void hover(QQuickItem* item, QPointF at)
    {
        view.move(item, at);
        view.settle();
    }
};

// Decoupling is left out by the page for this ride: its normalized power is far above its average.
const std::vector<std::string> chartKinds {"profile", "peakPower", "powerZones", "heartRateZones", "powerCurve",
                                           "powerDistribution", "heartRateDistribution", "cadenceDistribution",
                                           "heartRateByInterval", "heartRateRecovery", "powerHeartRate", "fitness",
                                           "variability", "efficiency"};

// Each chart of the analysis page with the pointer on it, in both appearances.
void pictureEveryChart(bool dark, const std::function<QQuickItem*(const std::string&)>& find,
                       const std::function<void(QQuickItem*)>& show, KitView& view)
{
    // Each widget is scrolled into view before the pointer moves, because the pointer has to land
    // inside the window. A kind that is missing stops the loop with its name.
    for (const auto& kind : chartKinds) {
        auto* widget = find("ride.widget." + kind);
        ASSERT_TRUE(widget) << kind;
        EXPECT_TRUE(widget->isVisible()) << kind;
        show(widget);
        // The possible plot names are tried in turn. A widget without any of them, such as a zone
        // list, is simply pictured without a hover.
        for (const char* plot : {"ride.profilePlot", "ride.histogramPlot", "ride.scatterPlot", "ride.powerCurvePlot",
                                 "ride.repPlot", "ride.fitnessPlot"}) {
            const auto plots = KitView::items(widget, plot);
            if (!plots.isEmpty())
                view.move(plots.first(), {plots.first()->width() * 0.45, plots.first()->height() * 0.5});
        }
        keepPicture(view.grab(), QString::fromStdString("chart-" + kind + (dark ? "-dark" : "-light")));
    }
}

TEST_F(RideChartsViewTest, TheAnalysisPageShowsEveryChart)
{
    ASSERT_TRUE(openAnalysis());
    // Checked once after the load and again at the end, so that a QML warning raised only by
    // scrolling or hovering is caught too.
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
    pictureEveryChart(
        false, [this](const std::string& n) { return findShown(n); },
        [this](QQuickItem* w) { scrollTo(w, 240); }, view);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
}

TEST_F(RideChartsViewTest, TheAnalysisPageShowsEveryChartInTheDark)
{
    ASSERT_TRUE(openAnalysis(true));
    pictureEveryChart(
        true, [this](const std::string& n) { return findShown(n); },
        [this](QQuickItem* w) { scrollTo(w, 240); }, view);
    // The loop left the page scrolled down; back at the top, the last picture shows the page from
    // its beginning.
    auto* scroll = find("ride.pageScroll");
    scroll->setProperty("contentY", 0);
    view.settle();
    keepPicture(view.grab(), "ride-analysis-dark");
}

TEST_F(RideChartsViewTest, HoveringTheProfileMovesThePageCursorAndShowsTheReadout)
{
    ASSERT_TRUE(openAnalysis());
    auto* plot = findShown("ride.profilePlot");
    ASSERT_TRUE(plot);
    scrollTo(findShown("ride.widget.profile"), 80);
    const int records = static_cast<int>(host->ctx()->ride.records.size());
    for (double fraction : {0.1, 0.5, 0.9}) {
        // The plot keeps 40 points free on both sides, and the rest spans the records, one per
        // second. With a width of 1080 and 1800 records, the fraction 0.5 gives x = 540, and (540
        // - 40) / 1000 * 1800 is second 900.
        const double plotWidth = plot->width() - 80;
        const double x = 40 + plotWidth * fraction;
        hover(plot, {x, plot->height() / 2});
        const int second = static_cast<int>(std::lround((x - 40) / plotWidth * records));
        ASSERT_TRUE(focus().hoverSecond());
        EXPECT_NEAR(*focus().hoverSecond(), second, 1) << fraction;
        auto* readout = ofProfile("ride.profileReadout");
        ASSERT_TRUE(readout);
        ASSERT_TRUE(readout->isVisible()) << plot->property("card").value<DeskRideChartHover>().title.toStdString() << " "
                                          << readout->property("visible").toBool() << readout->parentItem()->isVisible();
        EXPECT_EQ(ofProfile("ride.readoutTime")->property("text").toString().toStdString(), rideClockTime(*focus().hoverSecond()));
        // The card sits right of the cursor, or left of it near the right edge.
        const double cursor = 40 + plotWidth * *focus().hoverSecond() / records;
        // The card is placed from the hovered second, not from the raw pointer, so the cursor is
        // computed back from that second. It keeps 14 points of distance and is 190 wide: with the
        // cursor at 940 its right edge is at 926 and its left at 736.
        if (fraction < 0.8)
            EXPECT_NEAR(readout->x(), cursor + 14, 0.01);
        else
            EXPECT_NEAR(readout->x() + 190, cursor - 14, 0.01);
    }
    QStringList rows;
    for (auto* row : KitView::items(ofProfile("ride.profileReadout"), "ride.readoutValue"))
        rows << row->property("text").toString();
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().endsWith(" W")) << rows.join(", ").toStdString();
    // Leaving the chart takes the cursor away; a pinned second brings the readout back there.
    hover(find("ride.pageBar"), {10, 10});
    EXPECT_FALSE(focus().hoverSecond());
    EXPECT_FALSE(ofProfile("ride.profileReadout")->isVisible());
    // With no hover the pinned second takes over the readout: 600 seconds read as 10:00.
    focus().setPinnedSecond(600);
    view.settle();
    EXPECT_TRUE(ofProfile("ride.profileReadout")->isVisible());
    EXPECT_EQ(ofProfile("ride.readoutTime")->property("text").toString(), "10:00");
}

TEST_F(RideChartsViewTest, DraggingTheProfileSelectsARangeAndADoubleClickClearsIt)
{
    ASSERT_TRUE(openAnalysis());
    auto* plot = findShown("ride.profilePlot");
    scrollTo(findShown("ride.widget.profile"), 80);
    // Starts without a selection, so the one checked after the release can only come from the
    // drag.
    focus().setSelection(std::nullopt);
    view.settle();
    const double y = plot->height() / 2;
    view.press(plot, {300, y});
    // The pointer moves in steps of 10 points, as a drag does, instead of jumping to its end. The
    // dragging state is read before the release.
    for (double x = 310; x <= 600; x += 10)
        view.move(plot, {x, y});
    EXPECT_TRUE(plot->property("dragging").toBool());
    view.release(plot, {600, y});
    ASSERT_TRUE(focus().selection());
    EXPECT_EQ(focus().selection()->kind, RidePageSelection::Kind::range);
    int from = 0, to = 0;
    // The plot itself turns the two x positions into seconds, so the expected range follows its
    // own scale and rounding at any width.
    QMetaObject::invokeMethod(plot, "secondAt", Q_RETURN_ARG(int, from), Q_ARG(double, 300));
    QMetaObject::invokeMethod(plot, "secondAt", Q_RETURN_ARG(int, to), Q_ARG(double, 600));
    EXPECT_EQ(focus().selection()->range, (RideSecondRange {from, to}));
    EXPECT_EQ(ofProfile("ride.rangeEyebrow")->property("text").toString(), "Selection");
    EXPECT_EQ(ofProfile("ride.rangeTitle")->property("text").toString(), "Custom range");
    keepPicture(view.grab(), "chart-profile-selection-light");
    // The double click falls in the middle of the selected stretch. QTest wants window
    // coordinates, hence the mapping from the plot to the scene.
    QTest::mouseDClick(view.window(), Qt::LeftButton, Qt::NoModifier, plot->mapToScene({450, y}).toPoint());
    view.settle();
    EXPECT_FALSE(focus().selection());
    EXPECT_EQ(ofProfile("ride.rangeEyebrow")->property("text").toString(), "Whole ride");
}

TEST_F(RideChartsViewTest, HoveringAHistogramBandLightsItsStretchesOnTheProfile)
{
    ASSERT_TRUE(openAnalysis());
    auto* widget = findShown("ride.widget.powerDistribution");
    scrollTo(widget, 240);
    auto* plot = KitView::items(widget, "ride.histogramPlot").first();
    focus().setSelection(std::nullopt);
    // The bands under the middle of the plot hold the threshold intervals' watts.
    bool lit = false;
    // Goes right in steps of 4 points until something lights up. Bands without any riding light
    // nothing, so the first x that works depends on the ride and is not fixed here.
    for (double x = 40; x < plot->width() - 6 && !lit; x += 4) {
        hover(plot, {x, 100});
        lit = focus().highlight().has_value();
    }
    ASSERT_TRUE(lit);
    EXPECT_FALSE(focus().highlight()->empty());
    auto* card = KitView::items(widget, "ride.hoverCard").first();
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(texts(card, "ride.cardRange").first().endsWith(" W"));
    EXPECT_TRUE(texts(card, "ride.cardChip").first().startsWith("Z"));
    // Leaving the chart has to clear both the shared highlight and the chart's own card.
    hover(find("ride.pageBar"), {10, 10});
    EXPECT_FALSE(focus().highlight());
    EXPECT_FALSE(card->isVisible());
}

// The ride's 130–134 bpm band straddles the end of Z2 (132 bpm at a maximum of 190): 40 of its
// seconds lie in Z2 and 24 in Z3. Its bar shows Z2's colour at its foot and Z3's above it, as the
// zone totals count them, and its card names Z2, which holds most of it.
TEST_F(RideChartsViewTest, AHeartRateBandAcrossAZoneEdgeShowsBothZones)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(openAnalysis(dark));
        auto* widget = findShown("ride.widget.heartRateDistribution");
        ASSERT_TRUE(widget);
        scrollTo(widget, 240);
        auto* plot = KitView::items(widget, "ride.histogramPlot").first();
        focus().setSelection(std::nullopt);
        auto* card = KitView::items(widget, "ride.hoverCard").first();
        // The middle of the band, hovered.
        std::vector<double> inBand;
        // Sweeps the plot in steps of 2 points and keeps each x whose card names the band.
        // value(0) gives an empty text when the card has no range, so such positions are passed
        // over instead of failing.
        for (double x = 36; x < plot->width() - 6; x += 2) {
            hover(plot, {x, 100});
            if (card->isVisible() && texts(card, "ride.cardRange").value(0) == QStringLiteral("130\u2013134 bpm"))
                inBand.push_back(x);
        }
        ASSERT_FALSE(inBand.empty());
        // Halfway between the first and the last hit: hits from 200 to 212 give 206, well away
        // from the neighbouring bars.
        const std::optional<double> band = (inBand.front() + inBand.back()) / 2;
        hover(plot, {*band, 100});
        EXPECT_EQ(texts(card, "ride.cardChip").value(0).toStdString(), "Z2");
        keepPicture(view.grab(), dark ? "chart-heartRateDistribution-edge-dark" : "chart-heartRateDistribution-edge-light");

        // The column of the band, from the plot's bottom edge up: the zone each pixel shows, over
        // the panel's ground beside the plot (the card stands over the band's top).
        const QImage shot = view.grab();
        // Reads the grabbed picture at a point given in the plot's own coordinates, going through
        // the scene.
        const auto at = [&](double x, double y) {
            const QPointF scene = plot->mapToScene(QPointF(x, y));
            return shot.pixelColor(static_cast<int>(scene.x()), static_cast<int>(scene.y()));
        };
        // The lowest 22 points of the plot lie below the bars, so the scan starts just above them.
        // The ground colour is taken at x = 4, left of where the bars begin.
        const double bottom = plot->height() - 22;
        const QColor ground = at(4, bottom - 2);
        // The colour a bar should show: four fifths zone colour and one fifth ground. A channel of
        // 0.5 over a ground of 1.0 gives 0.5 * 0.8 + 1.0 * 0.2 = 0.6. Without the ground's share
        // the comparison would miss in at least one appearance.
        const auto blend = [&ground](const QColor& zone) {
            const double a = 0.8;
            return QColor::fromRgbF(static_cast<float>(zone.redF() * a + ground.redF() * (1 - a)),
                                    static_cast<float>(zone.greenF() * a + ground.greenF() * (1 - a)),
                                    static_cast<float>(zone.blueF() * a + ground.blueF() * (1 - a)));
        };
        std::vector<int> shown;
        for (double y = bottom - 2; y > 12; y -= 1) {
            for (int z = 0; z < 5; ++z) {
                if (sameColor(at(*band, y), blend(DeskRideInk::zone(z)), 10)) {
                    // A zone is noted only when it differs from the one before, so a long run of
                    // Z2 pixels followed by a run of Z3 becomes {1, 2}. Pixels that match no zone,
                    // such as those under the card, are left out.
                    if (shown.empty() || shown.back() != z)
                        shown.push_back(z);
                    break;
                }
            }
        }
        EXPECT_EQ(shown, (std::vector<int> {1, 2})) << "Z2 at the foot, Z3 above it";
        // The hover ends before the page is loaded again in the other appearance.
        hover(find("ride.pageBar"), {10, 10});
    }
}

TEST_F(RideChartsViewTest, PowerCurveCardAtAChosenDuration)
{
    ASSERT_TRUE(openAnalysis());
    auto* widget = findShown("ride.widget.powerCurve");
    scrollTo(widget, 240);
    auto* plot = KitView::items(widget, "ride.powerCurvePlot").first();
    EXPECT_TRUE(plot->property("hasBest").toBool());
    const double longest = host->ctx()->analysis.powerCurve.back().seconds;
    const double width = plot->width() - 40;
    // The duration axis is logarithmic and starts at one second, whose logarithm is 0, at x = 34.
    // With a longest duration of 3600 s, 300 s lies at log(300) / log(3600), about 0.70 of the
    // width.
    hover(plot, {34 + width * std::log(300.0) / std::log(longest), 100});
    auto* card = KitView::items(widget, "ride.hoverCard").first();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(texts(card, "ride.cardTitle"), QStringList {"5 min"});
    EXPECT_EQ(KitView::items(card, "ride.cardRow").size(), 2); // this ride and the 90-day best
    const auto gap = texts(card, "ride.cardGap");
    ASSERT_EQ(gap.size(), 1);
    EXPECT_TRUE(gap.first().endsWith("above your best")) << gap.first().toStdString();
    // The curve lights nothing on the page.
    EXPECT_FALSE(focus().highlight());
}

TEST_F(RideChartsViewTest, ZoneRowsAndEffortCardsLightTheirSeconds)
{
    ASSERT_TRUE(openAnalysis());
    auto* zones = findShown("ride.widget.powerZones");
    scrollTo(zones, 240);
    auto* row = findShown("ride.zoneRow.3");
    ASSERT_TRUE(row);
    hover(row, {row->width() / 2, row->height() / 2});
    ASSERT_TRUE(focus().highlight());
    // The row's number is the zone index, counted from 0, and the highlight has to be the same
    // runs the analysis finds for that zone.
    EXPECT_EQ(*focus().highlight(), RideSeries::zoneRuns(host->ctx()->ride.records, host->ctx()->zones, 3, false));
    // The pointer goes straight from one row to the next: the new zone's runs replace the old ones
    // and are not added to them.
    hover(findShown("ride.zoneRow.4"), {20, 10});
    EXPECT_EQ(*focus().highlight(), RideSeries::zoneRuns(host->ctx()->ride.records, host->ctx()->zones, 4, false));
    hover(find("ride.pageBar"), {10, 10});
    EXPECT_FALSE(focus().highlight());

    auto* peak = findShown("ride.widget.peakPower");
    scrollTo(peak, 240);
    // The effort row scrolls sideways under the platform's automatic indicator.
    auto* indicator = peak->findChild<QObject*>("peakPowerScrollBar");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->property("policy").toInt(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(indicator->property("orientation").toInt(), Qt::Horizontal);
    auto* card = findShown("ride.effort.1 min");
    ASSERT_TRUE(card);
    hover(card, {20, 20});
    ASSERT_TRUE(focus().highlight());
    // A one-minute effort is a single unbroken stretch, so the highlight has one run of exactly 60
    // seconds.
    ASSERT_EQ(focus().highlight()->size(), 1u);
    EXPECT_EQ(focus().highlight()->front().length(), 60);
    EXPECT_NE(card->property("color").value<QColor>().alpha(), 0);
    hover(find("ride.pageBar"), {10, 10});
    EXPECT_FALSE(focus().highlight());
}

// A widget a screen reader reads as one element says what its visible parts say, in order.
TEST_F(RideChartsViewTest, WidgetsReadAsOneElementSayingWhatTheyShow)
{
    ASSERT_TRUE(openAnalysis());
    // Accessible.name is an attached property, which the item's own property() does not return. It
    // is evaluated as a QML expression in the item's context; a missing item gives an empty text.
    auto spoken = [](QQuickItem* item) {
        return item ? QQmlExpression(qmlContext(item), item, "Accessible.name").evaluate().toString() : QString();
    };
    auto shownText = [this](QQuickItem* under, const char* name) {
        const auto all = texts(under, name);
        return all.isEmpty() ? QString() : all.first();
    };

    auto* histogram = findShown("ride.widget.powerDistribution");
    ASSERT_TRUE(histogram);
    const QString caption = shownText(histogram, "ride.chartCaption");
    ASSERT_FALSE(caption.isEmpty());
    const QString histogramLabel = spoken(histogram);
    // The title has to open the label and the caption has to close it, so what lies between may
    // change with the ride without breaking the test.
    EXPECT_TRUE(histogramLabel.startsWith(shownText(histogram, "ride.widgetTitle") + ", ")) << histogramLabel.toStdString();
    EXPECT_TRUE(histogramLabel.endsWith(", " + caption)) << histogramLabel.toStdString();

    EXPECT_TRUE(spoken(findShown("ride.widget.powerHeartRate")).endsWith(", Each dot is 5 s of riding."));

    auto* row = findShown("ride.zoneRow.3");
    ASSERT_TRUE(row);
    const QString rowLabel = spoken(row);
    // Row 3 counts from 0 and is spoken as Z4, as the rider sees it.
    EXPECT_TRUE(rowLabel.startsWith("Z4, ")) << rowLabel.toStdString();
    EXPECT_TRUE(rowLabel.contains(", " + row->findChild<QQuickItem*>("ride.zoneTime")->property("text").toString() + ", "))
        << rowLabel.toStdString();
    EXPECT_TRUE(rowLabel.endsWith("%")) << rowLabel.toStdString();

    auto* effort = findShown("ride.effort.1 min");
    ASSERT_TRUE(effort);
    EXPECT_TRUE(spoken(effort).startsWith("1 min, " + effort->findChild<QQuickItem*>("ride.effortWatts")->property("number").toString() + " W"))
        << spoken(effort).toStdString();

    auto* strip = ofProfile("ride.rangeStrip");
    ASSERT_TRUE(strip);
    const QString stripLabel = spoken(strip);
    EXPECT_TRUE(stripLabel.contains(shownText(strip, "ride.rangeTitle"))) << stripLabel.toStdString();
    EXPECT_TRUE(stripLabel.contains(shownText(strip, "ride.rangeCellTitle"))) << stripLabel.toStdString();

    auto* variability = findShown("ride.widget.variability");
    ASSERT_TRUE(variability);
    EXPECT_TRUE(spoken(variability).startsWith(shownText(variability, "ride.widgetTitle") + ", ")) << spoken(variability).toStdString();
}

// The floating cards of the charts cast their shadow onto the page beneath them: the profile's
// readout, a chart's hover card, the zone card and the pinned profile.
TEST_F(RideChartsViewTest, TheFloatingCardsCastAShadowOntoThePageBelowThem)
{
    // The shadow is looked up under its card; null when there is none, which the caller asserts on
    // before measuring.
    const auto shadowOf = [](QQuickItem* card, const char* name) {
        const auto found = KitView::items(card, name);
        return found.isEmpty() ? nullptr : found.first();
    };
    // Takes the picture in both appearances and returns to the light one, because the steps after
    // it go on with the same page.
    const auto both = [this](const QString& name) {
        keepPicture(view.grab(), name + "-light");
        view.appearance().setChoice("dark");
        view.settle();
        keepPicture(view.grab(), name + "-dark");
        view.appearance().setChoice("light");
        view.settle();
    };
    ASSERT_TRUE(openAnalysis());

    // The readout beside the pointer on the profile.
    auto* plot = findShown("ride.profilePlot");
    ASSERT_TRUE(plot);
    scrollTo(findShown("ride.widget.profile"), 80);
    hover(plot, {40 + (plot->width() - 80) * 0.3, plot->height() / 2});
    auto* readout = ofProfile("ride.profileReadout");
    ASSERT_TRUE(readout && readout->isVisible());
    auto* readoutShadow = shadowOf(readout, "ride.profileReadoutShadow");
    ASSERT_TRUE(readoutShadow);
    EXPECT_GE(shadowDepth(view, readout, readoutShadow), 8);
    both("shadow-profile-readout");

    // A histogram band's hover card.
    auto* widget = findShown("ride.widget.powerDistribution");
    scrollTo(widget, 240);
    auto* histogram = KitView::items(widget, "ride.histogramPlot").first();
    // Stops at the first band that lights seconds on the page, which is also the moment the hover
    // card shows.
    for (double x = 40; x < histogram->width() - 6 && !focus().highlight(); x += 4)
        hover(histogram, {x, 100});
    auto* card = KitView::items(widget, "ride.hoverCard").first();
    ASSERT_TRUE(card->isVisible());
    auto* cardShadow = shadowOf(card, "ride.hoverCardShadow");
    ASSERT_TRUE(cardShadow);
    EXPECT_GE(shadowDepth(view, card, cardShadow), 8);

    // The pinned profile over the scrolled page.
    auto* pinned = find("ride.pinnedProfile");
    ASSERT_TRUE(pinned && pinned->isVisible());
    // The pointer leaves the histogram first, so its card is out of the picture when the pin's
    // shadow is measured. The pin is already there, as the page was scrolled down to the
    // histogram.
    hover(find("ride.pageBar"), {10, 10});
    auto* pinnedShadow = shadowOf(pinned, "ride.pinnedProfileShadow");
    ASSERT_TRUE(pinnedShadow);
    EXPECT_GE(shadowDepth(view, pinned, pinnedShadow), 8);
    both("shadow-pinned-profile");

    // The zone card over the time-in-zone bar.
    host->select("workout");
    view.settle();
    auto* zones = findShown("ride.widget.timeInZone");
    ASSERT_TRUE(zones);
    scrollTo(zones, 160);
    const auto segments = KitView::items(zones, "ride.zoneSegment.Power#3");
    ASSERT_EQ(segments.size(), 1);
    hover(segments.first(), {segments.first()->width() / 2, 3});
    auto* zoneCard = KitView::items(zones, "ride.zoneCard").first();
    ASSERT_TRUE(zoneCard->isVisible());
    auto* zoneShadow = shadowOf(zoneCard, "ride.hoverCardShadow");
    ASSERT_TRUE(zoneShadow);
    EXPECT_GE(shadowDepth(view, zoneCard, zoneShadow), 8);
    both("shadow-zone-card");
}

TEST_F(RideChartsViewTest, TimeInZoneSegmentsOpenTheirCard)
{
    host->select("workout");
    ASSERT_TRUE(load());
    auto* widget = findShown("ride.widget.timeInZone");
    ASSERT_TRUE(widget);
    scrollTo(widget, 160);
    const auto segments = KitView::items(widget, "ride.zoneSegment.Power#3");
    ASSERT_EQ(segments.size(), 1);
    // Three points down from the segment's top, a spot that is inside even a thin bar.
    hover(segments.first(), {segments.first()->width() / 2, 3});
    ASSERT_TRUE(focus().highlight());
    auto* card = KitView::items(widget, "ride.zoneCard").first();
    EXPECT_TRUE(card->isVisible());
    keepPicture(view.grab(), "chart-timeInZone-light");
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "chart-timeInZone-dark");
    hover(find("ride.pageBar"), {10, 10});
    EXPECT_FALSE(focus().highlight());
}

TEST_F(RideChartsViewTest, TheTrackMapSitsBesideTheProfileAndFollowsThePointer)
{
    // A copy, changed here and handed back through show, so the host sees the positions as a new
    // ride and not as an edit behind its back.
    auto ride = host->ctx()->ride;
    // A loop of about 3 km around a point, one position per second.
    auto& rows = ride.records.edit();
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The angle runs once round over the whole ride, so a second's place on the loop is known:
        // a quarter of the rows is a quarter turn. The radius is larger in longitude because its
        // degrees are shorter here: 0.007 * cos(47.37°) is about 0.0047, close to the 0.005 of
        // latitude, which makes the loop nearly round.
        const double a = 2 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(n);
        rows[i].route = RouteSample {static_cast<double>(i), 100, 0, 47.37 + 0.005 * std::sin(a), 8.54 + 0.007 * std::cos(a)};
    }
    host->show(ride);
    host->select("analysis");
    ASSERT_TRUE(load());
    auto* map = findShown("ride.trackMap");
    ASSERT_TRUE(map);
    auto* chart = findShown("ride.profilePlot");
    // The map gets a third of what the two share without the 16-point gap between them; the gap is
    // added and taken off again. A chart of 800 beside a map of 400 gives 1200 / 3 = 400.
    EXPECT_NEAR(map->width(), std::round((chart->width() + 16 + map->width() - 16) / 3.0), 1.0);
    scrollTo(findShown("ride.widget.profile"), 80);
    auto* plot = qobject_cast<DeskRideTrackPlot*>(map);
    ASSERT_TRUE(plot);
    const QPointF at = DeskRideTrackPlotInternals::pointOf(*plot, 900);
    hover(map, at);
    ASSERT_TRUE(focus().hoverSecond());
    // Neighbouring seconds lie very close together on the map, so the nearest one to a pointer
    // position may be some seconds off.
    EXPECT_NEAR(*focus().hoverSecond(), 900, 20);
    keepPicture(view.grab(), "chart-trackMap-light");
    // The corner is far from the loop, so the map names no second there and the hover ends.
    hover(map, {4, 4});
    EXPECT_FALSE(focus().hoverSecond());
    // Selecting a stretch flies the full-size map to it.
    const double span = map->property("goal").value<DeskRideMapView>().latitudeSpan;
    // Two minutes are a short piece of the loop, so the map has to aim at a smaller span of
    // latitude than for the whole ride.
    focus().setSelection(RidePageSelection {RidePageSelection::Kind::range, {0, 120}, std::nullopt, std::nullopt});
    view.settle();
    EXPECT_LT(map->property("goal").value<DeskRideMapView>().latitudeSpan, span);
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "chart-trackMap-dark");
}

TEST_F(RideChartsViewTest, APinnedProfileShowsOnceTheProfileIsScrolledAway)
{
    ASSERT_TRUE(openAnalysis());
    auto* pinned = find("ride.pinnedProfile");
    // The pin may not have been created yet or may exist hidden; both count as not shown.
    EXPECT_TRUE(!pinned || !pinned->isVisible());
    scrollTo(findShown("ride.widget.powerDistribution"), 0);
    pinned = find("ride.pinnedProfile");
    auto* pins = view.root()->property("profilePins").value<QObject*>();
    ASSERT_TRUE(pinned && pinned->isVisible()) << pins->property("present").toBool() << " " << pins->property("value").toDouble();
    EXPECT_TRUE(find("ride.pinnedChart"));
    keepPicture(view.grab(), "ride-pinned-profile-light");
    // Editing the page takes the pin away. It may be gone, hidden or faded out completely, and any
    // of the three will do.
    host->startEditing(false);
    view.settle();
    pinned = find("ride.pinnedProfile");
    EXPECT_TRUE(!pinned || !pinned->property("visible").toBool() || pinned->opacity() == 0);
}

// The pinned profile takes its own room above the page: what scrolls stays below it, and the
// widgets keep their place on screen when it comes and goes.
TEST_F(RideChartsViewTest, ThePinnedProfileCoversNothingOfThePage)
{
    ASSERT_TRUE(openAnalysis());
    const auto sceneTop = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
    QQuickItem* bar = find("ride.pageBar");
    QQuickItem* scroll = find("ride.pageScroll");
    ASSERT_TRUE(bar && scroll);
    const double barBottom = sceneTop(bar) + bar->height();
    // The starting point for the sums below: without a pin the viewport begins right under the
    // page bar.
    ASSERT_NEAR(sceneTop(scroll), barBottom, 0.5);

    // Down to a widget 40 points below the viewport's top: the pin comes and takes its room.
    QQuickItem* widget = findShown("ride.widget.powerDistribution");
    ASSERT_TRUE(widget);
    scrollTo(widget, 40);
    QQuickItem* pinned = find("ride.pinnedProfile");
    ASSERT_TRUE(pinned && pinned->isVisible());
    // The height by which the pin pushed the viewport down. Say the bar ends at 60 and the room is
    // 120: the viewport now starts at 180, but the widget, scrolled to 40 below the old top, stays
    // at 100 on screen.
    const double room = sceneTop(scroll) - barBottom;
    EXPECT_GE(sceneTop(scroll), sceneTop(pinned) + pinned->height()) << "the viewport starts below the pin";
    EXPECT_NEAR(sceneTop(widget), barBottom + 40, 0.5) << "the page does not jump as the pin comes";
    keepPicture(view.grab(), "ride-pinned-profile-room");

    // Back up to the profile: the pin goes, its room closes, and the page stays where it was.
    QQuickItem* profile = findShown("ride.widget.profile");
    ASSERT_TRUE(profile);
    scrollTo(profile, 40);
    pinned = find("ride.pinnedProfile");
    EXPECT_TRUE(!pinned || !pinned->isVisible());
    EXPECT_NEAR(sceneTop(scroll), barBottom, 0.5);
    // The scroll was made while the pin still had its room, so the profile was put 40 below the
    // lower viewport top. With the numbers above that is 60 + 120 + 40 = 220, and it stays there
    // as the room closes.
    EXPECT_NEAR(sceneTop(profile), barBottom + room + 40, 0.5);
}

// What a floating card shows lies inside the page's viewport, below the page bar and the pinned
// profile: the scene rectangle of `item` against them.
::testing::AssertionResult readable(QQuickItem* item, QQuickItem* scroll, QQuickItem* pinned)
{
    // Both rectangles are taken to scene coordinates, since the item and the viewport have
    // different parents.
    const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF view = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
    // Only top and bottom are compared; touching the edge still counts as inside.
    if (at.top() < view.top() || at.bottom() > view.bottom())
        return ::testing::AssertionFailure() << "from " << at.top() << " to " << at.bottom() << " outside the viewport " << view.top() << " to " << view.bottom();
    // A pin that exists but is hidden covers nothing, so it is left out of the comparison.
    if (pinned && pinned->isVisible() && pinned->mapRectToScene(QRectF(0, 0, pinned->width(), pinned->height())).intersects(at))
        return ::testing::AssertionFailure() << "under the pinned profile";
    return ::testing::AssertionSuccess();
}

// A chart scrolled partly under the pinned profile still shows its hover card's title: the card
// comes down into the viewport rather than stand under the pin.
TEST_F(RideChartsViewTest, AChartsCardTitleStaysClearOfThePinnedProfile)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(openAnalysis(dark));
        focus().setSelection(std::nullopt);
        auto* widget = findShown("ride.widget.heartRateDistribution");
        ASSERT_TRUE(widget);
        auto* card = KitView::items(widget, "ride.hoverCard").first();
        auto* plot = KitView::items(widget, "ride.histogramPlot").first();
        // Where the widget's top goes relative to the viewport's: 40 and 90 points above it, so
        // that part of the chart is cut off, then 60 below it, in full view.
        for (const double above : {-40.0, -90.0, 60.0}) {
            SCOPED_TRACE(above);
            scrollTo(widget, above);
            QQuickItem* pinned = find("ride.pinnedProfile");
            ASSERT_TRUE(pinned && pinned->isVisible());
            bool shown = false;
            // The pointer stays 170 points down the plot, which is still inside the viewport when
            // the widget's top is 90 above it. The sweep starts at 30 % of the width and ends at
            // the first band with a card.
            for (double x = plot->width() * 0.3; x < plot->width() - 6 && !shown; x += 4) {
                hover(plot, {x, 170});
                shown = card->isVisible();
            }
            ASSERT_TRUE(shown);
            QQuickItem* range = KitView::items(card, "ride.cardRange").first();
            EXPECT_TRUE(readable(range, find("ride.pageScroll"), pinned));
            if (above > 0)
                EXPECT_DOUBLE_EQ(card->y(), 4) << "in full view the card stands at the chart's top";
            if (above == -90.0)
                keepPicture(view.grab(), dark ? "ride-pinned-card-dark" : "ride-pinned-card-light");
            // Ends the hover, so the next position starts with the card closed and has to open it
            // anew.
            hover(find("ride.pageBar"), {10, 10});
        }
    }
}

// The time-in-zone card rises above its bar; with the bar just below the pinned profile it goes
// below the bar instead, so its chip and zone name are read.
TEST_F(RideChartsViewTest, AZoneCardTitleStaysClearOfThePinnedProfile)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QQuickItem* segment = openLowWorkoutsZone(dark);
        ASSERT_TRUE(segment);
        auto* card = zoneCard();
        // The bar just below the viewport's top, then with room above it.
        for (const double margin : {10.0, 120.0}) {
            SCOPED_TRACE(margin);
            // With 10 points above the bar the card has no room to rise; with 120 it has.
            scrollTo(segment, margin);
            QQuickItem* pinned = find("ride.pinnedProfile");
            ASSERT_TRUE(pinned && pinned->isVisible());
            hover(segment, {segment->width() / 2, 3});
            ASSERT_TRUE(card->isVisible());
            ASSERT_FALSE(KitView::items(card, "ride.zoneCardChip").isEmpty());
            QQuickItem* chip = KitView::items(card, "ride.zoneCardChip").first();
            EXPECT_EQ(chip->property("text").toString().toStdString(), "Z2");
            EXPECT_TRUE(readable(chip, find("ride.pageScroll"), pinned));
            const double barTop = segment->mapToScene(QPointF(0, 0)).y();
            const double cardTop = card->mapToScene(QPointF(0, 0)).y();
            // Drawn whole: the next row's panel does not cover the card's last line.
            ASSERT_FALSE(KitView::items(card, "ride.zoneCardLine").isEmpty());
            QQuickItem* line = KitView::items(card, "ride.zoneCardLine").first();
            EXPECT_TRUE(readable(line, find("ride.pageScroll"), pinned));
            const QImage shot = view.grab();
            // Samples the card's fill 6 points in from its left side. Near the top and near the
            // foot it has to be the same colour; a panel drawn over the foot would change the
            // lower sample.
            const auto fill = [&](double y) {
                const QPointF at = card->mapToScene(QPointF(6, y));
                return shot.pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
            };
            EXPECT_TRUE(sameColor(fill(card->height() - 6), fill(8), 2)) << "the card's foot is covered";
            if (margin > 100)
                EXPECT_LT(cardTop, barTop) << "with room the card rises above the bar";
            else
                EXPECT_GT(cardTop, barTop) << "without room it hangs below the bar";
            if (margin < 100)
                keepPicture(view.grab(), dark ? "ride-pinned-zone-card-dark" : "ride-pinned-zone-card-light");
            hover(find("ride.pageBar"), {10, 10});
        }
    }
}

// The page scrolled while a zone card shows, the pointer left where it was: as its bar rises
// towards the pinned profile the card stays above it while there is room, then hangs below it,
// and its chip and line are read all the way.
TEST_F(RideChartsViewTest, AZoneCardStaysInViewAsThePageScrollsItsBarUnderThePin)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QQuickItem* segment = openLowWorkoutsZone(dark);
        ASSERT_TRUE(segment);
        auto* card = zoneCard();
        auto* scroll = find("ride.pageScroll");
        // Computed anew at each call, because the pin changes the viewport's height and with it
        // how far the page can scroll.
        const auto limit = [scroll] { return scroll->property("contentHeight").toDouble() - scroll->height(); };
        // The pin first, which takes its room, then the bar 140 points below the viewport's top.
        scrollTo(segment, 0);
        // Leaves 140 points to scroll, which the loop below covers in 14 steps of 10. Its bound of
        // 40 steps only keeps it from running on if the page stops moving.
        scroll->setProperty("contentY", limit() - 140);
        view.settle();
        hover(segment, {segment->width() / 2, segment->height() - 2});
        ASSERT_TRUE(card->isVisible());
        // The card's y is relative to its bar: below 0 it stands above, otherwise it hangs
        // beneath. Both have to occur, or the scroll never reached the point where the card
        // changes sides.
        bool above = false, below = false;
        for (int step = 0; step < 40 && scroll->property("contentY").toDouble() < limit(); ++step) {
            // Held at the end of the page, so the last step cannot scroll beyond what a rider
            // could reach.
            scroll->setProperty("contentY", std::min(scroll->property("contentY").toDouble() + 10, limit()));
            view.settle();
            ASSERT_TRUE(card->isVisible());
            (card->y() < 0 ? above : below) = true;
            QQuickItem* pinned = find("ride.pinnedProfile");
            // Checked after each step and not just at the end, because the risky moment is the one
            // just before the card changes sides.
            EXPECT_TRUE(readable(KitView::items(card, "ride.zoneCardChip").first(), scroll, pinned)) << "step " << step;
            EXPECT_TRUE(readable(KitView::items(card, "ride.zoneCardLine").first(), scroll, pinned)) << "step " << step;
        }
        EXPECT_TRUE(above && below) << "the card rose above the bar, then hung below it";
        keepPicture(view.grab(), dark ? "ride-zone-card-scrolled-dark" : "ride-zone-card-scrolled-light");
        hover(find("ride.pageBar"), {10, 10});
    }
}

TEST_F(RideChartsViewTest, RangeValuesShrinkToSeventyPercentBeforeTheyAreCut)
{
    openAnalysis();
    QQuickItem* strip = ofProfile("ride.rangeStrip");
    ASSERT_TRUE(strip);
    // Wide: every value at its full size. Narrow: four cells too small for their values.
    for (const double width : {1200.0, 300.0}) {
        // The width is set on the strip itself, so the same values are measured in roomy and in
        // narrow cells.
        strip->setWidth(width);
        view.settle();
        const auto values = KitView::items(strip, "ride.rangeCellValue");
        ASSERT_FALSE(values.isEmpty());
        bool shrank = false;
        for (QQuickItem* value : values) {
            const double room = value->parentItem()->parentItem()->width() - 12;
            const double scale = value->scale();
            EXPECT_GE(scale, 0.7);
            EXPECT_LE(scale, 1.0);
            // Above the lower bound the shrunken text has to fit. In a room of 70 a value 80 wide
            // is scaled to 0.875 and fits; one 120 wide would need 0.58, stops at 0.7 and is cut,
            // so its width is not checked.
            if (scale > 0.7) {
                EXPECT_LE(value->implicitWidth() * scale, room + 0.5);
            }
            shrank = shrank || scale < 1;
        }
        // At 1200 no value may shrink, and at 300 at least one has to.
        EXPECT_EQ(shrank, width < 1000) << width;
    }
}

TEST(DeskRideInkTest, ZoneColoursWrapAndSharesColourByTheUnroundedFraction)
{
    // Indices past the end start over after seven colours, so 7 gives colour 0 and 9 gives colour
    // 2. Negative ones do not wrap: -2 gives colour 0.
    EXPECT_EQ(DeskRideInk::zone(-2), DeskRideInk::zone(0));
    EXPECT_EQ(DeskRideInk::zone(7), DeskRideInk::zone(0));
    EXPECT_EQ(DeskRideInk::zone(9), DeskRideInk::zone(2));
    EXPECT_NE(DeskRideInk::zone(1), DeskRideInk::zone(0));
    EXPECT_EQ(DeskRideInk::parse("zone3"), RidePageInk::ofZone(3));
    EXPECT_EQ(DeskRideInk::parse("heartRate"), RidePageInk::of(RidePageInk::Role::heartRate));
    DeskRideInk ink;
    for (double fraction : {0.96, 1.04, 1.0})
        EXPECT_EQ(ink.share(fraction), ink.ok()) << fraction;
    // Rounded to whole percent, 0.9499 would read 95 % and 1.0501 would read 105 %. Both still get
    // the warning colour, so the limits have to be compared with the fraction itself.
    for (double fraction : {0.944, 0.9499, 1.0501})
        EXPECT_EQ(ink.share(fraction), ink.warning()) << fraction;
}

TEST_F(RideChartsViewTest, AFlowWrapsItsChildrenIntoRows)
{
    ASSERT_TRUE(view.load(QStringLiteral(
                              "import QtQuick\nimport Tarvik.RidePage\nItem { DeskFlow { objectName: 'flow'; width: 120; spacing: 8\n"
                              "Rectangle { implicitWidth: 40; implicitHeight: 10 } Rectangle { implicitWidth: 60; implicitHeight: 20 }\n"
                              "Rectangle { implicitWidth: 30; implicitHeight: 10 } } }"),
                          {200, 100}));
    auto* flow = find("flow");
    ASSERT_TRUE(flow);
    // The first two children take 40 + 8 + 60 = 108 of the 120; the third would need 146 and
    // wraps. The rows are 20 and 10 high, which with the spacing makes 20 + 8 + 10 = 38.
    EXPECT_DOUBLE_EQ(flow->implicitHeight(), 38);
    const auto children = flow->childItems();
    ASSERT_EQ(children.size(), 3);
    // A lower child is centred in its row: (20 - 10) / 2 = 5. The second child starts at 40 + 8 =
    // 48, and the second row at 20 + 8 = 28.
    EXPECT_DOUBLE_EQ(children[0]->y(), 5);
    EXPECT_DOUBLE_EQ(children[1]->x(), 48);
    EXPECT_DOUBLE_EQ(children[2]->y(), 28);
}

} // namespace
} // namespace tarvik::testing
