/*
 * Exercises the onboarding answers from the plain FTP rules up to leaving onboarding. A table of
 * cases drives weight, level and typed text through a bare setup object, and short tests cover
 * signals, pounds, level rows and workout texts. The fixture tests add an app model over in-memory
 * storage with a hand-driven clock, so that finish and leave can be checked by what they save and
 * which phase follows. The last ones attach a warm-up, whose hooks show the order of starting the
 * ride and giving way. Time moves when a test advances the scheduler, and queued Qt work runs when
 * it processes events.
 */
#include "onboarding/FirstRideSetup.h"
#include "onboarding/OnboardingRoller.h"
#include "onboarding/RideWarmUp.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "training/QuickRide.h"
#include "training/RiderDetailsStore.h"
#include "world_session/live/RideSocial.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace tarvik {
namespace {

// One row of the rule table: the answers given, then the FTP and the marked level expected from
// them. The weight is in kilograms because the test builds its setup with imperial off, and an
// empty expectation means that no value may come out.
struct FTPCase {
    const char* name;
    std::optional<int> weight;
    std::optional<RiderLevel> level;
    // Goes through typeFTP as text, so signs, units and overlong numbers meet the same parsing as
    // the input field. Empty text means that nothing was typed.
    QString typed;
    std::optional<int> ftp;
    std::optional<RiderLevel> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const FTPCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstRideSetupRule : public testing::TestWithParam<FTPCase> {};

TEST_P(FirstRideSetupRule, GivesTheFTPAndTheLevelShown)
{
    const FTPCase& c = GetParam();
    // The 75 kg start weight counts when the row answers no weight: a regular rider then gets 225
    // W, against 210 W at 70 kg, both 3 W per kilogram.
    FirstRideSetup setup(75, false);
    setup.setWeight(c.weight);
    setup.setLevel(c.level);
    // Typed last on purpose, since a typed FTP clears a chosen level. In the row with a racer and
    // "250" the level is set first, then gives way, and 250 W marks structured instead. Empty text
    // leaves the level in force.
    setup.typeFTP(c.typed);
    EXPECT_EQ(setup.ftp(), c.ftp);
    EXPECT_EQ(setup.shownLevel(), c.shown);
}

// The rows come in pairs around the limits: 20 and 700 are accepted, 19 and 701 give neither an
// FTP nor a marked level. The row names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRideSetupRule,
    testing::Values(
        FTPCase {"NothingChosen", 70, std::nullopt, "", std::nullopt, std::nullopt},
        FTPCase {"LevelAtTheWeight", 70, RiderLevel::structured, "", 250, RiderLevel::structured},
        FTPCase {"LevelAtTheStartWeightWithoutAWeight", std::nullopt, RiderLevel::regular, "", 225, RiderLevel::regular},
        FTPCase {"TypedFTPReplacesTheLevel", 70, RiderLevel::racer, "250", 250, RiderLevel::structured},
        FTPCase {"PlusSignCounts", 70, std::nullopt, "+250", 250, RiderLevel::structured},
        FTPCase {"LowestAccepted", 70, std::nullopt, "20", 20, RiderLevel::new_},
        FTPCase {"HighestAccepted", 70, std::nullopt, "700", 700, RiderLevel::racer},
        FTPCase {"BelowTheRangeGivesNone", 70, std::nullopt, "19", std::nullopt, std::nullopt},
        FTPCase {"AboveTheRangeGivesNoneNotTheLevel", 70, std::nullopt, "701", std::nullopt, std::nullopt},
        FTPCase {"UnitIsNotANumber", 70, std::nullopt, "250 W", std::nullopt, std::nullopt},
        FTPCase {"ExponentIsNotANumber", 70, std::nullopt, "2.5e2", std::nullopt, std::nullopt},
        FTPCase {"LoneSignIsNotANumber", 70, std::nullopt, "-", std::nullopt, std::nullopt},
        FTPCase {"HugeNumberIsOutOfRange", 70, std::nullopt, "99999999999999999999", std::nullopt, std::nullopt},
        // 70 kg: regular 210 W and structured 250 W; 230 W is halfway and keeps the lower one.
        FTPCase {"HalfwayShowsTheLowerLevel", 70, std::nullopt, "230", 230, RiderLevel::regular}),
    [](const auto& info) { return std::string(info.param.name); });

// A level and a typed FTP exclude each other, and clearing the text afterwards leaves both empty:
// the earlier level does not come back.
TEST(FirstRideSetup, TypingAnFTPClearsTheLevelAndEmptyTextClearsTheFTP)
{
    FirstRideSetup setup(75, false);
    setup.setLevel(RiderLevel::casual);
    // Attached after the level was chosen, so the single signal counted below is the one from
    // clearing it.
    QSignalSpy levels(&setup, &FirstRideSetup::levelChanged);
    setup.typeFTP(QStringLiteral("250"));
    EXPECT_EQ(setup.level(), std::nullopt);
    EXPECT_EQ(levels.count(), 1);
    setup.typeFTP(QString());
    EXPECT_EQ(setup.knownFTP(), std::nullopt);
    // Equal values are silent.
    QSignalSpy weights(&setup, &FirstRideSetup::weightChanged);
    // The first call turns no answer into 70 and signals; the second finds 70 already there and
    // stays silent, which leaves the count at one.
    setup.setWeight(70);
    setup.setWeight(70);
    EXPECT_EQ(weights.count(), 1);
}

TEST(FirstRideSetup, PoundsAreTurnedIntoKilogramsForTheEstimate)
{
    // The flag switches the answered weight to pounds, while the start weight passed beside it
    // stays in kilograms. 154 lb is about 69.85 kg, and at 3 W per kilogram that is 209.6,
    // expected as 210 W.
    FirstRideSetup setup(75, true);
    setup.setWeight(154); // 69.85 kg
    setup.setLevel(RiderLevel::regular);
    EXPECT_EQ(setup.ftp(), 210);
    EXPECT_EQ(setup.weightEditorStart(), 154);
    FirstRideSetup fresh(75, true);
    EXPECT_EQ(fresh.weightEditorStart(), 165); // 75 × 2.20462 = 165.35
    // 10 kg would be about 22 lb, below what the editor offers, so the start value is raised to
    // the lower end of the pound range.
    FirstRideSetup light(10, true);
    EXPECT_EQ(light.weightEditorStart(), 78);
}

// The editor's levels: all five in order, titled, each estimated at the weight answered, else
// at the start weight; the list follows a new answer.
TEST(FirstRideSetup, TheLevelsAreEstimatedAtTheWeightInForce)
{
    FirstRideSetup setup(70, false);
    // Read by property name, the way QML reaches it, so this also fails if the row list cannot
    // travel through a QVariant. The later read calls the method directly.
    QList<FirstRideLevelRow> levels = setup.property("levels").value<QList<FirstRideLevelRow>>();
    ASSERT_EQ(levels.size(), 5);
    EXPECT_EQ(levels[0], (FirstRideLevelRow {"new", "New to cycling", 140}));
    EXPECT_EQ(levels[4], (FirstRideLevelRow {"racer", "Race", 295}));
    EXPECT_EQ(levels[2].name, "regular");
    EXPECT_EQ(levels[2].estimate, 210);

    // The check on this spy asks for at least one signal, not an exact number, so a setter may
    // announce the same change more than once.
    QSignalSpy answers(&setup, &FirstRideSetup::answersChanged);
    setup.setWeight(90);
    EXPECT_GE(answers.count(), 1);
    levels = setup.levels();
    // The regular level follows the new weight: 3 W per kilogram times 90 kg is 270 W, up from 210
    // W at 70 kg.
    EXPECT_EQ(levels[2].estimate, 270);
    EXPECT_EQ(levels[3].title, "Train with structure");
}

TEST(FirstRideSetup, WorkoutTexts)
{
    EXPECT_EQ(FirstRideSetup::workoutTitle(), "Easy spin · 30 min");
    EXPECT_EQ(FirstRideSetup::workoutTarget(std::nullopt), "60–70% FTP");
    EXPECT_EQ(FirstRideSetup::workoutTarget(250), "60–70% FTP (150–175 W)");
    // 60% of 215 W is exactly 129 W, and 70% is 150.5 W, which must be rounded up to 151.
    EXPECT_EQ(FirstRideSetup::workoutTarget(215), "60–70% FTP (129–151 W)");
}

// Gives each test a fresh app model that is still in onboarding, with storage the test can read
// and write directly through the space.
class FirstRideSetupFinish : public testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before events can be processed, so it comes ahead of the
        // model and the first advance.
        testApplication();
        model = AppModel::make(environments(space, backend), backend);
        advance();
    }
    // Advances the clock by zero seconds, so time stands still, and then delivers the queued Qt
    // events. Tests therefore start after the model's first pending work.
    void advance()
    {
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }

    // Declared first because the environments are built from it, and members are initialised in
    // declaration order. The model comes last and so is destroyed before the things it was made
    // from.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    std::shared_ptr<AppModel> model;
};

// The warm-up is the shared world's presence of the new rider while no ride runs: where the
// avatar rolls, how fast, with the trainer's last numbers; nothing once it has started or gone.
TEST_F(FirstRideSetupFinish, TheWarmUpIsTheSharedWorldsPresenceUntilItStarts)
{
    ASSERT_NE(model->rideSocial(), nullptr);
    Route loop;
    loop.id = "ostrel-crit-drovna";
    loop.loop = true;
    loop.lengthMeters = 1000;
    loop.spacingMeters = 100;
    for (int i = 0; i <= 10; ++i)
        loop.points.push_back(Route::Point {100.0 * i, 46.0 + i * 0.0001, 14.0, 300, 0});
    // The clock pointer shares ownership with the scheduler and points at the same object, so the
    // roller sees each second that the test advances.
    auto warmUp = std::make_unique<RideWarmUp>(
        std::make_unique<OnboardingRoller>(loop, 75, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    RideSocial& social = *model->rideSocial();
    // The hook itself is empty until share installs it. Later checks call it, and then an empty
    // result means that there is no presence to show.
    EXPECT_FALSE(social.warmUp);
    warmUp->share(social, model->activeRide());
    ASSERT_TRUE(social.warmUp);

    // Standing still at the start, no numbers yet.
    auto standing = social.warmUp();
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->routeID, "ostrel-crit-drovna");
    EXPECT_DOUBLE_EQ(standing->distanceMeters, 0);
    EXPECT_TRUE(standing->paused);
    EXPECT_EQ(standing->powerWatts, std::nullopt);
    EXPECT_DOUBLE_EQ(standing->cadenceRPM, 0);
    EXPECT_FALSE(standing->isSimulation) << "a trainer that is not the demo";

    // Rolling on the second lap with the trainer's numbers.
    TrainerSample sample;
    sample.powerWatts = 180;
    sample.cadenceRPM = 86;
    // Both measuring times are renewed before each tick. Left at one moment, they would be 5 s old
    // after five passes, and the roller would then count the power as 0 W and drop the cadence.
    for (int i = 0; i < 20; ++i) {
        sample.powerMeasuredAt = scheduler->now();
        sample.cadenceMeasuredAt = scheduler->now();
        warmUp->roller().tick(sample, true);
        scheduler->advance(1);
    }
    auto rolling = social.warmUp();
    ASSERT_TRUE(rolling);
    EXPECT_GT(rolling->distanceMeters, 0);
    // The presence carries the place within the lap, as the route gives it, and not the total
    // distance that the roller keeps counting.
    EXPECT_DOUBLE_EQ(rolling->distanceMeters, loop.position(warmUp->roller().distanceMeters(), false).distanceMeters);
    EXPECT_DOUBLE_EQ(rolling->speedMPS, warmUp->roller().physics().speedMPS);
    EXPECT_GT(rolling->speedMPS, 3);
    EXPECT_FALSE(rolling->paused);
    EXPECT_EQ(rolling->powerWatts, std::optional<int>(180));
    EXPECT_DOUBLE_EQ(rolling->cadenceRPM, 86);
    // The argument marks the presence as coming from the demo trainer; the shared hook reported
    // false for the same warm-up above.
    EXPECT_TRUE(warmUp->presence(true).isSimulation);

    // Started: the ride is the presence now, not the warm-up.
    warmUp->begin(220, model->activeRide());
    // The hook is still installed and may be called; it has to answer with nothing once the
    // warm-up has begun the ride.
    EXPECT_FALSE(social.warmUp());
    // Gone: nothing, and the hook holds nothing of it.
    auto other = std::make_unique<RideWarmUp>(
        std::make_unique<OnboardingRoller>(loop, 75, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    other->share(social, model->activeRide());
    ASSERT_TRUE(social.warmUp());
    // The hook outlives the warm-up here. Calling it afterwards must notice that the object is
    // gone and give nothing, instead of reaching into destroyed memory.
    other.reset();
    EXPECT_FALSE(social.warmUp());
}

TEST_F(FirstRideSetupFinish, AMissingWeightRefusesAndNudgesEvenWithALevel)
{
    FirstRideSetup setup(75, false);
    setup.setLevel(RiderLevel::regular);
    // The level alone yields 225 W from the start weight, so the refusal below can only come from
    // the unanswered weight. A start weight is good enough for an estimate but not for saving.
    ASSERT_TRUE(setup.ftp());
    EXPECT_FALSE(setup.finish(FirstRideExit::ride, *model));
    EXPECT_EQ(setup.nudge(), 1);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    // The refusal comes before any save, so no FTP entry may be left behind.
    EXPECT_TRUE(model->ftpHistory().entries.empty());
    // leave goes through finish and nudges a second time. The library exit needs no warm-up, hence
    // the null.
    EXPECT_EQ(setup.leave(QStringLiteral("library"), model.get(), nullptr), QStringLiteral("refused"));
    EXPECT_EQ(setup.nudge(), 2);
}

TEST_F(FirstRideSetupFinish, FinishingSavesTheAnswersAndCompletesOnboarding)
{
    FirstRideSetup setup(75, false);
    setup.setWeight(68);
    setup.typeFTP(QStringLiteral("240"));
    // Free ride decides which ride is kept as the first one, independently of the exit, which is
    // search here.
    setup.setFreeRide(true);
    ASSERT_TRUE(setup.finish(FirstRideExit::search, *model));
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 68);
    ASSERT_EQ(model->ftpHistory().entries.size(), 1u);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 240);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready);
    EXPECT_EQ(model->firstRideExit(), std::optional(FirstRideExit::search));
    EXPECT_EQ(model->firstRide()->id, QuickRide::freeRide().id);
    EXPECT_EQ(space.store->read(LocalRiderProfileRepository::rideRouteIDKey), std::optional<std::string>("ostrel-crit-drovna"));
    EXPECT_EQ(space.store->read(AppModel::onboardingCompletedKey), std::optional<std::string>("1"));
    // Checks that a weight sync is marked as pending, whatever value is stored for it.
    EXPECT_TRUE(space.store->read(RiderDetailsStore::weightSyncPendingKey).has_value());
    // Completed onboarding survives a reload.
    model->reload();
    EXPECT_EQ(model->phase(), AppModel::Phase::ready);
}

TEST_F(FirstRideSetupFinish, ACountryAlreadyThereIsKeptAndNotSavedAgain)
{
    RiderDetails details;
    details.firstName = "Ana";
    details.country = "SI";
    model->saveRiderDetails(details);
    // Removes the stored copy while the model keeps the details in memory. If finish saved them
    // again, the key would reappear, so its absence at the end proves that no second save took
    // place.
    space.store->remove(RiderDetails::key);
    FirstRideSetup setup(75, false);
    setup.setWeight(60);
    setup.setLevel(RiderLevel::new_);
    ASSERT_TRUE(setup.finish(FirstRideExit::library, *model));
    EXPECT_EQ(model->riderDetails().country, std::optional<std::string>("SI"));
    EXPECT_FALSE(space.store->read(RiderDetails::key).has_value());
}

// Leaving onboarding to ride: the first ride starts from the warm-up before the panels give way,
// and they give way on the next turn of the main thread even when that ride cannot start.
struct LeaveCase {
    const char* name;
    bool startFails;
};

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FirstRideSetupRide : public FirstRideSetupFinish, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FirstRideSetupRide, TheRideStartsFromTheWarmUpBeforeOnboardingGivesWay)
{
    // The warm-up on a flat kilometre loop of the first-ride course.
    Route loop;
    loop.id = "ostrel-crit-drovna";
    loop.loop = true;
    loop.lengthMeters = 1000;
    loop.spacingMeters = 100;
    for (int i = 0; i <= 10; ++i)
        loop.points.push_back(Route::Point {100.0 * i, 46.0 + i * 0.0001, 14.0, 300, 0});
    auto warmUp = std::make_unique<RideWarmUp>(
        std::make_unique<OnboardingRoller>(loop, 68, std::shared_ptr<const Clock>(scheduler, scheduler.get())));
    std::vector<std::string> started;
    // Stands in for the ride screen. It runs inside leave and records what it was handed, and its
    // expectations pin the order: the warm-up counts as started but is not yet leaving.
    warmUp->startRide = [&](const CatalogWorkout& workout, int ftp, const Route& route) {
        EXPECT_TRUE(warmUp->started());
        EXPECT_FALSE(warmUp->leaving()) << "the ride starts first";
        started.push_back(workout.id + "@" + std::to_string(ftp) + "@" + route.id);
        // Throws after recording, so the failing case proves that the start was tried once and
        // that its failure does not keep the rider in onboarding.
        if (GetParam().startFails)
            throw MessageError("The trainer is gone.");
    };
    int leavingChanges = 0;
    QObject::connect(warmUp.get(), &RideWarmUp::leavingChanged, [&] { ++leavingChanges; });

    FirstRideSetup setup(75, false);
    setup.setWeight(68);
    setup.typeFTP(QStringLiteral("240"));
    const std::string course = warmUp->courseID().toStdString();
    const std::string workout = warmUp->ride().id;
    // An empty result means that onboarding ended. A ride that cannot start gives the same result,
    // since only a failed save is reported as text here.
    EXPECT_EQ(setup.leave(QStringLiteral("ride"), model.get(), warmUp.get()), QString());
    EXPECT_EQ(started, (std::vector<std::string> {workout + "@240@" + course}));
    EXPECT_FALSE(warmUp->leaving()) << "not before the main thread's next turn";
    // Runs the queued change to leaving. Until this turn the panels stay, which gives the ride its
    // start first.
    QCoreApplication::processEvents();
    EXPECT_TRUE(warmUp->leaving());
    EXPECT_EQ(leavingChanges, 1);
    // Already leaving: written again without a change.
    warmUp->setLeaving(true);
    EXPECT_EQ(leavingChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstRideSetupRide,
                         ::testing::Values(LeaveCase {"TheRideStarts", false}, LeaveCase {"TheRideCannotStart", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
