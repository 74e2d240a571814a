// The library page's riding summary over a real in-memory ride history, on virtual time.

#include "library/page/DeskLibraryPageModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/ManualScheduler.h"
#include "foundation/qt/TestApplication.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        page = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &plans);
        page->appear();
    }
    void TearDown() override
    {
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

    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "library-page-model-rides";
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    DeskLibraryState state;
    TodaysPlansModel plans;
    std::unique_ptr<DeskLibraryPageModel> page;
    bool underway = false;
};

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
    QObject::connect(page.get(), &DeskLibraryPageModel::contentChanged, [&] { ++changes; });
    underway = false;
    page->rideStatusChanged();
    EXPECT_GT(changes, 0);
    EXPECT_EQ(page->summaryTime(), QStringLiteral("3 min"));
    EXPECT_TRUE(page->summaryDetail().startsWith(QStringLiteral("1 ride \u00B7"))) << page->summaryDetail().toStdString();
    EXPECT_TRUE(page->summaryShowsChange());
}

} // namespace
} // namespace tarvik
