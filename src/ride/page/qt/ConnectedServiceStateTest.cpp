/*
 * Checks which status, next step and rows a ride gets for Strava, Intervals.icu and TrainingPeaks,
 * and how the ride page words its dates. The inputs are plain values, an in-memory store and
 * FakeUploader, whose public fields a test sets before building the state or rows under test.
 * State objects are built again after each such change, as they take their reading when
 * constructed. The expected texts are the English ones, so the tests rely on StringTable::lookup
 * giving English.
 */
#include "ride/page/qt/ConnectedAppRowContent.h"
#include "ride/page/IntervalsRideState.h"
#include "ride/page/RideConnectedRows.h"
#include "ride/page/qt/RideDateLabels.h"
#include "ride/page/qt/RideSentTo.h"
#include "ride/page/qt/RideSyncReadings.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using S = VelmoraStravaExport::Status;
using Kind = ConnectedAppStatus::Kind;

// An id or error left out stays absent in the export, which is what decides between "open" and no
// next step, and between a given reason and "Upload failed".
VelmoraStravaExport exported(S status, std::optional<std::string> id = std::nullopt, std::optional<std::string> error = std::nullopt)
{
    VelmoraStravaExport e;
    e.status = status;
    e.providerActivityId = std::move(id);
    e.error = std::move(error);
    return e;
}

// Gives the same answer for every ride ID, and its sending methods do nothing, so a state changes
// only when a test writes to rideState, url or connected.
class FakeUploader final : public RideUploadCoordinating {
public:
    bool connected = false;
    RideState rideState;
    std::optional<std::string> url;
    bool isConnected() const override { return connected; }
    void enqueue(const std::string&) override {}
    // The co_return makes this a coroutine; with an empty body it would be a plain function that
    // returns no task.
    QCoro::Task<> retryPending(RideSendRun) override { co_return; }
    QCoro::Task<> upload(std::string) override { co_return; }
    RideState state(const std::string&) const override { return rideState; }
    std::optional<std::string> activityURL(const std::string&) const override { return url; }
};

// Each case is a whole state with the three readings expected of it, so a new rule can be checked
// by adding a line.
TEST(StravaRideStateTest, StatusNextAndShortLabel)
{
    struct Case {
        StravaRideState state;
        ConnectedAppStatus status;
        std::optional<StravaRideState::Next::Kind> next;
        std::string shortLabel;
    };
    using N = StravaRideState::Next::Kind;
    // As the cases show, the fields are signed in, export, sending now and simulated. The first
    // three cases fix the precedence: simulated wins over an uploaded export, signed out over a
    // queued one, and sending now over an earlier failure. The short label follows the export or
    // the sending instead, so the simulated case still reads "Uploaded".
    const std::vector<Case> cases {
        {{true, exported(S::uploaded, "9"), false, true}, ConnectedAppStatus::idle("Simulated rides are not sent to Strava"), std::nullopt, "Uploaded"},
        {{false, exported(S::queued), false, false}, ConnectedAppStatus::idle("Sign in to tarvik in Settings to send rides"), std::nullopt, "Queued"},
        {{true, exported(S::failed), true, false}, ConnectedAppStatus::working("Sending to Strava…"), std::nullopt, "Uploading"},
        {{true, std::nullopt, false, false}, ConnectedAppStatus::idle("Not uploaded"), N::upload, "Not uploaded"},
        {{true, exported(S::uploading), false, false}, ConnectedAppStatus::idle("Processing at Strava"), N::refresh, "Uploading"},
        {{true, exported(S::uploaded), false, false}, ConnectedAppStatus::done("Uploaded"), std::nullopt, "Uploaded"},
        {{true, exported(S::uploaded, "123"), false, false}, ConnectedAppStatus::done("Uploaded"), N::open, "Uploaded"},
        {{true, exported(S::failed, std::nullopt, "odd reason"), false, false}, ConnectedAppStatus::failed("odd reason"), N::upload, "Failed"},
        {{true, exported(S::failed), false, false}, ConnectedAppStatus::failed("Upload failed"), N::upload, "Failed"},
    };
    // The index is printed with a failure, since the cases have no names.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.state.status(), c.status) << i;
        const auto next = c.state.next();
        // Compares the kind alone. The explicit optional is needed because an enum value and
        // nullopt have no common type for the conditional.
        EXPECT_EQ(next ? std::optional<N>(next->kind) : std::nullopt, c.next) << i;
        EXPECT_EQ(c.state.shortLabel(), c.shortLabel) << i;
    }
    // These two reach into the table by position: 6 is the upload with id "123" and 7 the failure
    // with a reason. A case inserted before them shifts both.
    EXPECT_EQ(cases[6].state.next()->url, StravaRideState::activityBase() + "123");
    EXPECT_TRUE(cases[7].state.next()->retry);
}

TEST(IntervalsRideStateTest, StatesOfTheUploader)
{
    FakeUploader up;
    // The last two arguments are awaiting save and simulated, in that order.
    EXPECT_EQ(IntervalsRideState(up, "r", true, false).status, ConnectedAppStatus::idle("Uploads when you save"));
    EXPECT_EQ(IntervalsRideState(up, "r", false, false).next->kind, IntervalsRideState::Next::Kind::upload);
    up.rideState = {RideUploadCoordinating::RideState::Kind::uploaded, {}};
    EXPECT_EQ(IntervalsRideState(up, "r", false, false).status, ConnectedAppStatus::done("Uploaded"));
    // Uploaded without an address leaves nothing to do; the same state with an address, set just
    // below, offers to open it.
    EXPECT_FALSE(IntervalsRideState(up, "r", false, false).next);
    up.url = "https://intervals.icu/a/1";
    EXPECT_EQ(IntervalsRideState(up, "r", false, false).next->url, "https://intervals.icu/a/1");
    // The address is still set at this point, yet the failed state asks for a retry, so the state
    // kind outweighs a known address.
    up.rideState = {RideUploadCoordinating::RideState::Kind::failed, "no"};
    const IntervalsRideState failed(up, "r", false, false);
    EXPECT_EQ(failed.status, ConnectedAppStatus::failed("no"));
    EXPECT_TRUE(failed.next->retry);
}

TEST(IntervalsRideStateTest, ASimulatedRideOffersNoUploadWhateverTheUploaderSays)
{
    FakeUploader up;
    // Idle and failed are the two states for which the test above gets an upload or a retry, so
    // they are the ones where a simulated ride must get neither.
    for (const auto& state : {RideUploadCoordinating::RideState {RideUploadCoordinating::RideState::Kind::idle, {}},
                              RideUploadCoordinating::RideState {RideUploadCoordinating::RideState::Kind::failed, "no"}}) {
        up.rideState = state;
        const IntervalsRideState simulated(up, "r", false, true);
        EXPECT_EQ(simulated.status, ConnectedAppStatus::idle("Simulated rides are not sent to Intervals.icu"));
        EXPECT_FALSE(simulated.next);
    }
}

TEST(TrainingPeaksRowTest, EachExportStateAndASimulatedRide)
{
    using S = VelmoraIntegrationExport::Status;
    // Returns an optional because that is what trainingPeaks() takes. The S here is the
    // TrainingPeaks status and hides the Strava one declared for the whole file.
    const auto state = [](S status, std::optional<std::string> error = {}, std::optional<std::string> calendar = {}) {
        VelmoraIntegrationExport e;
        e.status = status;
        e.error = std::move(error);
        e.calendarURL = std::move(calendar);
        return std::optional(e);
    };
    using Row = ConnectedAppRowContent;
    // No export at all and an export marked notUploaded must read the same.
    EXPECT_EQ(Row::trainingPeaks(std::nullopt, false, false).status, ConnectedAppStatus::idle("Not uploaded"));
    EXPECT_EQ(Row::trainingPeaks(state(S::notUploaded), false, false).status, ConnectedAppStatus::idle("Not uploaded"));
    EXPECT_EQ(Row::trainingPeaks(state(S::uploading), false, false).status, ConnectedAppStatus::working("Uploading\u2026"));
    EXPECT_EQ(Row::trainingPeaks(state(S::failed, "Refused"), false, false).status, ConnectedAppStatus::failed("Refused"));
    EXPECT_EQ(Row::trainingPeaks(state(S::failed), false, false).status, ConnectedAppStatus::failed("Upload failed"));
    // The address given here differs on purpose from the one expected below: the export's calendar
    // address decides only whether there is a link, not where it leads.
    const Row onCalendar = Row::trainingPeaks(state(S::uploaded, std::nullopt, "https://elsewhere.example/"), false, false);
    EXPECT_EQ(onCalendar.status, ConnectedAppStatus::done("Uploaded"));
    ASSERT_TRUE(onCalendar.action);
    EXPECT_EQ(onCalendar.action->url, VelmoraIntegrationExport::trainingPeaksCalendar); // the app's own address
    EXPECT_FALSE(Row::trainingPeaks(state(S::uploaded), false, false).action);
    EXPECT_EQ(Row::trainingPeaks(state(S::uploaded), true, false).status,
              ConnectedAppStatus::idle("Simulated rides are not sent to TrainingPeaks"));
    // Uploaded with a calendar address would normally give a button; being simulated removes it.
    EXPECT_FALSE(Row::trainingPeaks(state(S::uploaded, std::nullopt, "x"), true, false).action);
    EXPECT_EQ(Row::trainingPeaks(std::nullopt, false, true).status, ConnectedAppStatus::idle("Uploads when you save"));
}

// The account is built up step by step, so each expectation depends on the assignments above it.
// In the calls, the second argument is simulated and the last is awaiting save.
TEST(RideConnectedRowsTest, StravaManualUploadAndIntervalsRows)
{
    RideConnectedRows::Account account;
    EXPECT_FALSE(RideConnectedRows("r", false, account, nullptr, false).strava);
    // An existing export brings the Strava row although the account is not connected, but not
    // while the ride awaits saving.
    account.stravaExport = exported(S::uploaded);
    EXPECT_TRUE(RideConnectedRows("r", false, account, nullptr, false).strava);
    EXPECT_FALSE(RideConnectedRows("r", false, account, nullptr, true).strava);
    account.stravaExport.reset();
    // History and a full Strava together bring the manual row, though not for a simulated ride.
    account.hasHistory = true;
    account.stravaFull = true;
    EXPECT_TRUE(RideConnectedRows("r", false, account, nullptr, false).stravaManualUpload);
    EXPECT_FALSE(RideConnectedRows("r", true, account, nullptr, false).stravaManualUpload);
    // Once connected, the Strava row replaces the manual one, and it appears for a simulated ride
    // too.
    account.stravaConnected = true;
    const RideConnectedRows connected("r", true, account, nullptr, false);
    EXPECT_TRUE(connected.strava);
    EXPECT_FALSE(connected.stravaManualUpload);

    FakeUploader up;
    // The Intervals row needs no account, only a connected uploader, and it stays while the ride
    // awaits saving.
    EXPECT_FALSE(RideConnectedRows("r", false, std::nullopt, &up, false).intervals);
    up.connected = true;
    EXPECT_TRUE(RideConnectedRows("r", false, std::nullopt, &up, true).intervals);
}

TEST(RideConnectedRowsTest, StravaFullMarkLastsThreeDays)
{
    InMemoryKeyValueStore defaults;
    EXPECT_FALSE(RideSyncReadings::stravaFull(&defaults, Date(1000)));
    // The mark is stored as text in Unix seconds. Three days are 3 × 86400 = 259200 seconds, so a
    // mark at 1000 still holds at 260199 and has ended at 260200.
    defaults.write("strava.capacityFullAt", "1000");
    EXPECT_TRUE(RideSyncReadings::stravaFull(&defaults, Date(1000 + 259199)));
    EXPECT_FALSE(RideSyncReadings::stravaFull(&defaults, Date(1000 + 259200)));
}

TEST(RideSentToTest, RowsOfSignedInStravaAndIntervals)
{
    CompletedRide ride;
    EXPECT_TRUE(RideSentTo(ride, std::nullopt, nullptr).apps.empty());
    EXPECT_FALSE(RideSentTo(ride, std::nullopt, nullptr).exports);
    FakeUploader up;
    EXPECT_TRUE(RideSentTo(ride, std::nullopt, &up).apps.empty()); // idle adds no row
    up.rideState = {RideUploadCoordinating::RideState::Kind::uploaded, {}};
    // One record is enough to make the ride exportable; without records exports was false above.
    ride.records.edit().resize(1);
    // Strava has to come before Intervals.icu, because the entries are checked by position.
    const RideSentTo sent(ride, StravaRideState {true, exported(S::uploaded), false, false}, &up);
    ASSERT_EQ(sent.apps.size(), 2u);
    EXPECT_EQ(sent.apps[0], (RideSentTo::App {RideIntegration::strava, "Uploaded", true}));
    EXPECT_EQ(sent.apps[1], (RideSentTo::App {RideIntegration::intervals, "Uploaded", true}));
    EXPECT_TRUE(sent.exports);
}

// Both the fixed "now" and the ride times are in local time, so the results do not depend on the
// time zone of the machine.
TEST(RideDateLabelsTest, TodayYesterdayAndOtherYears)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime now(QDate(2024, 3, 5), QTime(18, 30), Qt::LocalTime);
    const auto at = [](const QDateTime& t) { return Date::fromUnix(t.toSecsSinceEpoch()); };
    // rfind with position 0 matches only at the start of the text, so it returns 0 exactly when
    // the label begins with these words. What follows them, such as the day period, is left open.
    EXPECT_EQ(rideDateLabel(at(QDateTime(QDate(2024, 3, 5), QTime(7, 5), Qt::LocalTime)), now, us).rfind("Today 7:05", 0), 0u);
    EXPECT_EQ(rideDateLabel(at(QDateTime(QDate(2024, 3, 4), QTime(7, 5), Qt::LocalTime)), now, us).rfind("Yesterday ", 0), 0u);
    // A date in another year carries the year; one in the same year, as in the next check, has the
    // weekday and no year.
    EXPECT_EQ(rideDateLabel(at(QDateTime(QDate(2023, 3, 4), QTime(7, 5), Qt::LocalTime)), now, us), "Mar 4, 2023");
    EXPECT_EQ(rideDayLabel(at(QDateTime(QDate(2024, 1, 9), QTime(7, 5), Qt::LocalTime)), now, us), "Tue, Jan 9");
    EXPECT_EQ(uploadedLabel(std::nullopt, now, us), "Uploaded");
    EXPECT_EQ(uploadedLabel(at(now), now, us).rfind("Uploaded today, ", 0), 0u);
    EXPECT_EQ(RidePageChrome::heroDate(at(now), us).rfind("Tue, Mar 5, 2024, 6:30", 0), 0u);
}

// A ride's time of day is its hour and minute in every locale, also where the short time has
// seconds: the hero and the page bar then read the same minute whatever fraction the start has.
TEST(RideDateLabelsTest, TimesOfDayNeverShowSeconds)
{
    // At 41.6 seconds a formatter that shows seconds could print 41, or 42 after rounding, so the
    // test looks for both.
    const QDateTime start(QDate(2027, 1, 3), QTime(5, 1, 41, 600), Qt::LocalTime);
    // Dividing by 1000.0 keeps the fraction; an integer division would drop the 600 milliseconds.
    const Date at = Date::fromUnix(start.toMSecsSinceEpoch() / 1000.0);
    struct Case {
        QLocale locale;
        const char* time;
    };
    // Each locale has its own pattern: with and without a leading zero, with a day period, and
    // with a dot in Finnish.
    for (const Case& c : {Case {QLocale::c(), "05:01"}, Case {QLocale(QLocale::English, QLocale::UnitedStates), "5:01 AM"},
                          Case {QLocale(QLocale::German, QLocale::Germany), "05:01"}, Case {QLocale(QLocale::Finnish, QLocale::Finland), "5.01"}}) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const QString time = rideTimeOfDay(at, c.locale);
        EXPECT_EQ(time.contains(QStringLiteral("41")) || time.contains(QStringLiteral("42")), false) << time.toStdString();
        EXPECT_EQ(time.toStdString(), QString::fromUtf8(c.time).toStdString());
        const std::string hero = RidePageChrome::heroDate(at, c.locale);
        // The hero text must end with exactly the time checked above. The length is taken in UTF-8
        // bytes because hero is a std::string, whereas QString::size() counts UTF-16 units and
        // would cut wrongly after a non-ASCII character.
        EXPECT_EQ(hero.substr(hero.size() - time.toUtf8().size()), time.toStdString());
    }
}

} // namespace
} // namespace tarvik
