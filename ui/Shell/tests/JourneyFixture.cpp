/*
 * Builds a rider's app in stages and drives it on virtual time. The constructor fills the shared
 * environments with the recorder, history and trainer; makeAccounts writes Ana's profile to the
 * keychain and sets the seams that give riders their stores and models; signIn hands the model its
 * session and puts the window over it. `open` runs the last two in that order, so a test sets
 * `riderStore` or `adjust` before calling it. The same local backend stands behind the account
 * client throughout, and its adopted token has to match the one in the session.
 */
#include "JourneyFixture.h"

#include "Home/DesktopHomeLogic.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "app/RiderRegistry.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "foundation/SystemClock.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "localbackend/LocalAccounts.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "storage/CachedSecureStringStore.h"
#include "storage/ScopedSecureStringStore.h"
#include "training/RiderWeightUnit.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/testing/RiderWeightUnitInternals.h"

#include <algorithm>
#include <vector>

namespace tarvik::testing {

// Needs a running test, since the name comes from the current test info. The suite's name is not
// part of it, so `prefix` has to tell apart tests of the same name.
TestFolder::TestFolder(const std::string& prefix)
{
    std::string name = prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    path = std::filesystem::path(::testing::TempDir()) / name;
    // Files left by a run that ended before its destructor would otherwise be read as this test's
    // own.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TestFolder::~TestFolder()
{
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Writes the ride in the order a recording takes: the file first, whose path the row needs, then
// the row, then the summary that finalizes it under the same id.
void keepRide(RideHistoryRepository& history, const std::filesystem::path& rides, const KeptRide& ride)
{
    RideRecorder writer(rides);
    RecordingRide row;
    row.id = ride.id;
    row.name = ride.name;
    // The cast cuts the fraction before the multiplication, so a start at 1000.7 s is kept as
    // 1000000 ms.
    row.startMilliseconds = static_cast<std::int64_t>(ride.start.unixSeconds()) * 1000;
    row.dataPath = writer.begin(ride.id, row.startMilliseconds).string();
    row.ftp = ride.ftp;
    std::vector<RideRecord> records;
    // Records count from 1: a ride of 60 seconds has elapsed 1 to 60, the last one stamped at the
    // start plus 60. With 0 seconds the file gets no records.
    for (int i = 0; i < ride.seconds; ++i) {
        RideRecord record;
        record.timestamp = ride.start.addingSeconds(i + 1);
        record.elapsed = i + 1;
        if (ride.target)
            record.targetWatts = *ride.target;
        record.sample.powerWatts = 200;
        if (ride.cadence)
            record.sample.cadenceRPM = *ride.cadence;
        writer.append(record);
        records.push_back(record);
    }
    writer.finalize();
    history.startRecording(row);
    RideSummary summary = RideSummary::fromRecords(ride.id, ride.name, records, ride.ftp, ride.start);
    // The records above are given no distance, so the summary's is set by hand.
    summary.distanceKM = ride.distanceKM;
    history.finalizeRecording(ride.id, summary);
    history.setPendingReview(ride.id, false);
}

// `options` is declared before `folder` and `rides`, whose initial values read it; moving the
// members around would break that.
SignedInRiderApp::SignedInRiderApp(Options given) : options(std::move(given)), folder(options.folder)
{
    RiderWeightUnitInternals::setImperial(false);
    std::filesystem::create_directories(rides);
    auto& env = accounts.environments;
    accounts.backend = testing_support::directClient(backend);
    recorder = std::make_shared<RideRecorder>(rides);
    if (options.history == History::sqlite)
        history = std::make_shared<SQLiteRideHistory>(options.historyDatabase.value_or(folder.path / "rides.db"), rides);
    else
        history = std::make_shared<InMemoryRideHistory>();
    env.recorder = recorder;
    env.history = history;
    if (options.demoTrainer)
        env.settings->write(DemoDeviceTrainerService::settingsKey, "true");
    // Built after the demo setting is written to the same settings. The last argument answers with
    // the middle of its range, 15 for 10 and 20, so its values are the same in each run.
    demo = std::make_shared<DemoDeviceTrainerService>(env.trainer, env.settings, LocalRememberedDevicesRepository(env.settings),
                                                      *accounts.scheduler, [](double low, double high) { return (low + high) / 2; });
    if (options.signedIn)
        backend.get<localbackend::LocalAccounts>().adopt("t-ana", "ana", "ana@example.com");
}

SignedInRiderApp::~SignedInRiderApp()
{
    // The window goes while the accounts and models its pages read are still alive.
    main.reset();
}

void SignedInRiderApp::rememberDemoTrainer()
{
    const auto device = DemoDeviceTrainerService::demoDevices().front();
    LocalRememberedDevicesRepository(accounts.environments.settings).rememberDetected(device.id, device.name, {DeviceType::trainer});
}

std::string SignedInRiderApp::saveOwnWorkout(const Workout& workout)
{
    // Saved in `store`, which Ana's rider uses only while `riderStore` is unset.
    return LocalUserWorkoutsRepository(store, std::make_shared<SystemClock>())
        .save(workout, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(790000000));
}

RiderAccounts& SignedInRiderApp::makeAccounts(std::optional<std::shared_future<void>> ready)
{
    const std::shared_ptr<KeyValueStore> ana = riderStore ? riderStore : std::shared_ptr<KeyValueStore>(store);
    if (options.signedIn) {
        if (options.onboarded) {
            ana->write(AppModel::onboardingCompletedKey, "true");
            UserDefaultsFTPRepository(ana).replace(FTPHistory::empty.recording(230, Date(790000000)));
        }
        RiderProfile profile = rider("ana", std::nullopt, "Ana Berg");
        profile.usesLegacyStorage = options.sharedStorage;
        // The registry has to be in the keychain before the RiderAccounts below are made over it.
        RiderRegistry {{profile}, std::nullopt}.save(*accounts.keychain);
    }
    // The key must be the id that the space seam works out for Ana, or she would be given a new,
    // empty store.
    accounts.stores[options.sharedStorage ? "shared" : "ana"] = ana;
    RiderAccounts::Seams seams;
    seams.space = [this](const RiderProfile* profile) {
        RiderSpace space;
        // As on the desktop: the shared space is the standard store and the keyring unscoped.
        const bool shared = !profile || profile->usesLegacyStorage;
        // No profile and a legacy profile both lead to "shared"; Ana without shared storage leads
        // to "ana", with her secrets under the prefix "rider.ana.".
        const std::string id = shared ? std::string("shared") : profile->id;
        auto& kept = accounts.stores[id];
        // A rider met for the first time gets an empty store, kept in the map so that the next
        // request for the same space finds the same data.
        if (!kept)
            kept = std::make_shared<InMemoryKeyValueStore>();
        space.store = kept;
        if (shared)
            space.secure = accounts.keychain;
        else
            space.secure = std::make_shared<ScopedSecureStringStore>(accounts.keychain, "rider." + id + ".");
        return space;
    };
    seams.makeModel = [this](const RiderSpace& space) {
        AppEnvironment environment = accounts.environments(space, accounts.backend);
        if (options.demoTrainer) {
            environment.trainer = demo;
            environment.demoDevicesRequested = true;
        }
        // Runs after the demo trainer is put in, so the test's own change has the last word.
        if (adjust)
            adjust(environment, space);
        auto made = AppModel::make(std::move(environment), accounts.backend);
        accounts.models.push_back(made);
        return made;
    };
    seams.history = [](const auto&, const auto&) { return std::vector<RideSummary> {}; };
    seams.scheduler = accounts.scheduler;
    seams.clock = accounts.scheduler;
    std::shared_ptr<SecureStringStore> registry = accounts.keychain;
    if (options.keyringWorker) {
        // Made once: a second call of makeAccounts goes on with the same worker, which drainWorker
        // also waits on.
        if (!worker)
            worker = std::make_shared<CachedSecureStringStore>(accounts.keychain, false);
        registry = worker;
        // The seam holds its own shared pointer, so the worker lives as long as the seam does.
        seams.keychainWork = [queue = worker](std::function<void()> job) { queue->perform(std::move(job)); };
    }
    accounts.accounts = std::make_unique<RiderAccounts>(registry, std::move(ready), accounts.backend,
                                                        InstallIdentity {accounts.keychain}, seams);
    return *accounts.accounts;
}

void SignedInRiderApp::drainWorker()
{
    if (!worker)
        return;
    // What the worker was given so far is done, and the answers it posted reach the main thread;
    // a load it answered may hand it the next call, so a few rounds.
    for (int round = 0; round < 5; ++round) {
        std::promise<void> done;
        // The job refers to `done` on this stack, so the wait below has to end before the round
        // does.
        worker->perform([&done] { done.set_value(); });
        done.get_future().wait();
        QCoreApplication::processEvents();
    }
}

void SignedInRiderApp::signIn()
{
    // The registry's answers must have arrived before the model is asked for.
    drainWorker();
    model = accounts.model();
    ASSERT_NE(model, nullptr);
    model->velmoraSync().acceptSession({"t-ana", "ana", "ana@example.com"}, std::nullopt);
    // The phase is set before the window is made, so the window starts on the home.
    if (options.onboarded)
        model->setPhase(AppModelPhase::ready);
    main = std::make_unique<ShellWindow>(*accounts.accounts, appDelegate);
    main->settle();
    logic = home();
    if (options.onboarded) {
        ASSERT_NE(main->visibleItem("homeView"), nullptr);
        ASSERT_NE(logic, nullptr);
    }
}

void SignedInRiderApp::open()
{
    makeAccounts();
    if (options.signedIn) {
        signIn();
        return;
    }
    // With nobody signed in, `model` and `logic` stay null and only the window is there to use.
    main = std::make_unique<ShellWindow>(*accounts.accounts, appDelegate);
    drainWorker();
    accounts.waitForRegistry();
}

void SignedInRiderApp::run(double seconds, double step)
{
    // With the default step, 1.2 seconds pass as 0.5, 0.5 and 0.2. The small bound stops a
    // rounding remainder from costing one more step: a second in steps of 0.1 leaves about 1e-16.
    // `step` must be above zero, or the loop does not end.
    while (seconds > 1e-9) {
        const double now = std::min(seconds, step);
        accounts.advance(now);
        drainWorker();
        main->settle();
        seconds -= now;
    }
}

void SignedInRiderApp::click(const char* name)
{
    QQuickItem* item = main->visibleItem(name);
    // A missing item ends only this method; the test itself goes on with the failure recorded.
    ASSERT_NE(item, nullptr) << name;
    main->click(item);
    main->settle();
}

bool SignedInRiderApp::shows(const char* name) const
{
    return main->visibleItem(name) != nullptr;
}

DesktopHomeLogic* SignedInRiderApp::home() const
{
    QQuickItem* view = main ? main->item("homeView") : nullptr;
    return view ? qobject_cast<DesktopHomeLogic*>(view->property("homeLogic").value<QObject*>()) : nullptr;
}

Workout tempoBuilder()
{
    // The blocks last 300 + 3 × (240 + 120) + 300 = 1680 seconds, 28 minutes in all.
    Workout tempo;
    tempo.name = "Tempo builder";
    tempo.description = "Five minutes easy, three blocks of tempo with easy spinning between, five minutes easy.";
    tempo.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::repeated(3, {WorkoutBlock::steady(240, 0.82, 90), WorkoutBlock::steady(120, 0.55)}),
                    WorkoutBlock::steady(300, 0.5)};
    return tempo;
}

void talkSocialToLocalBackend(DesktopHomeLogic& home, std::shared_ptr<VelmoraClient> client,
                              std::shared_ptr<ManualScheduler> scheduler)
{
    // The token has to be the one LocalBackendHomeTest adopts, as the backend knows Ana by it.
    const VelmoraSession ana {"token", "ana", "ana@example.com"};
    home.social()->setService(
        std::make_shared<const DeskSocialClient>(*client),
        [ana]() -> std::optional<VelmoraSession> { return ana; }, std::move(scheduler));
}

void LocalBackendHomeTest::SetUp()
{
    // Ana is adopted and the client put in place before HomeTest::SetUp, which makes the accounts
    // and accepts the session with this token. The social service waits until after it, because
    // `logic` exists only once the home is on screen.
    local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
    auto client = testing_support::directClient(local);
    accounts.backend = client;
    HomeTest::SetUp();
    if (::testing::Test::HasFatalFailure())
        return;
    talkSocialToLocalBackend(*logic, client, accounts.scheduler);
}

} // namespace tarvik::testing
