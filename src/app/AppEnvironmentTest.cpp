/*
 * Checks what AppEnvironment::live gives a rider from a space and the shared services, and how an
 * environment reports workout starts and gathers the rider's own workout ids. The fixture fills
 * the shared record by hand with in-memory stores, a virtual clock and a fake trainer under the
 * demo service, so the USB and Bluetooth services are not built. The storage and feedback tests go
 * through live(); the last two start from a default AppEnvironment and set just the members the
 * tested method needs, which lets one dependency fail at a time.
 */
#include "app/AppEnvironment.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "app/FeedbackLauncher.h"
#include "app/testing/RiderAccountsTestFixture.h"
#include "devices/DemoDeviceTrainerService.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Json.h"
#include "library/RemoteLibraryRepository.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalLibrary.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/ZWOCodec.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace tarvik {
namespace {

class AppEnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        shared.scheduler = scheduler;
        shared.settings = settings;
        shared.rememberedDevices = std::make_shared<LocalRememberedDevicesRepository>(settings);
        // The demo service gets the remembered devices and the scheduler as objects, not as shared
        // pointers, so both must be set before this line, and `shared` keeps them alive beside it.
        shared.trainerService = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(),
                                                                           settings, *shared.rememberedDevices, *scheduler);
        shared.installIdentity = InstallIdentity {std::make_shared<InMemorySecureStringStore>()};
    }

    // Each call makes new in-memory stores, so two spaces never share a store, even over the same
    // folder. Without a folder the choice of place is left to live().
    RiderSpace spaceIn(std::optional<std::filesystem::path> folder)
    {
        RiderSpace space = testing_support::TestEnvironment::memorySpace();
        space.directory = std::move(folder);
        return space;
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::shared_ptr<KeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    AppEnvironment::Shared shared;
    QTemporaryDir root;
};

TEST_F(AppEnvironmentTest, ARiderFolderHoldsTheHistoryAndTheRecordings)
{
    // The root is a new, empty directory, so `Riders` is missing too and both levels have to be
    // made.
    const std::filesystem::path folder = root.filePath(QStringLiteral("Riders/anna")).toStdString();
    const auto environment = AppEnvironment::live(spaceIn(folder), shared);
    ASSERT_TRUE(environment.rideHistory);
    ASSERT_TRUE(environment.rideRecorder);
    EXPECT_TRUE(environment.intervalsUploader);
    EXPECT_FALSE(environment.ridePersistenceError);
    // The cast is unchecked: it relies on live() building a SQLiteRideHistory, and on the
    // assertion above having ruled out null.
    const auto& history = static_cast<SQLiteRideHistory&>(*environment.rideHistory);
    EXPECT_EQ(history.databaseURL(), folder / "velmora_rides.db");
    EXPECT_EQ(history.recordingsDirectory(), std::optional(folder));
}

TEST_F(AppEnvironmentTest, ASpaceWithoutAFolderUsesTheDefaultPlaces)
{
    // The default places of this test alone: the program's tests run side by side, and another's
    // open history would hold the shared one's database.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Has to be set before live() looks up the default places; root is removed with the fixture,
    // and the data with it.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    const auto environment = AppEnvironment::live(spaceIn(std::nullopt), shared);
    // Put back straight after live(), before the expectations, so the changed value covers that
    // one call.
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_TRUE(environment.rideHistory);
    EXPECT_TRUE(environment.rideRecorder);
    EXPECT_FALSE(environment.ridePersistenceError);
}

TEST_F(AppEnvironmentTest, AFolderThatCannotBeMadeLeavesNoHistoryNoRecorderAndNoUploader)
{
    // A plain file where the rider's folder would go.
    QFile blocker(root.filePath(QStringLiteral("Riders")));
    // Opening for writing creates the file. An assertion, because without the blocker the folder
    // could be made and the test would prove nothing.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto environment =
        AppEnvironment::live(spaceIn(root.filePath(QStringLiteral("Riders/anna")).toStdString()), shared);
    // Recorder and uploader go missing together with the history, while live() still returns an
    // environment and puts the reason in ridePersistenceError.
    EXPECT_FALSE(environment.rideHistory);
    EXPECT_FALSE(environment.rideRecorder);
    EXPECT_FALSE(environment.intervalsUploader);
    ASSERT_TRUE(environment.ridePersistenceError);
    EXPECT_FALSE(environment.ridePersistenceError->empty());
}

TEST_F(AppEnvironmentTest, TwoRidersShareTheDeviceServicesButNothingOfTheirOwn)
{
    const auto anna = AppEnvironment::live(spaceIn(root.filePath(QStringLiteral("a")).toStdString()), shared);
    const auto ben = AppEnvironment::live(spaceIn(root.filePath(QStringLiteral("b")).toStdString()), shared);
    // These compare pointers: equal means the very same object, not equal contents. For the
    // unequal pairs below, two nulls would also count as equal, so they prove as well that at
    // least one rider has the service.
    EXPECT_EQ(anna.trainer, ben.trainer);
    EXPECT_EQ(anna.rememberedDevices, ben.rememberedDevices);
    EXPECT_EQ(anna.installIdentity.secureStore, ben.installIdentity.secureStore);
    EXPECT_NE(anna.velmoraSync, ben.velmoraSync);
    EXPECT_NE(anna.store(), ben.store());
    EXPECT_NE(anna.rideHistory, ben.rideHistory);
}

TEST_F(AppEnvironmentTest, FeedbackDiagnosticsNeedTheIdentifierAndDescribeDevicesOnlyWithAnEnvironment)
{
    const auto environment = AppEnvironment::live(spaceIn(std::nullopt), shared);
    const auto withoutRider = FeedbackLauncher::diagnostics(shared.installIdentity, nullptr, SupportLog::shared(), Date(800000000));
    ASSERT_TRUE(withoutRider);
    EXPECT_TRUE(withoutRider->summary.starts_with("install_id=" + shared.installIdentity.identifier() + "\n"));
    // The newlines on both sides make this match a whole line, not part of another value.
    EXPECT_NE(withoutRider->summary.find("\nplatform=Linux\n"), std::string::npos);
    EXPECT_FALSE(withoutRider->devices);

    const auto withRider = FeedbackLauncher::diagnostics(shared.installIdentity, &environment, SupportLog::shared(), Date(800000000));
    ASSERT_TRUE(withRider && withRider->devices);
    // The fake trainer is not connected and the new settings remember no device, hence this exact
    // text.
    EXPECT_EQ(*withRider->devices, "[devices]\ntrainer_link=disconnected\nnone paired");

    auto keychain = std::make_shared<testing_support::TestKeychain>();
    // Only the identifier's read fails here. The result is absent altogether, although the
    // environment passed along could still describe the devices.
    keychain->failingReads.insert(InstallIdentity::key);
    EXPECT_FALSE(FeedbackLauncher::diagnostics(InstallIdentity {keychain}, &environment, SupportLog::shared(), Date(800000000)));
}

TEST_F(AppEnvironmentTest, FeedbackDiagnosticsCountADemoStrapTheRideReadsAsConnected)
{
    const std::string strap = std::string(DemoDeviceTrainerService::demoPrefix) + "heartRate";
    shared.trainerService->setDemoEnabled(true);
    shared.rememberedDevices->rememberDetected(strap, "Demo Heart Rate", {DeviceType::heartRate});
    const auto environment = AppEnvironment::live(spaceIn(std::nullopt), shared);
    // Takes new diagnostics on each call and cuts them from the heart-rate line to the end, the +
    // 1 skipping the newline before it. Without such a line it returns all the text, which the
    // failure message then shows. The ends_with checks hold only while the strap is the last
    // device listed.
    const auto line = [&] {
        const auto made = FeedbackLauncher::diagnostics(shared.installIdentity, &environment, SupportLog::shared(), Date(800000000));
        const std::string devices = made && made->devices ? *made->devices : std::string();
        const auto at = devices.find("\nheartRate ");
        return at == std::string::npos ? devices : devices.substr(at + 1);
    };
    EXPECT_TRUE(line().ends_with(" demo active not_connected")) << line();
    // Nothing but the connection changes between the two checks, and the environment stays the
    // same, so the state must be read when the diagnostics are made.
    shared.trainerService->connectExtra(strap, DeviceType::heartRate);
    EXPECT_TRUE(line().ends_with(" demo active connected")) << line();
}

TEST_F(AppEnvironmentTest, AWorkoutStartGoesToTheLibraryOnceSignedByTheInstallAndNeedsBoth)
{
    localbackend::LocalBackend backend;
    auto& library = backend.get<localbackend::LocalLibrary>();
    library.add(Json {{"id", "w-1"}, {"content", "<workout_file/>"}});
    auto unreadable = std::make_shared<testing_support::TestKeychain>();
    unreadable->failingReads.insert(InstallIdentity::key);
    struct Case {
        const char* name;
        std::optional<std::string> id;
        bool identityReadable;
        std::size_t reports;
    };
    // The last two cases each take away one requirement and keep the other, so a report sent
    // without checking both shows up as a count of 1 instead of 0.
    for (const Case& c : {Case {"a library workout", "w-1", true, 1}, Case {"no remote id", std::nullopt, true, 0},
                          Case {"no install identifier", "w-1", false, 0}}) {
        SCOPED_TRACE(c.name);
        AppEnvironment environment;
        environment.libraryWriter = std::make_shared<RemoteLibraryRepository>(
            QUrl(library.baseURL()), std::make_shared<testing_support::DirectBackendLoader>(backend));
        environment.installIdentity = c.identityReadable ? shared.installIdentity : InstallIdentity {unreadable};
        // Drops the requests of earlier cases, so the count below belongs to this one; the
        // library's own start counter runs on.
        backend.clearRequests();
        environment.reportWorkoutStart(c.id);
        // reportWorkoutStart returns at once, so pending events are run before the requests are
        // counted.
        QCoreApplication::processEvents();
        const auto reports = backend.requestsTo("POST", QStringLiteral("library/workouts/w-1/start"));
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports)
            EXPECT_EQ(reports.front().header("x-velmora-install").toStdString(), shared.installIdentity.identifier());
    }
    // The total over all three cases: 1 + 0 + 0.
    EXPECT_EQ(library.workouts()["w-1"].value("starts", 0), 1);
    // Without a library nothing happens at all.
    AppEnvironment none;
    // The identifier is readable here, which leaves the missing library as the sole reason to do
    // nothing.
    none.installIdentity = shared.installIdentity;
    none.reportWorkoutStart("w-1");
}

// The rider's own workout ids are those of both stores, or none at all: a set from one store alone
// would hide the scheduled workouts of the other as if they had been deleted.
TEST_F(AppEnvironmentTest, OwnWorkoutIDsAreBothStoresOnceOrNoneWhenEitherCannotBeRead)
{
    struct Case {
        const char* name;
        const char* failingKey; // none: both read
        bool known;
    };
    for (const Case& c : {Case {"both read", nullptr, true}, Case {"created unreadable", LocalUserWorkoutsRepository::key, false},
                          Case {"imported unreadable", LocalImportedWorkoutsRepository::key, false}}) {
        SCOPED_TRACE(c.name);
        // Both repositories share one store under different keys, so a failing key breaks one of
        // them and leaves the other readable.
        auto store = std::make_shared<ScriptedKeyValueStore>();
        // Points at the scheduler's clock but shares ownership of the scheduler, so the clock
        // cannot outlive its owner.
        const auto clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
        AppEnvironment environment;
        environment.userWorkouts = std::make_shared<LocalUserWorkoutsRepository>(store, clock);
        environment.importedWorkouts = std::make_shared<LocalImportedWorkoutsRepository>(store, clock);
        Workout mine;
        mine.name = "Mine";
        mine.blocks = {WorkoutBlock::steady(60, 0.5)};
        environment.userWorkouts->save(mine, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(800000000));
        const std::string file = ZWOCodec::encode(mine);
        environment.importedWorkouts->add("ride.zwo", std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
                                          std::nullopt, Date(800000000));
        std::set<std::string> both;
        for (const CatalogWorkout& item : environment.userWorkouts->load())
            both.insert(item.id);
        for (const std::string& id : environment.importedWorkouts->ids())
            both.insert(id);
        // One created and one imported id. If either were missing or both were equal, a set from
        // one store alone could pass for the full one.
        ASSERT_EQ(both.size(), 2u);
        // Switched on only now, since saving, importing and collecting the expected ids above need
        // both keys readable.
        if (c.failingKey)
            store->failingReads.insert(c.failingKey);
        // With the imported key failing, the one created id is still readable, yet the answer must
        // be nullopt and not a set of one.
        EXPECT_EQ(environment.ownWorkoutIDs(), c.known ? std::optional(both) : std::nullopt);
    }
    EXPECT_FALSE(AppEnvironment().ownWorkoutIDs()) << "no stores: nothing known";
}

} // namespace
} // namespace tarvik
