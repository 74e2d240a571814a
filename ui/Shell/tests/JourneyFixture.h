#pragma once

// What the end-to-end journeys share: a rider's whole app over the local backend, as a rider
// meets it. Rider accounts over stores in memory with real models, the local backend behind the
// account client, the demo trainer, a ride recorder and history in a folder of the test's own,
// the main window offscreen, virtual time; Ana adopted by the backend and signed in, or nobody
// on this computer yet.

#include "HomeFixture.h"
#include "ShellFixture.h"

#include "devices/DemoDeviceTrainerService.h"
#include "localbackend/LocalBackend.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {
class CachedSecureStringStore;
class DesktopHomeLogic;
} // namespace tarvik

namespace tarvik::testing {

// A folder of the running test's own under the test temp folder, `prefix` and the test's name (a
// case's '/' made '-'), empty when made and gone with this object: CTest runs tests side by side.
struct TestFolder {
    explicit TestFolder(const std::string& prefix);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path path;
};

// A ride an earlier run of the app kept: its file written under `rides`, its row finalized in
// `history` and no longer pending review. Each second holds 200 W (and `cadence`, `target` when
// given).
struct KeptRide {
    std::string id;
    std::string name = "Morning ride";
    Date start;
    int seconds = 60;
    int ftp = 230;
    std::optional<double> cadence = 90;
    std::optional<double> target;
    double distanceKM = 1.5;
};
void keepRide(RideHistoryRepository& history, const std::filesystem::path& rides, const KeptRide& ride);

// Ana's app over the local backend: her rider (or none yet), her model, her window.
struct SignedInRiderApp {
    enum class History { memory,
                         sqlite };
    struct Options {
        // The test folder's name before the test's own.
        std::string folder;
        // The demo trainer as every rider's trainer; without it the fake physical one.
        bool demoTrainer = true;
        History history = History::memory;
        // The SQLite history's database when not the test folder's own "rides.db".
        std::optional<std::filesystem::path> historyDatabase;
        // The ride files' folder when not the test folder's own "rides" (kept from a launch before).
        std::optional<std::filesystem::path> ridesFolder;
        // False: nobody on this computer yet, the sign-in page first.
        bool signedIn = true;
        // Ana's onboarding done (and an FTP of 230 W), so the launch keeps her home.
        bool onboarded = true;
        // Ana's rider keeps the shared storage of this computer's first rider, as after the first
        // sign-in on it: her store and session are the shared ones.
        bool sharedStorage = false;
        // The registry's keychain calls made on the keychain store's worker thread, as in the app.
        bool keyringWorker = false;
    };

    explicit SignedInRiderApp(Options given);
    ~SignedInRiderApp();
    SignedInRiderApp(const SignedInRiderApp&) = delete;
    SignedInRiderApp& operator=(const SignedInRiderApp&) = delete;

    // The demo trainer remembered as found, as after an earlier pairing.
    void rememberDemoTrainer();
    // A workout of Ana's own in her library; its id.
    std::string saveOwnWorkout(const Workout& workout);
    // The rider accounts over the local backend, with a model per rider as set here; signed in,
    // Ana's rider is in the registry they read, at once or once `ready` has finished.
    RiderAccounts& makeAccounts(std::optional<std::shared_future<void>> ready = std::nullopt);
    // Ana's session taken, her model ready when onboarded, and the window up on her home.
    void signIn();
    // Signed in: the accounts made and Ana signed in. A new user: the accounts and the window
    // over nobody yet.
    void open();

    // With `keyringWorker`: lets the worker finish what it was given and its answers arrive.
    void drainWorker();
    // Virtual time in steps of at most `step`, the window settling after each.
    void run(double seconds, double step = 0.5);
    void click(const char* name);
    bool shows(const char* name) const;
    // The home's logic in the window now (the launch may make the home anew), or null.
    DesktopHomeLogic* home() const;

    Options options;
    TestFolder folder;
    std::filesystem::path rides = options.ridesFolder.value_or(folder.path / "rides");
    localbackend::LocalBackend backend;
    TestAccounts accounts;
    std::shared_ptr<DemoDeviceTrainerService> demo;
    std::shared_ptr<RideRecorder> recorder;
    std::shared_ptr<RideHistoryRepository> history;
    // Ana's own store, which the test may fill before `open`.
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    // Ana's store on disk in place of `store`, when the test gives one (a home of files).
    std::shared_ptr<KeyValueStore> riderStore;
    // Changes each rider's environment before its model is made.
    std::function<void(AppEnvironment&, const RiderSpace&)> adjust;
    // With `keyringWorker`: the keychain store whose worker makes the registry's calls.
    std::shared_ptr<CachedSecureStringStore> worker;
    // The app's delegate the window asks, when the test has one.
    QObject* appDelegate = nullptr;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* logic = nullptr;
};

// Five minutes easy, three blocks of tempo with easy spinning between, five minutes easy.
Workout tempoBuilder();

// The home's social service (clubs, events) talking to the local backend through `client`, as Ana
// signed in under "token".
void talkSocialToLocalBackend(DesktopHomeLogic& home, std::shared_ptr<VelmoraClient> client,
                              std::shared_ptr<ManualScheduler> scheduler);

// The home test over the local backend: Ana adopted there under "token", so her session holds as
// time passes, and the home's social service (clubs, events) talking to it.
class LocalBackendHomeTest : public HomeTest {
protected:
    void SetUp() override;

    localbackend::LocalBackend local;
};

} // namespace tarvik::testing
