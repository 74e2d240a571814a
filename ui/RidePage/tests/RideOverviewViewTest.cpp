// The compact overview of a finished ride: its header, the headline and grid numbers with their
// dashes, the "Ride profile" chart with the readings under the pointer, the empty chart, and the
// one-column layout at accessibility text sizes. Offscreen, grabbed in both looks.

#include "RideSummaryLook.h"

#include "diagnostics/testing/LocaleDateTexts.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/qt/RideActivityOverviewModel.h"

#include <cmath>

#include <QDateTime>
#include <QLocale>

namespace tarvik::testing {
namespace {

// Shows the overview alone, without the page host: load builds a model from a ride and lays the
// QML over it, and the tests read the items by name. The model is declared before the view and so
// outlives it, as the page only points at it.
class RideOverviewViewTest : public ::testing::Test {
protected:
    void SetUp() override { kitApplication(); }

    // Returns the outer rectangle, not the overview inside it. The width and the accessibility
    // flag go into the QML text, so they are fixed for that load.
    QQuickItem* load(const CompletedRide& ride, bool accessibility = false, int width = 560)
    {
        // 280 is also what the rides here pass to RideSummary::fromRecords. The model has to exist
        // before the load, which binds to it by name.
        model = std::make_unique<RideActivityOverviewModel>(ride, TrainingZoneSet::power(280, Date(0)), std::nullopt);
        view.engine().rootContext()->setContextProperty("overviewModel", model.get());
        // On the screen's canvas, as the finished-ride screen lays it, so both looks read true.
        auto* root = view.load(QStringLiteral("import QtQuick\nimport Tarvik.Design\nimport Tarvik.RidePage\n"
                                              "Rectangle { width: %1; height: 900; color: VelmoraPalette.canvas\n"
                                              " RideActivityOverview { width: parent.width; model: overviewModel;"
                                              " accessibilitySize: %2 } }")
                                   .arg(width)
                                   .arg(accessibility ? "true" : "false"),
                               {width, 900});
        view.settle();
        return root;
    }
    // A recorded ride with power and heart rate. Its distance is set by hand, so the summary has
    // one whatever the records yield.
    static CompletedRide threshold()
    {
        const auto records = ride_page_fixture::recorded("threshold-5x5.csv", Date::fromUnix(1'700'000'000));
        CompletedRide ride {RideSummary::fromRecords("t1", "Threshold 5 × 5", records, 280, Date::fromUnix(1'700'000'000)), records};
        ride.summary.distanceKM = 31.46;
        return ride;
    }
    // Gives the first item of that name, or null. Hidden items are found as well, so a test must
    // ask isVisible() itself; a non-null result does not mean the rider sees it.
    QQuickItem* find(const char* name) const
    {
        const auto all = KitView::items(view.root(), name);
        return all.isEmpty() ? nullptr : all.first();
    }
    // A missing item reads as an empty string, so a comparison fails with a message instead of
    // following a null pointer.
    QString text(const char* name) const { return find(name) ? find(name)->property("text").toString() : QString(); }
    QString value(const char* name) const { return find(name) ? find(name)->property("value").toString() : QString(); }
    void grabBoth(const QString& name) { look.grabBoth(name); }

    std::unique_ptr<RideActivityOverviewModel> model;
    KitView view;
    RideSummaryLook look {view};
};

TEST_F(RideOverviewViewTest, TheOverviewShowsTheRideItsNumbersAndItsProfile)
{
    const auto ride = threshold();
    load(ride);
    EXPECT_EQ(text("ride.overviewName"), "Threshold 5 × 5");
    EXPECT_FALSE(text("ride.overviewStart").isEmpty());
    EXPECT_EQ(value("ride.overviewHeadline.duration"), QString::fromStdString(rideClockTime(ride.summary.duration)));
    // The average is optional and is dereferenced here, which holds because the recorded ride has
    // power.
    EXPECT_EQ(value("ride.overviewHeadline.power"), QString::number(*ride.summary.averagePowerWatts));
    EXPECT_EQ(find("ride.overviewHeadline.power")->property("title").toString(), "Avg. power");
    EXPECT_EQ(find("ride.overviewCard0")->property("title").toString(), "Virtual distance");
    EXPECT_EQ(find("ride.overviewCard2")->property("title").toString(), "Peak power");
    EXPECT_EQ(find("ride.overviewCard3")->property("title").toString(), "Avg. heart rate");
    // Two columns: the second card stands beside the first.
    EXPECT_GT(find("ride.overviewCard1")->x(), 0);
    // The same height as the first card, while the line above asks for a larger x: together they
    // mean side by side.
    EXPECT_EQ(find("ride.overviewCard1")->y(), find("ride.overviewCard0")->y());
    auto* canvas = find("ride.overviewCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_EQ(canvas->height(), 170);
    EXPECT_FALSE(find("ride.overviewEmpty")->isVisible());
    QStringList axis;
    for (auto* label : KitView::items(view.root(), "ride.overviewAxis"))
        axis << label->property("text").toString();
    EXPECT_EQ(axis.first(), "0:00");
    // The records are a second apart, so their number is the length of the axis: 3570 of them
    // would end it at 59:30.
    EXPECT_EQ(axis.last(), QString::fromStdString(rideClockTime(static_cast<double>(ride.records.size()))));
    QStringList keys;
    for (auto* key : KitView::items(view.root(), "ride.overviewKey"))
        keys << key->property("text").toString();
    // The comparison covers the order too: power before heart rate.
    EXPECT_EQ(keys, (QStringList {"W", "bpm"}));
    grabBoth("overview-threshold");
}

TEST_F(RideOverviewViewTest, HoveringTheProfileShowsTheReadingsAndLeavingBringsBackTheAxis)
{
    const auto ride = threshold();
    load(ride);
    auto* surface = find("ride.overviewScrubSurface");
    ASSERT_NE(surface, nullptr);
    // Half the width should read as half the ride: with 3570 records that is 1785 seconds, or
    // 29:45.
    view.move(surface, {surface->width() * 0.5, surface->height() / 2});
    view.settle();
    auto* readout = find("ride.overview.scrub");
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->isVisible());
    // The readings take the place of the axis. One label, the first found, stands for all of them
    // here.
    EXPECT_FALSE(find("ride.overviewAxis")->isVisible());
    EXPECT_TRUE(find("ride.overviewRule")->isVisible());
    const double total = static_cast<double>(ride.records.size());
    EXPECT_EQ(readout->property("time").toString(), QString::fromStdString(rideClockTime(total * 0.5)));
    const auto items = readout->property("items").toList();
    // Stops the test if there are too few readings, since the first is read by index next.
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0].toMap()["label"].toString(), "Power");
    EXPECT_TRUE(items[0].toMap()["value"].toString().endsWith(" W"));
    grabBoth("overview-scrub");
    // A drag that leaves the chart holds at the start on the left and at the end on the right.
    const double y = surface->height() / 2;
    // With the button held, the surface goes on getting moves from outside its edges. At -30 the
    // position would fall before the start and is held at 0:00; at 30 past the right edge it is
    // held at the full length.
    view.press(surface, {surface->width() * 0.5, y});
    view.move(surface, {-30, y});
    view.settle();
    EXPECT_EQ(readout->property("time").toString(), "0:00");
    view.move(surface, {surface->width() + 30, y});
    view.settle();
    EXPECT_EQ(readout->property("time").toString(), QString::fromStdString(rideClockTime(total)));
    view.release(surface, {surface->width() + 30, y});
    // The release ends the drag and this move takes the pointer off the chart. Both come before
    // the check that the readings are gone and the axis is back.
    view.move(find("ride.overviewName"), {4, 4});
    view.settle();
    EXPECT_FALSE(find("ride.overview.scrub")->isVisible());
    EXPECT_TRUE(find("ride.overviewAxis")->isVisible());
}

// The records have only their elapsed time, 1 to 90, so there is a length but no power or heart
// rate. Missing values must read as a dash and not as zero.
TEST_F(RideOverviewViewTest, ARideWithoutReadingsShowsDashesAndTheEmptyProfile)
{
    std::vector<RideRecord> records(90);
    for (int i = 0; i < 90; ++i)
        records[i].elapsed = i + 1;
    CompletedRide ride {RideSummary::fromRecords("n1", "Coasting", records, 280, Date::fromUnix(1'700'000'000)), records};
    // Clears any stress figure fromRecords may have worked out, so that none is left to show.
    ride.summary.tss.reset();
    load(ride);
    EXPECT_EQ(value("ride.overviewHeadline.power"), "\u2014");
    EXPECT_EQ(value("ride.overviewCard1"), "\u2014");
    EXPECT_EQ(value("ride.overviewCard2"), "\u2014");
    EXPECT_EQ(value("ride.overviewCard3"), "\u2014");
    // The empty profile and the canvas exclude each other: exactly one of them shows, here and in
    // the recorded ride's test.
    EXPECT_TRUE(find("ride.overviewEmpty")->isVisible());
    EXPECT_FALSE(find("ride.overviewCanvas")->isVisible());
    QQuickItem* symbol = find("ride.overviewEmptySymbol");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->property("symbol").toString(), "waveform.path");
    // The name alone would match even if no drawing stood behind it, so this asks for that as
    // well.
    EXPECT_TRUE(symbol->property("known").toBool());
    grabBoth("overview-empty");
}

TEST_F(RideOverviewViewTest, AtAccessibilitySizesTheCardsStandInOneColumn)
{
    load(threshold(), true);
    auto* duration = find("ride.overviewHeadline.duration");
    auto* power = find("ride.overviewHeadline.power");
    EXPECT_EQ(power->x(), duration->x());
    EXPECT_GT(power->y(), duration->y());
    // Starts at 1 because each card is compared with the one before it. All stand at x 0 and each
    // lies lower than the last, which leaves room for one column only.
    for (int i = 1; i < 4; ++i) {
        // Kept in a named variable so that the pointer from constData() stays valid while find
        // uses it.
        const QByteArray name = "ride.overviewCard" + QByteArray::number(i);
        const QByteArray above = "ride.overviewCard" + QByteArray::number(i - 1);
        EXPECT_EQ(find(name.constData())->x(), 0);
        EXPECT_GT(find(name.constData())->y(), find(above.constData())->y());
    }
}

TEST(RideActivityOverviewTexts, NumbersAreWrittenAsTheRiderReadsThem)
{
    EXPECT_EQ(RideActivityOverviewModel::distanceText(12.345, QLocale(QLocale::English)), "12.3");
    EXPECT_EQ(RideActivityOverviewModel::distanceText(12.345, QLocale(QLocale::German)), "12,3");
    EXPECT_EQ(RideActivityOverviewModel::distanceText(0, QLocale(QLocale::English)), "0.0");
    // A half goes up: 87.5 becomes 88. No value at all gives a dash, while a value that is not a
    // number gives "0".
    EXPECT_EQ(RideActivityOverviewModel::stressText(87.5), "88");
    EXPECT_EQ(RideActivityOverviewModel::stressText(std::nullopt), "\u2014");
    EXPECT_EQ(RideActivityOverviewModel::stressText(std::nan("")), "0");
    // The seconds are rounded before they are split up: 3599.6 becomes 3600 and so a full hour,
    // never 59:60. Below an hour the hours are left out, as the next line shows.
    EXPECT_EQ(rideClockTime(3599.6), "1:00:00");
    EXPECT_EQ(rideClockTime(3570), "59:30");
}

TEST(RideActivityOverviewTexts, TheStartReadsDateAndTimeInTheLocalesOrder)
{
    // Built from local date and time, so the text reads 19:03 on 3 January in whatever time zone
    // the test runs.
    const Date start = Date::fromUnix(static_cast<double>(QDateTime(QDate(2027, 1, 3), QTime(19, 3)).toSecsSinceEpoch()));
    // The expected texts come from a shared table, and the locale's name is added to a failure to
    // tell its rows apart.
    for (const auto& c : testing::startTexts)
        EXPECT_EQ(RideActivityOverviewModel::startText(start, QLocale(QString::fromLatin1(c.locale))).toStdString(), c.text) << c.locale;
}

} // namespace
} // namespace tarvik::testing
