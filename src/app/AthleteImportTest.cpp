// A connected service's athlete profile imported into the opened rider against the local backend:
// which fields are applied, what is left pending for the account, when nothing may change, and
// the comparison lines of an integration page.

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/AthleteProfileSource.h"
#include "diagnostics/testing/AppLocaleInternals.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "training/InternetDate.h"
#include "training/RiderWeightUnit.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/ZoneError.h"
#include "training/testing/RiderWeightUnitInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

using Field = AthleteProfileField;

// Each test starts with an onboarded rider on 250 W and metric units whose account exists in the
// local backend, but without a session; tests that need one call signIn(). Members are built in
// the order they are declared, so the backend stands before the client that uses it and the
// scheduler before the environments.
class AthleteImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The unit setting is shared by the whole test program, so it is put back here and in
        // TearDown; otherwise a test that switches to imperial would change the ones after it.
        RiderWeightUnitInternals::setImperial(false);
        // The token and account have to match the session member below, or signIn() would hand
        // over a session this backend does not know.
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        // The mark and the FTP entry are stored before the model is made, so that its bootstrap
        // finds them.
        store().write(AppModel::onboardingCompletedKey, "1");
        UserDefaultsFTPRepository(space.store).record(250, Date(1000));
        model = AppModel::make(environments(space, client), client);
        advance(0);
    }
    void TearDown() override
    {
        model->shutdown();
        RiderWeightUnitInternals::setImperial(false);
    }
    KeyValueStore& store() { return *space.store; }
    // Returns a reference into the backend's own account data, so assigning to it changes what the
    // service answers from then on.
    Json& intervals() { return backend.get<localbackend::LocalAccounts>().user("anna")["integrations"]["intervals"]; }
    void signIn() { model->velmoraSync().acceptSession(session, std::nullopt); }
    // Moves virtual time first and then handles the Qt events that the due work posted. With 0
    // seconds it runs just what is already due.
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    // Runs a pull to its end on virtual time; the failure's text when it fails.
    std::optional<AthleteProfile> pull(AthleteProfileFields fields, std::string* failure = nullptr)
    {
        std::optional<AthleteProfile> result;
        // The task writes to locals of this function by reference, so the loop below has to bring
        // it to its end before pull returns.
        auto task = TaskHandle<>::start([&]() -> QCoro::Task<> {
            try {
                result = co_await AthleteProfileSource(RideIntegration::intervals, *model).pull(fields);
            } catch (const Error& error) {
                // An Error becomes text and leaves the result empty, which the tests read as a
                // failed import.
                if (failure)
                    *failure = error.description();
            }
        });
        // Limited to 100 rounds, so a pull that never ends fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 100 && !task.isFinished(); ++i)
            advance(0);
        EXPECT_TRUE(task.isFinished());
        return result;
    }
    int profileRequests() { return static_cast<int>(backend.requestsTo("GET", QStringLiteral("v1/integrations/{provider}/profile")).size()); }

    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    const VelmoraSession session {"t", "anna", "anna@example.com"};
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
};

TEST_F(AthleteImportTest, ThePulledFieldsAreAppliedAndTheImportTimeIsRecorded)
{
    signIn();
    // The service offers more than the test asks for: the weight is there but not chosen, and the
    // heart rate reference of 250 is one the import has to leave out.
    intervals() = Json {{"state", "connected"},
                        {"profile", Json {{"ftpWatts", 262}, {"weightKg", 71.2}, {"dateOfBirth", "1988-07-14"}}},
                        {"zones", Json {{"heartRate", Json {{"referenceValue", 250},
                                                            {"bands", Json::array({Json {{"name", "Z1"}, {"upperBound", 140}},
                                                                                   Json {{"name", "Z2"}}})}}}}}};
    const AthleteProfileSource source(RideIntegration::intervals, *model);
    EXPECT_FALSE(source.pulledAt());

    const auto athlete = pull({Field::ftp, Field::birthday, Field::zones});
    ASSERT_TRUE(athlete);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 262);
    EXPECT_EQ(model->riderDetails().dateOfBirth, std::optional<std::string>("1988-07-14"));
    EXPECT_EQ(model->environment().trainingZones->sets().count(TrainingZoneKind::heartRate), 1u);
    EXPECT_NE(model->riderWeightKG(), 71.2); // weight was not chosen
    // A reference of 250 is no maximum heart rate, so the field has nothing to apply.
    EXPECT_FALSE(model->riderDetails().maxHeartRate);
    // The source was made before the pull and returned nothing then, so pulledAt() has to look the
    // time up on each call. The clock stands still during advance(0), which is why the times can
    // be compared exactly.
    EXPECT_EQ(source.pulledAt(), std::optional<Date>(scheduler->now()));
    EXPECT_TRUE(store().read(RiderDetailsStore::profileSyncPendingKey));
}

TEST_F(AthleteImportTest, AnUnchangedFTPAddsNoHistoryEntryAndNoPendingMark)
{
    signIn();
    // The same 250 W that SetUp recorded, so the import succeeds with nothing to save.
    intervals() = Json {{"state", "connected"}, {"profile", Json {{"ftpWatts", 250}}}};
    const auto entries = model->ftpHistory().entries.size();
    ASSERT_TRUE(pull({Field::ftp}));
    EXPECT_EQ(model->ftpHistory().entries.size(), entries);
    EXPECT_FALSE(store().read(RiderDetailsStore::profileSyncPendingKey));
}

TEST_F(AthleteImportTest, NothingIsAskedForNoFieldsOrWhileARideIsUnderway)
{
    signIn();
    intervals() = Json {{"state", "connected"}, {"profile", Json {{"ftpWatts", 300}}}};
    // The session and the connection are both in place, so the empty set of fields is the only
    // reason for no result and no request.
    EXPECT_FALSE(pull({}));
    EXPECT_EQ(profileRequests(), 0);

    testing_support::RideStorageFolder storage(environments);
    // A second model over the same space, made once the ride storage is set up. TearDown shuts
    // down only the fixture's model, so this one is shut down by hand at the end.
    auto riding = AppModel::make(environments(space, client), client);
    advance(0);
    testing_support::startRide(riding->activeRide(), *environments.trainer);
    advance(0);
    ASSERT_TRUE(riding->activeRide().underway());
    // Called directly rather than through pull, which shows that applyAthlete itself refuses
    // during a ride: the 300 W are dropped and 250 W stays.
    EXPECT_FALSE(riding->applyAthlete(AthleteProfile {.ftpWatts = 300}, {Field::ftp}));
    EXPECT_EQ(riding->ftpHistory().entries.back().watts, 250);
    riding->shutdown();
}

TEST_F(AthleteImportTest, FailuresReachTheCallerAndRecordNoImport)
{
    std::string failure;
    // signIn() has not been called yet, so the pull stops at the missing session.
    EXPECT_FALSE(pull({Field::ftp}, &failure));
    EXPECT_EQ(failure, "Sign in to tarvik to connect Intervals.icu.");

    signIn();
    failure.clear();
    EXPECT_FALSE(pull({Field::ftp}, &failure)); // the service is not connected
    EXPECT_EQ(failure, "Not connected to Intervals.icu.");

    // A save that fails stops the import and records no import time.
    intervals() = Json {{"state", "connected"}, {"profile", Json {{"ftpWatts", 5}, {"weightKg", 70}}}};
    failure.clear();
    EXPECT_FALSE(pull({Field::ftp, Field::weight}, &failure));
    EXPECT_EQ(failure, "FTP must be a positive whole number.");
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 250);
    EXPECT_EQ(model->riderWeightKG(), 75); // the weight comes after the failing FTP
    EXPECT_FALSE(AthleteProfileSource(RideIntegration::intervals, *model).pulledAt());

    // What was saved before the failure stays saved.
    AthleteProfile athlete {.ftpWatts = 262, .weightKG = 70};
    athlete.zones[TrainingZoneKind::power] = TrainingZoneSet {.names = {"Only"}, .upperBounds = {150}};
    // The fields are saved one after the other, with the zones last. The zone set is refused, yet
    // the 262 W and 70 kg saved before it remain, so a caller that catches the error must expect a
    // partly applied profile.
    EXPECT_THROW(model->applyAthlete(athlete, {Field::ftp, Field::weight, Field::zones}), ZoneError);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 262);
    EXPECT_EQ(model->riderWeightKG(), 70);
    EXPECT_TRUE(model->environment().trainingZones->sets().empty());
}

TEST_F(AthleteImportTest, AMaximumHeartRateOutOfRangeIsStoredButNotSentToTheAccount)
{
    // Built by hand, so the value skips the reading of the service's answer, where the earlier
    // test saw a reference of 250 left out. The model keeps 250 as it is, but the patch for the
    // account carries no number.
    const AthleteProfile athlete {.maxHeartRate = 250};
    ASSERT_TRUE(model->applyAthlete(athlete, {Field::maxHeartRate}));
    EXPECT_EQ(model->riderDetails().maxHeartRate, std::optional<int>(250));
    EXPECT_TRUE(model->riderDetails().profilePatch(std::nullopt)["maxHeartRate"].is_null());
}

TEST_F(AthleteImportTest, ComparisonLinesPutTheServicesValueBesideTheApps)
{
    AthleteProfile athlete;
    // Only the weight and the heart rate zones are filled in at first, so the FTP and the maximum
    // heart rate read as not set on the service's side.
    athlete.weightKG = 70;
    athlete.zones[TrainingZoneKind::heartRate] = TrainingZoneSet::heartRate(190, Date(0));
    // Captures athlete by reference, so the lines asked for further down see the FTP and birthday
    // added later.
    const auto line = [&](Field field, RideIntegration kind = RideIntegration::intervals) {
        return model->athleteComparison(field, athlete, kind);
    };
    EXPECT_EQ(line(Field::ftp), "Intervals.icu not set  \u00B7  tarvik 250 W");
    EXPECT_EQ(line(Field::zones, RideIntegration::trainingPeaks), "TrainingPeaks Heart rate 5");
    // The rider has no maximum heart rate either, so the app's half of the line is left out,
    // whereas the FTP line shows its 250 W.
    EXPECT_EQ(line(Field::maxHeartRate), "Intervals.icu not set");
    EXPECT_EQ(line(Field::weight), "Intervals.icu 70 kg  \u00B7  tarvik 75 kg");
    RiderWeightUnitInternals::setImperial(true);
    // The same weights in pounds, rounded to whole numbers: 70 kg is about 154.3 lb and 75 kg
    // about 165.3 lb.
    EXPECT_EQ(line(Field::weight), "Intervals.icu 154 lb  \u00B7  tarvik 165 lb");

    athlete.ftpWatts = 262;
    athlete.dateOfBirth = "not a day";
    EXPECT_EQ(line(Field::ftp), "Intervals.icu 262 W  \u00B7  tarvik 250 W");
    // A text that is no date counts as a missing value and is not shown as it stands.
    EXPECT_EQ(line(Field::birthday), "Intervals.icu not set");
}

TEST_F(AthleteImportTest, ABirthdayReadsInTheDisplayLocalesOrder)
{
    AthleteProfile athlete;
    athlete.dateOfBirth = "1990-03-01";
    struct Case {
        const char* locale;
        const char* line;
    };
    const Case cases[] = {
        {"en_US", "Intervals.icu Mar 1, 1990"},
        {"en_GB", "Intervals.icu 1 Mar 1990"},
        {"de_DE", "Intervals.icu 1. März 1990"},
        {"ja_JP", "Intervals.icu 1990年3月1日"},
        {"zh_CN", "Intervals.icu 1990年3月1日"},
    };
    for (const auto& c : cases) {
        // Adds the locale to a failure message, since every row goes through the same check.
        SCOPED_TRACE(c.locale);
        // Lives for one round of the loop, so each locale is pinned on its own and the machine's
        // own locale does not decide the expected text.
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(model->athleteComparison(Field::birthday, athlete, RideIntegration::intervals), c.line);
    }
}

} // namespace
} // namespace tarvik
