/*
 * Builds one rider's library page out of the app's environment: the feed, a bundle of stores and
 * callbacks, and a page model that works on the host's own state and today's plans. The
 * constructor ends by starting the feed's first load. Opened workout files pass through
 * takeOpenedFile(), which is tried when the accounts are set, when they report a change and when
 * the page appears. The callbacks that ask the app model hold it weakly and answer with a default,
 * or do nothing, once it is gone.
 */
#include "library/page/DeskLibraryHost.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/desktop/RideBattery.h"
#include "ride/controller/desktop/RideBatteryChanges.h"
#include "training/TrainingZones.h"
#include "foundation/FailureNote.h"

namespace tarvik {

DeskLibraryHost::DeskLibraryHost(std::shared_ptr<AppModel> appModel, std::function<void(const CatalogWorkout&)> onStartRide,
                                 std::function<void(const WorkoutEditorRequest&)> onOpenEditor,
                                 std::function<void()> onResumeDraft, QObject* parent)
    : QObject(parent), app(std::move(appModel))
{
    const AppEnvironment& env = app->environment();
    feed = std::make_shared<WorkoutLibraryViewModel>(env.importedWorkouts, env.userWorkouts, env.remoteLibrary,
                                                     env.libraryCache, env.workoutLikes, true, 100);
    DeskLibraryServices services;
    services.library = feed;
    services.likes = env.workoutLikes;
    services.importedWorkouts = env.importedWorkouts;
    services.userWorkouts = env.userWorkouts;
    services.scheduledWorkouts = env.scheduledWorkouts;
    services.rideHistory = env.rideHistory;
    services.rideSync = env.velmoraSync;
    services.intervals = env.intervalsService;
    // The same own ids as the calendar's: absent when either store cannot be read.
    services.ownWorkoutIDs = [own = [&env] {
        // The inner lambda runs at once, so the closure keeps an environment with just these two
        // stores and no reference to `env`.
        AppEnvironment stores;
        stores.userWorkouts = env.userWorkouts;
        stores.importedWorkouts = env.importedWorkouts;
        return stores;
    }()] { return own.ownWorkoutIDs(); };
    services.standardSettings = UserDefaultsKeyValueStore::standard();
    // Shares ownership of the scheduler while pointing at its clock, so the clock cannot go away
    // while the page still holds it.
    services.clock = env.scheduler ? std::shared_ptr<const Clock>(env.scheduler, &env.scheduler->clock()) : nullptr;
    std::weak_ptr<AppModel> weak = app;
    services.ftp = [weak] {
        const auto model = weak.lock();
        // A missing model or an empty history gives 200 watts; otherwise the last entry counts, so
        // entries of 240 and 255 give 255.
        if (!model || model->ftpHistory().entries.empty())
            return 200;
        return model->ftpHistory().entries.back().watts;
    };
    services.zones = [zones = env.trainingZones](int ftp) {
        return zones ? zones->power(ftp) : TrainingZoneSet::power(ftp, Date());
    };
    services.rideUnderway = [weak] {
        const auto model = weak.lock();
        return model && model->activeRide().underway();
    };
    services.prepareNewRide = [weak] {
        if (const auto model = weak.lock())
            model->activeRide().prepareNewRide();
    };
    services.onStartRide = std::move(onStartRide);
    services.onOpenEditor = std::move(onOpenEditor);
    services.onResumeDraft = std::move(onResumeDraft);
    services.workoutViewed = [analytics = env.analytics](const CatalogWorkout& workout) {
        if (analytics)
            analytics->workoutViewed(workout);
    };
    // Percent first, then the charging flag: a battery at 80 percent on the charger gives {80,
    // true}.
    services.battery = []() -> std::optional<std::pair<int, bool>> {
        const auto battery = RideBattery::internalBattery();
        if (!battery)
            return std::nullopt;
        return std::pair(battery->percent, battery->charging);
    };
    if (env.scheduler)
        services.batteryTicks = std::make_shared<RideBatteryChanges>(*env.scheduler);
    // The page model gets plain pointers to `state` and `todayPlans`. Both are declared before
    // `pageModel` in the class, so they are destroyed after it; keep that order.
    pageModel = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &todayPlans);
    connect(&app->activeRide(), &ActiveRideController::statusChanged, pageModel.get(),
            &DeskLibraryPageModel::rideStatusChanged);
    // A file that waited while the page was off screen is taken when the page comes on.
    connect(pageModel.get(), &DeskLibraryPageModel::appeared, this, &DeskLibraryHost::takeOpenedFile);
    // The task holds its own share of the feed and does not reach through `this`.
    auto model = feed;
    bootstrap = TaskHandle<>::start([model]() -> QCoro::Task<> {
        auto work = model->bootstrap();
        co_await work;
    });
}

DeskLibraryHost::~DeskLibraryHost() = default;

void DeskLibraryHost::reloadLocal(std::function<void()> done)
{
    auto model = feed;
    reloading = TaskHandle<>::start([model, done = std::move(done)]() -> QCoro::Task<> {
        auto work = model->reloadLocalItems();
        co_await work;
        // Reached only after the reload has returned: an exception out of it would skip `done`,
        // which may also be empty.
        if (done)
            done();
    });
}

void DeskLibraryHost::setRiders(RiderAccounts* value)
{
    if (riders == value)
        return;
    // Without this, the former accounts would go on calling takeOpenedFile() here. If they were
    // destroyed, the QPointer is null and Qt has already cut the connection.
    if (riders)
        disconnect(riders, nullptr, this, nullptr);
    riders = value;
    if (riders)
        connect(riders, &RiderAccounts::hasOpenedWorkoutFileChanged, this, &DeskLibraryHost::takeOpenedFile);
    // A file may have been waiting before the connection was made, and no signal would announce
    // it.
    takeOpenedFile();
}

void DeskLibraryHost::takeOpenedFile()
{
    // Another rider's library (one still closing) never takes the file of the rider now open.
    if (!riders || !pageModel || !pageModel->isOnScreen() || riders->model() != app.get())
        return;
    if (const auto file = riders->takeOpenedWorkoutFile())
        pageModel->importOpenedFile(*file);
}

} // namespace tarvik
