/*
 * Drives the ride page host from end to end: opening a stored ride, reading every preset's
 * contents, failing on an unknown ride and editing a page by drops. The golden test turns all it
 * reads into one JSON document and compares that with a stored file, so inputs such as dates,
 * zones and weight are fixed. Settings live in memory and start empty in each test that has them.
 * The steps table and profile chart are built directly from the host's ride context.
 */
#include "ride/page/qt/RidePageHost.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RideStepsTable.h"
#include "ride/page/qt/tests/RidePageFixture.h"
#include "testing/GoldenFile.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QSequentialIterable>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tarvik {
namespace {

// Keeps four decimals, so 0.123456 becomes 0.1235.
Json number(double v)
{
    return std::round(v * 1e4) / 1e4;
}

// The host's QVariant values as JSON, numbers rounded so the file does not hang on the last bit.
Json fromVariant(const QVariant& v)
{
    // Only these types are matched by id. Another number type, such as a float or a 64-bit
    // integer, would reach the last line and be written as text, without rounding.
    switch (v.typeId()) {
    case QMetaType::QVariantMap: {
        Json j = Json::object();
        const auto map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            j[it.key().toStdString()] = fromVariant(it.value());
        return j;
    }
    case QMetaType::QVariantList: {
        Json j = Json::array();
        for (const auto& item : v.toList())
            j.push_back(fromVariant(item));
        return j;
    }
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt();
    case QMetaType::Double: return number(v.toDouble());
    case QMetaType::QString: return v.toString().toStdString();
    default: break;
    }
    // A typed row as the map of its properties, a list of them as a list.
    if (const QMetaObject* meta = v.metaType().metaObject(); meta && (v.metaType().flags() & QMetaType::IsGadget)) {
        // Starting at propertyOffset leaves out properties inherited from a base gadget. Each
        // value goes through the same function, so rows nested in rows are written out as well.
        Json j = Json::object();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            j[meta->property(i).name()] = fromVariant(meta->property(i).readOnGadget(v.constData()));
        return j;
    }
    // Comes after the gadget check and catches typed lists, such as a QList of rows or a
    // QStringList, whose type id is not that of QVariantList.
    if (v.canConvert<QVariantList>()) {
        Json j = Json::array();
        for (const auto& item : v.value<QSequentialIterable>())
            j.push_back(fromVariant(item));
        return j;
    }
    return v.toString().toStdString();
}

// A missing value becomes null, which keeps it distinct from a measured 0 in the golden file.
Json optional(const std::optional<double>& v)
{
    return v ? number(*v) : Json(nullptr);
}

// One recorded hour of five threshold intervals, opened from a real history as the completion
// screen opens it, and the page it makes: tabs, grid, every widget's contents, the steps table
// and the profile chart's scales.
TEST(RidePageGoldenTest, PageOfARecordedHourMatchesItsGoldenFile)
{
    // QCoreApplication keeps a reference to argc, so the variable has to outlive the application
    // object.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    ride_page_fixture::HistoryFolder folder;
    // A fixed start date keeps the page from depending on the day the test runs.
    const auto records = ride_page_fixture::recorded("threshold-5x5.csv", Date::fromUnix(1'700'000'000));
    folder.store("threshold", records);

    RidePageHost::Services services;
    services.history = folder.history;
    services.settings = std::make_shared<InMemoryKeyValueStore>();
    services.powerZones = TrainingZoneSet::power(280, Date(0));
    services.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
    services.weightKG = 72.5;
    services.beta = true;
    RidePageHost host(services);
    // A failed open ends the test here, before the context is dereferenced on the next line.
    ASSERT_TRUE(host.open("threshold"));
    const DeskRideContext& ctx = *host.ctx();

    Json page;
    page["presets"] = fromVariant(QVariant::fromValue(host.presets()));
    // Read before the loop below, which selects each preset in turn and would leave the last one
    // selected.
    page["selected"] = host.selectedID().toStdString();
    Json presets = Json::object();
    for (const auto& preset : host.page()->presets()) {
        // Selecting has to come first: rows and content are asked of the host without naming a
        // preset.
        host.select(QString::fromStdString(preset.id));
        Json p;
        p["rows1220"] = fromVariant(QVariant::fromValue(host.rows(1220)));
        Json contents = Json::object();
        for (const auto& w : preset.widgets)
            contents[w.id] = fromVariant(QVariant::fromValue(host.content(QString::fromStdString(w.id))));
        p["contents"] = contents;
        presets[preset.id] = p;
    }
    page["pages"] = presets;

    const RideStepsTable table {ctx};
    Json steps = Json::array();
    // The same column list serves the cells and the titles, so both arrays in the file keep one
    // order.
    const auto columns = table.columns({}, 900);
    for (const auto& s : table.rows(RideStepsTable::Column::step, true, false)) {
        Json row = Json::array();
        for (auto c : columns) {
            const auto cell = table.cell(s, c);
            // A share cell is recorded by its fraction as a rounded number, the others by the text
            // they show.
            row.push_back(cell.kind == RideStepsTable::Cell::Kind::share ? Json(number(cell.share.fraction)) : Json(cell.text));
        }
        steps.push_back(row);
    }
    Json names = Json::array();
    for (auto c : columns)
        names.push_back(RideStepsTable::title(c));
    page["stepsTable"] = {{"columns", names}, {"rows", steps}, {"shape", RideStepsTable::shape(ctx.analysis.intervals())}};

    // Built from the records, plan and threshold of the opened ride, so the chart and the page
    // describe the same data.
    const DeskRideProfileData profile(ctx.ride.records, ctx.planned, 5, ctx.analysis.ftp);
    // The entry at 600 samples one point of the power curve and may be null; reading it needs more
    // than 600 entries, which an hour's recording gives.
    page["profile"] = {{"ceiling", profile.ceiling},
                       {"heartRateScale", {profile.heartRateScale.first, profile.heartRateScale.second}},
                       {"heartRateTicks", profile.heartRateTicks()},
                       {"timeTicks", DeskRideProfileData::timeTicks(static_cast<int>(ctx.ride.records.size()))},
                       {"power600", optional(profile.power[600])},
                       {"hasHeartRate", profile.hasHeartRate}};
    page["focus"] = {{"selection", host.focus()->selectionTitle().toStdString()}};

    tarvik::testing::expectMatchesGolden(page, "rides/threshold-5x5.page.json");
}

// The folder is empty, so the open has to fail, leave the host unloaded and supply a text to show.
// Settings and zones are left out, as this path works without them.
TEST(RidePageHostTest, AMissingRideGivesItsText)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    ride_page_fixture::HistoryFolder folder;
    RidePageHost::Services services;
    services.history = folder.history;
    RidePageHost host(services);
    EXPECT_FALSE(host.open("nobody"));
    EXPECT_FALSE(host.loaded());
    EXPECT_EQ(host.errorText(), "This ride is no longer available.");
}

// Follows one widget through insertion, a move and two drops that change nothing, then checks what
// is saved. The ride is handed over with show(), so no history is needed.
TEST(RidePageHostTest, DropsInsertAndMoveThroughTheEditor)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    RidePageHost::Services services;
    services.settings = std::make_shared<InMemoryKeyValueStore>();
    services.powerZones = TrainingZoneSet::power(250, Date(0));
    services.beta = true;
    RidePageHost host(services);
    CompletedRide ride;
    ride.summary.id = "r";
    ride.records = test_rides::ride({{600, {.watts = 200, .bpm = 140}}});
    host.show(ride);
    // Outside editing a drop is refused, even for a valid kind.
    EXPECT_FALSE(host.drop("new:powerCurve", ""));
    host.startEditing(true);
    // The "new:" prefix asks for a new widget of that kind, placed before the widget named second.
    // It lands at the front, with the kind as its id.
    ASSERT_TRUE(host.drop("new:powerCurve", "hero"));
    EXPECT_EQ(host.shownPreset().widgets.front().id, "powerCurve");
    // Without the prefix the text is the id of a widget on the page, which is moved; an empty
    // target means the end.
    ASSERT_TRUE(host.drop("powerCurve", ""));
    EXPECT_EQ(host.shownPreset().widgets.back().id, "powerCurve");
    // Taken after the insertion and the move, so it can show that the next two drops add nothing
    // although both return true.
    const auto count = host.shownPreset().widgets.size();
    EXPECT_TRUE(host.drop("new:powerCurve", "")); // a kind on the page already: taken, nothing added
    EXPECT_TRUE(host.drop("new:nothing", ""));    // no kind: a move of an unknown id
    EXPECT_EQ(host.shownPreset().widgets.size(), count);
    host.finishEditing();
    // Finishing stores the edited page as one custom preset, with the widget still last.
    EXPECT_EQ(host.page()->saved().custom.size(), 1u);
    EXPECT_EQ(host.page()->saved().custom[0].widgets.back().id, "powerCurve");
}

} // namespace
} // namespace tarvik
