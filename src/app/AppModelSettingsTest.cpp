// The rider's settings saved through the app model: what is stored and what is left pending for
// the account.

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/FTPRepositoryError.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

// Counts what the analytics client is told.
class RecordingAnalytics final : public UsageAnalytics {
public:
    // Saving details reports the country only to a client that has started, so this must be true
    // for the calls to arrive.
    bool started() const override { return true; }
    void setProperty(const std::string& name, const std::string& value) override { set.emplace_back(name, value); }
    void removeProperty(const std::string& name) override { removed.push_back(name); }

    // Kept in call order, so a test can check the sequence and spot a repeated report.
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> removed;
};

// Builds a fresh model per test over an in-memory space and a hand-driven clock. Tests change
// settings through the model and look at the raw keys through the same store.
class AppModelSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        auto environment = environments(space, testing_support::unconfiguredClient());
        // Must be set before the model is made from this environment.
        environment.analytics = analytics;
        model = AppModel::make(environment, testing_support::unconfiguredClient());
        // Lets work already due, and then queued Qt events, run before the test body, so they
        // don't mix with what it checks.
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    void TearDown() override { model->shutdown(); }
    KeyValueStore& store() { return *space.store; }
    std::optional<std::string> read(std::string_view key) { return store().read(key); }

    // Members are initialised in the order they are declared, and the environments below take this
    // scheduler, so it has to stay above them.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Declared last and therefore destroyed first, while the store, scheduler and analytics it was
    // built on still exist.
    std::shared_ptr<AppModel> model;
};

TEST_F(AppModelSettingsTest, AWeightIsClampedAndMarkedOnlyWhenItChangedOrWasConfirmed)
{
    model->saveRiderWeightKG(75, false); // the default already reads 75
    // The weight is written although it reads the same as before; only the pending mark is held
    // back.
    EXPECT_EQ(read(LocalRiderProfileRepository::riderWeightKey), std::optional<std::string>("75.0"));
    EXPECT_FALSE(read(RiderDetailsStore::weightSyncPendingKey));
    model->saveRiderWeightKG(75, true);
    EXPECT_EQ(read(RiderDetailsStore::weightSyncPendingKey), std::optional<std::string>("2026-05-09"));
    // Cleared so that the next check can pass only through a mark made by the save of 300.
    store().remove(RiderDetailsStore::weightSyncPendingKey);

    // Created after the earlier saves, so the count of one below belongs to the save of 300 alone.
    QSignalSpy told(model.get(), &AppModel::riderWeightKGChanged);
    model->saveRiderWeightKG(300, false);
    EXPECT_EQ(model->riderWeightKG(), 250);
    EXPECT_TRUE(read(RiderDetailsStore::weightSyncPendingKey));
    EXPECT_EQ(told.count(), 1);
    // NaN replaces the stored 250 with 75; it does not leave the old weight in place.
    model->saveRiderWeightKG(std::numeric_limits<double>::quiet_NaN(), false);
    EXPECT_EQ(model->riderWeightKG(), 75);
    model->saveRiderWeightKG(68.4, false);
    EXPECT_EQ(read(LocalRiderProfileRepository::riderWeightKey), std::optional<std::string>("68.4"));
    EXPECT_EQ(model->enteredRiderWeightKG(), std::optional<double>(68.4));
}

TEST_F(AppModelSettingsTest, AnFTPChangeIsPendingAndMarksTheFirstEditBeforeTheAccountsHistory)
{
    // The refused value must leave no trace: neither a history entry nor a pending mark.
    EXPECT_THROW(model->saveFTP(10), FTPRepositoryError);
    EXPECT_TRUE(model->ftpHistory().entries.empty());
    EXPECT_FALSE(read(RiderDetailsStore::profileSyncPendingKey));

    // The edit mark carries a user id, so saveFTP writes one only while there is a session.
    model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
    model->saveFTP(250);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 250);
    EXPECT_EQ(read(RiderDetailsStore::profileSyncPendingKey), std::optional<std::string>(InternetDate::withFractionalSeconds(scheduler->now())));
    // Rounds the same way as saveFTP, since the two texts must match digit for digit.
    const std::string mark = std::to_string(static_cast<long long>(std::llround(scheduler->now().unixSeconds() * 1000))) + " anna";
    EXPECT_EQ(read(RiderDetailsStore::ftpEditedBeforeAccountKey), std::optional<std::string>(mark));

    store().remove(RiderDetailsStore::profileSyncPendingKey);
    model->saveFTP(250); // the same watts: nothing
    EXPECT_FALSE(read(RiderDetailsStore::profileSyncPendingKey));
    // A mark rewritten at this point would be 60000 milliseconds later, so the comparison below
    // would catch it.
    scheduler->advance(60);
    model->saveFTP(260);
    EXPECT_EQ(read(RiderDetailsStore::ftpEditedBeforeAccountKey), std::optional<std::string>(mark)); // the first time stays

    // With the edit mark gone, the owner key is what has to stop a new one: the history now
    // belongs to the signed-in account.
    store().remove(RiderDetailsStore::ftpEditedBeforeAccountKey);
    store().write(RiderDetailsStore::ftpHistoryAccountKey, "anna");
    model->saveFTP(270);
    EXPECT_FALSE(read(RiderDetailsStore::ftpEditedBeforeAccountKey));
}

TEST_F(AppModelSettingsTest, DetailsAreStoredPendingAndTellAnalyticsTheirCountry)
{
    RiderDetails details {"Anna", "Berg"};
    details.country = "SI";
    model->saveRiderDetails(details);
    // Read back from the store, while the later check on riderDetails covers the model's own copy.
    EXPECT_EQ(readJSON<RiderDetails>(store(), RiderDetails::key), std::optional<RiderDetails>(details));
    EXPECT_TRUE(read(RiderDetailsStore::profileSyncPendingKey));
    EXPECT_EQ(model->riderDetails(), details);
    details.lastName = "Novak";
    model->saveRiderDetails(details); // the same country: analytics is not told again
    details.country = "AT";
    model->saveRiderDetails(details);
    details.country.reset();
    model->saveRiderDetails(details);
    // Four saves give two reports and one removal: SI, then nothing for the new last name, then
    // AT, then the cleared country.
    EXPECT_EQ(analytics->set, (std::vector<std::pair<std::string, std::string>> {{"rider_country", "SI"}, {"rider_country", "AT"}}));
    EXPECT_EQ(analytics->removed, std::vector<std::string> {"rider_country"});
}

TEST_F(AppModelSettingsTest, AMaximumHeartRateMustBeAWholeNumberInRange)
{
    struct Case {
        const char* text;
        bool accepted;
        std::optional<int> kept;
    };
    // The cases share one model and run in order, so each refused text must leave the 175 from
    // "+175" in place. "-180" parses as a number but fails the range, " 180" fails because the
    // parser skips no spaces, and the empty text comes last because it clears the value.
    const Case cases[] = {{"180", true, 180}, {"+175", true, 175}, {"99", false, 175}, {"231", false, 175}, {"18o", false, 175}, {" 180", false, 175}, {"-180", false, 175}, {"", true, std::nullopt}};
    for (const auto& c : cases) {
        // Names the failing text, as the checks are the same lines for every case.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model->saveMaxHeartRate(c.text), c.accepted);
        EXPECT_EQ(model->riderDetails().maxHeartRate, c.kept);
    }
}

TEST_F(AppModelSettingsTest, ShiftDifficultyAndBetaFeaturesStayLocal)
{
    model->saveShiftDifficulty(3.0);
    EXPECT_EQ(model->shiftDifficulty(), 1.5);
    // Still 1.5 from the clamped 3.0, because a factor that is not finite is not written.
    model->saveShiftDifficulty(std::numeric_limits<double>::infinity());
    EXPECT_EQ(model->shiftDifficulty(), 1.5);
    // Nothing has been stored yet, and a missing value reads as off.
    EXPECT_FALSE(model->betaFeatures());
    model->setBetaFeatures(true);
    EXPECT_TRUE(model->betaFeatures());
    // Covers both settings at once: neither save may leave the profile waiting for the account.
    EXPECT_FALSE(read(RiderDetailsStore::profileSyncPendingKey));
}

} // namespace
} // namespace tarvik
