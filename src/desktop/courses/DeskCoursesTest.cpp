/*
 * Checks how the desktop course model lists, selects, imports, removes and times courses, and how
 * a climb row words its figures. The fixture builds the model over a hand-made catalogue, a
 * temporary folder and a scripted settings store, and runs background jobs inline, so results can
 * be read as soon as a call returns. Tests call sync with the profile first, because it brings in
 * the catalogue and the stored ids and selection. They then compare three places that have to
 * agree: the model's own lists, the settings keys and the course files on disk. Ride history comes
 * from an in-memory repository that counts how often a full ride is loaded.
 */
#include "desktop/courses/DeskCourseClimbRow.h"
#include "desktop/courses/DeskCourses.h"

#include "testing/ManualScheduler.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/recording/RideHistoryRepository.h"
#include "testing/ScriptedKeyValueStore.h"
#include "testing/TestPaths.h"
#include "training/QuickRide.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace tarvik {
namespace {

// A store whose writes can be made to fail.
std::shared_ptr<ScriptedKeyValueStore> brittleStore()
{
    // The failure text alone changes nothing: writes succeed until a test sets failsWrites, so it
    // can first build up a good state and then break it.
    auto store = std::make_shared<ScriptedKeyValueStore>();
    store->writeFailure = "The disk is full.";
    return store;
}

// Builds a straight northward course at one constant grade, given as a fraction. With length 5000
// and grade 0.05 it climbs from 300 m to 550 m.
Route course(std::string id, double length = 5000, bool loop = true, double grade = 0)
{
    Route route;
    route.id = std::move(id);
    // Copied from route.id and not from the parameter, which has just been moved from.
    route.name = route.id;
    route.loop = loop;
    route.lengthMeters = length;
    route.spacingMeters = length / 100;
    // The bound is inclusive: 101 points make 100 gaps of spacingMeters, so the last point lies
    // exactly at lengthMeters.
    for (int i = 0; i <= 100; ++i)
        route.points.push_back({length * i / 100, 46.0 + i * 0.0004, 14.0, 300 + grade * length * i / 100, grade});
    return route;
}

// Wraps track points in a minimal GPX. An empty name still writes the name element, which is how a
// test gets a track without a usable title.
std::string gpx(const std::string& points, const std::string& name = "Hill")
{
    return R"(<?xml version="1.0"?><gpx version="1.1" creator="t"><trk><name>)" + name + "</name><trkseg>" + points + "</trkseg></trk></gpx>";
}

// The step is in degrees of latitude, about 111 km each: 120 points at 0.0001 make 119 gaps of
// some 11 m, or 1.3 km. Without elevation the ele element is left out altogether, not written as
// zero.
std::string track(int count, double step, bool elevation)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "<trkpt lat=\"" + std::to_string(46.0 + i * step) + "\" lon=\"14.0\">";
        if (elevation)
            text += "<ele>" + std::to_string(300 + i) + "</ele>";
        text += "</trkpt>";
    }
    return text;
}

// Members are destroyed in reverse order, so the model goes before the profile, the store, the
// folder and the clock it was built over. Keep courses last.
struct CoursesFixture : ::testing::Test {
    ManualScheduler clock;
    QTemporaryDir folder;
    std::shared_ptr<ScriptedKeyValueStore> store = brittleStore();
    LocalRiderProfileRepository profile {store};
    std::unique_ptr<DeskCourses> courses;

    void SetUp() override
    {
        DeskCourses::Sources sources;
        sources.catalogue = [] {
            // Closed and rideable courses alternate on purpose, so a list that merely kept the
            // catalogue's order would fail the ordering checks.
            return std::vector<Route> {course("soon-a"), course("ec-slovenia-2026-mozjanca"), course("soon-b"), course("open-b")};
        };
        sources.rideableIDs = [] { return std::set<std::string, std::less<>> {"ec-slovenia-2026-mozjanca", "open-b"}; };
        sources.folder = std::filesystem::path(folder.path().toStdString()) / "Courses";
        // Runs each job on the spot. With a runner that deferred jobs, the checks right after an
        // import or a lap load would read the state too early.
        sources.runner = [](std::function<void()> job) { job(); };
        courses = std::make_unique<DeskCourses>(clock, sources);
    }
    // Puts the file beside the Courses folder, not in it, so an import's source is never counted
    // by courseFiles. The temporary stream closes at the end of its statement, so the text is on
    // disk before the path is returned.
    std::filesystem::path write(const std::string& name, const std::string& text)
    {
        const auto path = std::filesystem::path(folder.path().toStdString()) / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::size_t courseFiles() const
    {
        const auto dir = std::filesystem::path(folder.path().toStdString()) / "Courses";
        // The fixture does not create the folder, and a directory_iterator on a missing one
        // throws, so a missing folder counts as no files.
        if (!std::filesystem::exists(dir))
            return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
};

// The picker over the shipped courses offers exactly the courses the catalogue calls rideable, in
// catalogue order and before the others; every other shipped course is listed but closed.
TEST_F(CoursesFixture, ThePickerOpensTheCoursesTheCatalogueCallsRideable)
{
    const std::filesystem::path shipped = tarvik::testing::testPath("TARVIK_RESOURCES_DIR");
    DeskCourses::Sources sources;
    sources.catalogue = [shipped] { return RouteCatalog::loadAll(shipped); };
    sources.rideableIDs = [] { return RouteCatalog::rideableIDs(); };
    sources.folder = std::filesystem::path(folder.path().toStdString()) / "Courses";
    sources.runner = [](std::function<void()> job) { job(); };
    DeskCourses picker(clock, sources);
    picker.sync(profile);

    std::vector<std::string> rideable;
    for (const Route& route : RouteCatalog::loadRideable(shipped))
        rideable.push_back(route.id);
    ASSERT_FALSE(rideable.empty());
    std::vector<std::string> open, closed;
    // The conditional picks one of the two vectors by reference, so the id lands in the real list
    // and both keep the picker's order.
    for (const Route& route : picker.routes())
        (picker.isOpen(route.id) ? open : closed).push_back(route.id);
    EXPECT_EQ(open, rideable);
    // Open and closed together must make up the whole catalogue, so a course that was dropped
    // instead of closed shows up here.
    EXPECT_EQ(open.size() + closed.size(), RouteCatalog::loadAll(shipped).size());
    ASSERT_FALSE(closed.empty());
    // The first closed course can sit at index open.size() only when no closed course comes before
    // an open one.
    EXPECT_EQ(picker.routes()[open.size()].id, closed.front()) << "the open courses come first";
    EXPECT_FALSE(picker.select(closed.front()));
    EXPECT_TRUE(picker.select(rideable.back()));
}

TEST_F(CoursesFixture, SyncListsRideableCoursesFirstAndReadsTheSelection)
{
    // Written straight into the store's values before sync, as if an earlier session had left it
    // there.
    store->values.write("velmora.rideRouteID", "soon-a"); // not rideable: the default instead
    courses->sync(profile);
    ASSERT_EQ(courses->routes().size(), 4u);
    EXPECT_EQ(courses->routes()[0].id, "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(courses->routes()[1].id, "open-b");
    EXPECT_EQ(courses->routes()[2].id, "soon-a");
    EXPECT_EQ(courses->selectedID(), "ec-slovenia-2026-mozjanca");
    EXPECT_TRUE(courses->select("open-b"));
    EXPECT_EQ(store->values.read("velmora.rideRouteID"), "open-b");
    EXPECT_FALSE(courses->select("soon-b"));
    EXPECT_TRUE(courses->select("gpx-0123456789ab")); // own ids pass on their prefix alone
    // From here a selection cannot be stored. The refused change has to leave the previous id
    // selected, so the model never shows a choice that the settings do not hold.
    store->failsWrites = true;
    EXPECT_FALSE(courses->select("open-b"));
    EXPECT_EQ(courses->errorMessage(), "The disk is full.");
    EXPECT_EQ(courses->selectedID(), "gpx-0123456789ab");
    EXPECT_TRUE(courses->select("gpx-0123456789ab")); // the current one: true, the error stays
    EXPECT_EQ(courses->errorMessage(), "The disk is full.");
}

TEST_F(CoursesFixture, ImportsAGPXAsAnOwnCourseKeptAcrossSyncs)
{
    courses->sync(profile);
    // The track is about 1.3 km with elevation, enough to be accepted, and its name is empty, so
    // the course takes its name from the file: "Vrsic".
    const auto file = write("Vrsic.gpx", gpx(track(120, 0.0001, true), ""));
    const auto imported = courses->importGPX(file);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->id.starts_with("gpx-"));
    EXPECT_EQ(imported->name, "Vrsic");
    ASSERT_EQ(courses->yours().size(), 1u);
    // With one course the stored list is just its id; several are separated by commas.
    EXPECT_EQ(store->values.read("velmora.customCourseIDs"), imported->id);
    EXPECT_FALSE(courses->errorMessage());
    // A fresh model over the same settings finds it again.
    DeskCourses::Sources sources;
    sources.folder = std::filesystem::path(folder.path().toStdString()) / "Courses";
    // The second model shares only the settings and the folder with the first, so whatever it
    // lists must have been stored by the import.
    DeskCourses again(clock, sources);
    again.sync(profile);
    ASSERT_EQ(again.yours().size(), 1u);
    EXPECT_EQ(again.yours()[0], *imported);
    // Removing the selected own course falls back to the default course.
    EXPECT_TRUE(again.select(imported->id));
    // Removal has to undo everything together: the listed course, its file and the selection,
    // which moves to the default both in the model and in the settings.
    again.remove(imported->id);
    EXPECT_TRUE(again.yours().empty());
    EXPECT_EQ(again.selectedID(), "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(store->values.read("velmora.rideRouteID"), "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(courseFiles(), 0u);
}

// Runs all the refusals through one model, so a course or file left behind by one case also fails
// the cases after it.
TEST_F(CoursesFixture, EveryRefusedImportGivesItsTextAndNoCourse)
{
    courses->sync(profile);
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    // Each track breaks one rule. The flat one is long enough at 1.3 km but has no elevation; 20
    // points make 19 gaps of 11 m, about 210 m; 50 points 0.09 degrees apart span 4.41 degrees,
    // about 490 km.
    const std::vector<Case> cases {
        {"notes.gpx", "just some words", "This file isn't a GPX we can read."},
        {"empty.gpx", "", "This file isn't a GPX we can read."},
        {"route-less.gpx", R"(<?xml version="1.0"?><gpx version="1.1"><metadata/></gpx>)", "This GPX has no route in it."},
        {"flat.gpx", gpx(track(120, 0.0001, false)),
         "This GPX has no elevation, so there are no hills to ride. Export it again with elevation (Strava, Komoot and RideWithGPS can)."},
        {"short.gpx", gpx(track(20, 0.0001, true)), "This route is under 500 m. Pick a longer one."},
        {"long.gpx", gpx(track(50, 0.09, true)), "This route is over 400 km. Pick a shorter one."},
        {"entity.gpx", R"(<?xml version="1.0"?><!DOCTYPE gpx [<!ENTITY x "y">]><gpx version="1.1"></gpx>)",
         "This file isn't a GPX we can read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(courses->importGPX(write(c.name, c.text)));
        EXPECT_EQ(courses->errorMessage(), c.message);
        EXPECT_TRUE(courses->yours().empty());
        EXPECT_EQ(courseFiles(), 0u);
    }
    EXPECT_FALSE(courses->importGPX(std::filesystem::path(folder.path().toStdString()) / "missing.gpx"));
    EXPECT_EQ(courses->errorMessage(), "This file isn't a GPX we can read.");
    // A pipe picked in the dialog is refused at once, never waited on.
    const auto pipe = std::filesystem::path(folder.path().toStdString()) / "pipe.gpx";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    courses->setRiding({});
    EXPECT_FALSE(courses->importGPX(pipe));
    EXPECT_EQ(courses->errorMessage(), "This file isn't a GPX we can read.");
    // The key must still be absent, not merely empty: a refused import does not touch the id list.
    EXPECT_FALSE(store->values.read("velmora.customCourseIDs"));
}

TEST_F(CoursesFixture, AFileOverFiftyMillionBytesIsRefusedUnreadExactlyFiftyMillionIsParsed)
{
    courses->sync(profile);
    const auto big = std::filesystem::path(folder.path().toStdString()) / "big.gpx";
    {
        // resize_file needs an existing file, so one byte is written first and the file is then
        // stretched to the wanted size without writing the rest.
        std::ofstream(big, std::ios::binary) << ' ';
    }
    // The cap is inclusive: one byte more is refused by size, while exactly maximumImportBytes
    // still goes on to the reader.
    std::filesystem::resize_file(big, DeskCourses::maximumImportBytes + 1);
    EXPECT_FALSE(courses->importGPX(big));
    EXPECT_EQ(courses->errorMessage(), "This file isn't a GPX we can read.");
    // At the cap the file reaches the GPX reader (which refuses these blanks as unreadable too,
    // but only after reading them).
    std::filesystem::resize_file(big, DeskCourses::maximumImportBytes);
    courses->setRiding({});
    EXPECT_FALSE(courses->importGPX(big));
    EXPECT_EQ(courses->errorMessage(), "This file isn't a GPX we can read.");
}

TEST_F(CoursesFixture, AnImportWhoseIdListCannotBeStoredLeavesNoCourseFile)
{
    courses->sync(profile);
    // Set after sync and before a valid import, so the only thing wrong is storing the id. The
    // course must then be missing from the list and from the disk alike.
    store->failsWrites = true;
    EXPECT_FALSE(courses->importGPX(write("Hill.gpx", gpx(track(120, 0.0001, true)))));
    EXPECT_EQ(courses->errorMessage(), "The disk is full.");
    EXPECT_TRUE(courses->yours().empty());
    EXPECT_EQ(courseFiles(), 0u);
}

TEST_F(CoursesFixture, OwnIdsThatCouldLeaveTheFolderAreSkipped)
{
    // All three carry the own-course prefix, so the prefix alone cannot keep them out. The first
    // would climb out of the folder when joined to its path, the second contains a dot, and the
    // third is well formed but has no file.
    store->values.write("velmora.customCourseIDs", "gpx-../../etc,gpx-a.b,gpx-missing");
    courses->sync(profile);
    EXPECT_TRUE(courses->yours().empty());
}

// Solves the steady speed independently and compares it with the speed implied by the lap
// estimate.
TEST_F(CoursesFixture, LapEstimateFollowsWeightBoundsAndSettlesOnTheFlat)
{
    courses->sync(profile);
    const Route flat = course("flat", 10000, true, 0);
    const auto free = QuickRide::freeRide().workout;
    const auto laps = courses->laps(free, 250, flat);
    ASSERT_TRUE(laps);
    // Free ride at 0.6 FTP: 150 W at the wheel × 0.97 settles where drive balances rolling and drag.
    const double m = 75 + 9;
    double v = 10;
    // Newton's method on drag, which grows with the cube of speed, plus rolling resistance, minus
    // the driving power. The sum rises steadily with speed, so there is one solution, near 7.99
    // m/s, and 200 rounds are far more than it takes from 10.
    for (int i = 0; i < 200; ++i)
        v = v - (0.2205 * v * v * v + 0.005 * m * 9.80665 * v - 0.97 * 150) / (3 * 0.2205 * v * v + 0.005 * m * 9.80665);
    // Turns laps back into speed over 21600 s, six hours: 7.99 m/s on a 10 km lap is about 17.3
    // laps. The tolerance of 0.05 m/s allows roughly 0.1 lap.
    EXPECT_NEAR(*laps * 10000 / 21600, v, 0.05);
    // Without an FTP there is no power to work from, so the answer is no estimate, not zero laps.
    EXPECT_FALSE(courses->laps(free, 0, flat));
    EXPECT_EQ(DeskCourses::lapsText(3.456), "\u2248 3.5");
    EXPECT_EQ(DeskCourses::lapsText(12.4), "\u2248 12");
    // The number of decimals is chosen before rounding: 9.96 is below ten, so it keeps its decimal
    // and reads 10.0, while 12.4 loses it.
    EXPECT_EQ(DeskCourses::lapsText(9.96), "\u2248 10.0");
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// Finished rides by id, nothing else.
class RideList final : public RideHistoryRepository {
public:
    std::map<std::string, CompletedRide> completed;
    // Counts every call of ride, found or not. Listing summaries leaves it alone, so a test can
    // tell a cheap listing from loading full records.
    int loads = 0;
    void startRecording(const RecordingRide&) override {}
    void finalizeRecording(const std::string&, const RideSummary&) override {}
    void markInterrupted(const std::string&) override {}
    std::vector<RecordingRide> recordingRides() override { return {}; }
    std::vector<RideSummary> listSummaries() override
    {
        std::vector<RideSummary> list;
        for (const auto& [id, ride] : completed)
            list.push_back(ride.summary);
        return list;
    }
    std::optional<CompletedRide> ride(const std::string& id) override
    {
        ++loads;
        const auto found = completed.find(id);
        // nullopt and a ride have no common type for the conditional, so the found ride is wrapped
        // explicitly. The caller gets a copy.
        return found == completed.end() ? std::nullopt : std::optional<CompletedRide>(found->second);
    }
    std::optional<std::filesystem::path> dataURL(const std::string&) override { return std::nullopt; }
    void deleteRide(const std::string& id) override { completed.erase(id); }
    std::set<std::string> pendingReviewIDs() override { return {}; }
    void setPendingReview(const std::string&, bool) override {}
    std::set<std::string> simulationIDs() override { return {}; }
    void markReal(const std::string&) override {}
    void updateDevices(const std::string&, const std::vector<RideDevice>&) override {}
    void updateRender(const std::string&, const RideRender&) override {}
    void markBanded(const std::string&) override {}
};

// Records one sample a second at constant speed. The distance keeps growing past the end of a lap:
// at 301.2 s a lap, 700 samples reach about 2.3 laps, so two are complete.
CompletedRide rideOn(const std::string& id, const std::optional<std::string>& routeID, double lapSeconds, int seconds,
                     bool simulation = false)
{
    CompletedRide ride;
    ride.summary.id = id;
    ride.summary.routeID = routeID;
    ride.summary.isSimulation = simulation;
    for (int i = 0; i < seconds; ++i) {
        RideRecord record;
        record.elapsed = i;
        record.route = RouteSample {5000.0 / lapSeconds * i}; // the test courses are 5 km long
        ride.records.push_back(record);
    }
    return ride;
}

TEST_F(CoursesFixture, TheFastestLapOfEachCourseComesFromItsRealRides)
{
    courses->sync(profile);
    auto history = std::make_shared<RideList>();
    // "open-b" is a 5 km loop in this catalogue: two laps each.
    history->completed["r1"] = rideOn("r1", "open-b", 301.2, 700);
    history->completed["r2"] = rideOn("r2", "open-b", 298.7, 700);
    // This ride and the next two would win at 100 s a lap if they counted. One is a simulation,
    // one has no course and one names a course outside the catalogue.
    history->completed["sim"] = rideOn("sim", "open-b", 100, 700, true);
    history->completed["free"] = rideOn("free", std::nullopt, 100, 700);
    history->completed["gone"] = rideOn("gone", "no-such-course", 100, 700);
    // A hundred samples at 400 s a lap cover only a quarter of the course, so there is no lap to
    // time.
    history->completed["short"] = rideOn("short", "ec-slovenia-2026-mozjanca", 400, 100);
    bool done = false;
    courses->loadFastestLaps(history, [&] { done = true; });
    EXPECT_TRUE(done);
    ASSERT_EQ(courses->fastestLaps().size(), 1u);
    // Samples are a second apart, so the moment the line is crossed falls between two of them;
    // half a second of tolerance covers that.
    EXPECT_NEAR(courses->fastestLaps().at("open-b"), 298.7, 0.5);
    // A ride without a complete lap adds nothing; a deleted ride drops out at the next load.
    const int loads = history->loads;
    history->completed.erase("r2");
    // The 298.7 s lap must go with its ride although it was timed before: the best is taken anew
    // from the rides still listed.
    courses->loadFastestLaps(history);
    EXPECT_EQ(history->loads, loads); // every ride was timed once already
    EXPECT_NEAR(courses->fastestLaps().at("open-b"), 301.2, 0.5);
    // Without a history the laps already found stay as they are.
    courses->loadFastestLaps(nullptr);
    EXPECT_EQ(courses->fastestLaps().size(), 1u);
}

// What the views read of a course comes as its typed row; an id the model does not know is the
// empty row, and the riders on a course or its fastest lap are unknown until they come.
TEST_F(CoursesFixture, ACourseIsATypedRowAndWhatIsNotKnownIsEmpty)
{
    courses->sync(profile);
    const QList<DeskCourseRow> rows = courses->routeList();
    ASSERT_EQ(rows.size(), 4);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].id.toStdString(), courses->routes()[static_cast<std::size_t>(i)].id);
    const DeskCourseRow open = courses->course(QStringLiteral("open-b"));
    // Rideable courses come first in catalogue order, which puts "open-b" second, after
    // "ec-slovenia-2026-mozjanca".
    EXPECT_EQ(open, rows[1]);
    EXPECT_TRUE(open.open);
    EXPECT_FALSE(open.own);
    EXPECT_TRUE(open.loop);
    EXPECT_EQ(open.lengthMeters, 5000);
    EXPECT_EQ(open.lengthText, QStringLiteral("5.0 km"));
    EXPECT_FALSE(courses->course(QStringLiteral("soon-a")).open);
    EXPECT_TRUE(courses->course(QStringLiteral("no-such-course")).id.isEmpty());
    EXPECT_TRUE(courses->climbRows(QStringLiteral("no-such-course")).isEmpty());
    EXPECT_TRUE(courses->yoursList().isEmpty());

    // An invalid QVariant means the count is unknown, which a view must keep apart from a valid 0.
    EXPECT_FALSE(courses->ridersOn(QStringLiteral("open-b")).isValid());
    courses->setRiding({{"open-b", 3}, {"ec-slovenia-2026-mozjanca", 0}});
    EXPECT_EQ(courses->ridersOn(QStringLiteral("open-b")), QVariant(3));
    EXPECT_EQ(courses->ridersOn(QStringLiteral("ec-slovenia-2026-mozjanca")), QVariant(0)) << "none riding is a count";
    EXPECT_FALSE(courses->ridersOn(QStringLiteral("soon-a")).isValid());
    EXPECT_FALSE(courses->fastestLap(QStringLiteral("open-b")).isValid());
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// With equal start and end the grade would divide by zero, so it has to read 0.0 while the gain
// still shows the rise.
TEST(DeskCourseClimbRowTest, AClimbOfNoLengthReadsItsStartFlatGradeAndGain)
{
    Climb c;
    c.startMeters = 12340;
    c.endMeters = 12340;
    c.topElevation = 10;
    const DeskCourseClimbRow row(c);
    EXPECT_EQ(row.start, "From km 12.3");
    EXPECT_EQ(row.grade, "0.0 %");
    EXPECT_EQ(row.gain, "10 m");
}

// A climb's row rounds halves away from zero, as the ride page and the HUD do: one from 1,250 m
// reads "From km 1.3" everywhere.
TEST(DeskCourseClimbRowTest, HalvesRoundAwayFromZero)
{
    struct Case {
        double start, end, rise;
        const char* from;
        const char* length;
        const char* grade;
    };
    // 1.25, 0.25 and 2.25 km are exact in binary, so these are true ties: rounding halves to even
    // would give 1.2, 0.2 and 2.2. The grades are rise over length, as in 50 m over 1250 m for 4.0
    // %, and a climb under a kilometre gives its length in metres.
    const Case cases[] = {
        {1250, 2500, 50, "From km 1.3", "1.3 km", "4.0 %"},
        {250, 2500, 45, "From km 0.3", "2.3 km", "2.0 %"},
        {0, 850, 17, "From km 0.0", "850 m", "2.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Climb climb;
        climb.startMeters = c.start;
        climb.endMeters = c.end;
        // The climb starts at 100 m, so a grade taken from the top elevation instead of the rise
        // would show: 150 over 1250 would read 12.0 %.
        climb.startElevation = 100;
        climb.topElevation = 100 + c.rise;
        const DeskCourseClimbRow row(climb);
        EXPECT_EQ(row.start, c.from);
        EXPECT_EQ(row.length, c.length);
        EXPECT_EQ(row.grade, c.grade);
    }
}

} // namespace
} // namespace tarvik
