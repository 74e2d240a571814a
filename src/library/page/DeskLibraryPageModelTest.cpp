// The library page's riding summary over a real in-memory ride history, which of its aspects
// notify, its preview and its typed menu rows, on virtual time; its rows run under the item
// model tester throughout.

#include "library/page/DeskLibraryPageModel.h"

#include "foundation/FailureNote.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/desk/testing/DeskTestWorkouts.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "testing/ScriptedKeyValueStore.h"
#include "testing/qt/SignalLog.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class DeskLibraryPageModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DeskLibraryServices services;
        services.rideHistory = history;
        services.standardSettings = settings;
        services.clock = clock;
        services.calendar = Calendar::fixed(0);
        services.rideUnderway = [this] { return underway; };
        services.onStartRide = [this](const CatalogWorkout& item) { started.push_back(item.id); };
        services.onOpenEditor = [this](const WorkoutEditorRequest& request) { requests.push_back(request); };
        page = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &plans);
        rowsChecked = std::make_unique<QAbstractItemModelTester>(page->rows(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        page->appear();
    }
    void TearDown() override
    {
        rowsChecked.reset();
        page.reset();
        std::filesystem::remove_all(folder);
    }
    // A finished ride of `minutes` at 200 W that began now, kept in the history.
    void keepRide(const std::string& id, int minutes, bool simulation)
    {
        const Date start = clock->now();
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Ride " + id;
        row.startMilliseconds = static_cast<std::int64_t>((start.secondsSinceReferenceDate() + 978307200.0) * 1000);
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        row.isSimulation = simulation;
        std::vector<RideRecord> records;
        for (int i = 0; i < minutes * 60; ++i) {
            RideRecord r;
            r.timestamp = start.addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, row.name, records, 250, start);
        summary.isSimulation = simulation;
        history->finalizeRecording(id, summary);
    }

    // One folder per test: the tests run side by side in processes of their own.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("library-page-model-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    DeskLibraryState state;
    TodaysPlansModel plans;
    std::unique_ptr<DeskLibraryPageModel> page;
    std::unique_ptr<QAbstractItemModelTester> rowsChecked;
    bool underway = false;
    std::vector<std::string> started;
    std::vector<WorkoutEditorRequest> requests;
};

// QML reads the period on every redraw: a store that cannot be read shows the month and leaves
// one line in the support log, not one per frame.
TEST_F(DeskLibraryPageModelTest, AnUnreadableStoreShowsTheMonthAndIsNotedOnceHoweverOftenThePageRedraws)
{
    auto broken = std::make_shared<ScriptedKeyValueStore>();
    broken->failsReads = true;
    DeskLibraryServices services;
    services.rideHistory = history;
    services.standardSettings = broken;
    services.clock = clock;
    services.calendar = Calendar::fixed(0);
    services.rideUnderway = [] { return false; };
    DeskLibraryState brokenState;
    TodaysPlansModel brokenPlans;
    DeskLibraryPageModel brokenPage(std::move(services), &brokenState, &brokenPlans);
    std::vector<std::string> lines;
    FailureNote::setSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int redraw = 0; redraw < 30; ++redraw)
        EXPECT_EQ(brokenPage.summaryPeriod(), QStringLiteral("month"));
    FailureNote::setSink(nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "read summary period failed: read failed"), 1);
}

TEST_F(DeskLibraryPageModelTest, TheMonthCountsARealRideAsSoonAsItEndsAndNoSimulatedOne)
{
    EXPECT_EQ(page->summaryPeriod(), QStringLiteral("month"));
    EXPECT_EQ(page->summaryTime(), QStringLiteral("0 min"));
    EXPECT_TRUE(page->summaryDetail().startsWith(QStringLiteral("0 rides")));
    // The page stays up under the ride, which ends with a real and a simulated ride kept.
    underway = true;
    page->rideStatusChanged();
    keepRide("real", 3, false);
    keepRide("simulated", 2, true);
    int changes = 0;
    QObject::connect(page.get(), &DeskLibraryPageModel::summaryChanged, [&] { ++changes; });
    underway = false;
    page->rideStatusChanged();
    EXPECT_GT(changes, 0);
    EXPECT_EQ(page->summaryTime(), QStringLiteral("3 min"));
    EXPECT_TRUE(page->summaryDetail().startsWith(QStringLiteral("1 ride \u00B7"))) << page->summaryDetail().toStdString();
    EXPECT_TRUE(page->summaryShowsChange());
}

TEST_F(DeskLibraryPageModelTest, EachAspectNotifiesOnlyItsOwnChange)
{
    testing::SignalLog log(page.get());
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> fires; // one name per emission
    };
    const Step steps[] = {
        {"the week's summary", [&] { page->setSummaryPeriod(QStringLiteral("week")); }, {"summaryChanged"}},
        {"an open menu", [&] { page->setMenu(QStringLiteral("sort")); }, {"menuChanged"}},
        {"a wider page", [&] { page->setPageWidth(1200); }, {"columnsChanged"}},
        {"a search", [&] { page->setSearchText(QStringLiteral("sweet spot")); }, {"hintChanged", "queryChanged", "resultsChanged", "scrollToBar"}},
        {"a step of the power target", [&] { page->stepPower(1); }, {"powerChanged"}},
        {"a ride underway", [&] { underway = true; page->rideStatusChanged(); }, {"rideChanged"}},
    };
    for (const Step& step : steps)
        EXPECT_EQ(log.during(step.run), step.fires) << step.what;
}

TEST_F(DeskLibraryPageModelTest, ASetToWhatIsShownNotifiesNothing)
{
    page->setSummaryPeriod(QStringLiteral("year"));
    page->setMenu(QStringLiteral("length"));
    page->setPageWidth(900);
    page->setSearchText(QStringLiteral("tempo"));
    testing::SignalLog log(page.get());
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the same summary period", [&] { page->setSummaryPeriod(QStringLiteral("year")); }},
        {"an unknown summary period", [&] { page->setSummaryPeriod(QStringLiteral("decade")); }},
        {"the same menu", [&] { page->setMenu(QStringLiteral("length")); }},
        {"the close of a menu that is not open", [&] { page->closeMenu(QStringLiteral("sort")); }},
        {"the same width", [&] { page->setPageWidth(900); }},
        {"the same search", [&] { page->setSearchText(QStringLiteral("tempo")); }},
        {"the same focus", [&] { page->setSearchFocused(false); }},
        {"a ride status that did not change", [&] { page->rideStatusChanged(); }},
        {"no preview to close", [&] { page->closePreview(); }},
        {"no delete to cancel", [&] { page->cancelDelete(); }},
    };
    for (const auto& [what, run] : steps)
        EXPECT_EQ(log.during(run), std::vector<std::string>()) << what;
}

TEST_F(DeskLibraryPageModelTest, TheSheetsChoiceHappensOnceTheSheetIsGone)
{
    testing::SignalLog log(page.get());
    const CatalogWorkout tempo = testing::deskWorkout("remote:tempo", "Tempo hour", 60);
    EXPECT_EQ(log.during([&] { page->showPreview(tempo); }),
              (std::vector<std::string> {"previewChanged", "searchFocusRequested"}));
    EXPECT_TRUE(page->previewOpen());
    EXPECT_EQ(page->preview().name, QStringLiteral("Tempo hour"));
    const QPointer<DeskWorkoutSheetModel> sheet = page->sheet();
    ASSERT_TRUE(sheet);

    // Start: the sheet closes first, then the ride starts, and the old sheet goes.
    EXPECT_EQ(log.during([&] { page->startPreviewed(); }), std::vector<std::string> {"previewChanged"});
    EXPECT_EQ(started, std::vector<std::string> {"remote:tempo"});
    EXPECT_EQ(page->sheet(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet);

    // A ride that became active while the sheet was open keeps the start from happening.
    page->showPreview(tempo);
    underway = true;
    page->startPreviewed();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(page->previewOpen());

    // Duplicate opens the editor on a copy; a plain close does neither.
    page->showPreview(tempo);
    page->duplicatePreviewed();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests.front().duplicate);
    EXPECT_EQ(requests.front().duplicate->id, "remote:tempo");
    page->showPreview(tempo);
    page->closePreview();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(DeskLibraryPageModelTest, TheMenusRowsAreTypedAndAnyLengthHasNoCount)
{
    const QList<DeskLengthMenuRow> lengths = page->lengthRows();
    ASSERT_FALSE(lengths.isEmpty());
    EXPECT_EQ(lengths.front().title, QStringLiteral("Any length"));
    EXPECT_TRUE(lengths.front().checked);
    EXPECT_FALSE(lengths.front().counted);
    for (qsizetype i = 1; i < lengths.size(); ++i) {
        EXPECT_TRUE(lengths[i].counted) << lengths[i].title.toStdString();
        EXPECT_FALSE(lengths[i].checked) << lengths[i].title.toStdString();
    }

    const QList<DeskEffortMenuRow> efforts = page->effortRows();
    ASSERT_EQ(efforts.size(), 4);
    EXPECT_EQ(efforts.front().level, QStringLiteral("easy"));
    page->toggleEffort(QStringLiteral("hard"));
    EXPECT_TRUE(page->effortRows()[2].checked);
    EXPECT_EQ(page->chips().size(), 1);
    EXPECT_FALSE(page->chips().front().typed);

    // Only a search offers the sort by best match.
    const qsizetype browsing = page->sortRows().size();
    page->setSearchText(QStringLiteral("tempo"));
    EXPECT_EQ(page->sortRows().size(), browsing + 1);
    int checked = 0;
    for (const DeskSortMenuRow& row : page->sortRows())
        checked += row.checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

} // namespace
} // namespace tarvik
