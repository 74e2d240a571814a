#include "HomeRideLayer.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "ride/courses/RouteCatalog.h"

namespace tarvik {

namespace {

using Status = ActiveRideController::Status;

} // namespace

HomeRideLayer::HomeRideLayer(std::shared_ptr<AppModel> app, DesktopShellModel& shell, QObject* parent)
    : QObject(parent), app(std::move(app)), shell(shell)
{
    connect(&this->app->activeRide(), &ActiveRideController::statusChanged, this, &HomeRideLayer::statusChanged);
    connect(&shell, &DesktopShellModel::courseStepChanged, this, &HomeRideLayer::courseChanged);
    // A newly finished ride may be a test whose FTP the home offers.
    connect(&this->app->activeRide(), &ActiveRideController::completedRideChanged, this, &HomeRideLayer::suggestFTP);
    connect(this->app.get(), &AppModel::ftpHistoryChanged, this, &HomeRideLayer::ftpTestChanged);
    connect(this->app.get(), &AppModel::firstRideExitChanged, this, [this] {
        if (this->app->firstRideExit())
            openFirstRideExit();
    });
}

HomeRideLayer::~HomeRideLayer()
{
    if (screen) {
        screen->takeBackWarmUp();
        screen->disappear();
    }
}

void HomeRideLayer::setWarmUpObject(QObject* object)
{
    auto* next = qobject_cast<RideWarmUp*>(object);
    if (warm == next)
        return;
    // A warm-up let go before it started anything leaves no ride to show: its layer goes too.
    const bool closes = warm && !warm->started() && firstRideCovers && !app->activeRide().underway();
    if (warm)
        disconnect(warm.data(), nullptr, this, nullptr);
    if (screen)
        screen->takeBackWarmUp();
    warmLink.reset();
    warm = next;
    if (warm) {
        warmLink = std::make_unique<RideWarmUpStage>(*warm);
        // The warm-up goes before the screen: the stage stops reading it first.
        connect(warm, &QObject::destroyed, this, [this] {
            if (screen)
                screen->takeBackWarmUp();
            warmLink.reset();
        });
        connect(warm, &RideWarmUp::rideChanged, this, &HomeRideLayer::followWarmUpRide);
    }
    emit warmUpChanged();
    if (closes && !warm)
        setShowingActiveRide(false);
    if (appeared)
        openWarmUp();
}

void HomeRideLayer::openWarmUp()
{
    if (!warm || app->activeRide().underway())
        return;
    app->activeRide().prepareNewRide();
    request = warm->ride();
    firstRideCovers = true;
    if (showing)
        emit showingChanged();
    setShowingActiveRide(true);
}

void HomeRideLayer::followWarmUpRide()
{
    if (warm && !app->activeRide().underway())
        request = warm->ride();
}

bool HomeRideLayer::hasLayer() const
{
    return showing || app->activeRide().underway();
}

void HomeRideLayer::setShowingActiveRide(bool value)
{
    if (showing == value)
        return;
    showing = value;
    // A put-away ride follows the controller's own workout from now on.
    if (!showing) {
        request.reset();
        firstRideCovers = false;
    }
    shell.setRideShowing(showing);
    if (screen)
        screen->setVisible(showing);
    emit showingChanged();
    refreshLayer();
}

int HomeRideLayer::currentFTP() const
{
    const auto& entries = app->ftpHistory().entries;
    return entries.empty() ? 200 : entries.back().watts;
}

QString HomeRideLayer::openingText() const
{
    return hasLayer() && !screen ? QStringLiteral("Opening live ride…") : QString();
}

void HomeRideLayer::refreshLayer()
{
    // Dropping a screen readies the controller, whose status change comes back here.
    if (refreshing)
        return;
    refreshing = true;
    const bool layerBefore = hasLayerNotified;
    const RideExecutionModel* screenBefore = screen.get();
    const QString openingBefore = openingNotified;
    std::unique_ptr<RideExecutionModel> gone;
    if (!hasLayer()) {
        gone = takeScreen();
    } else if (!screen) {
        makeScreen();
    }
    hasLayerNotified = hasLayer();
    openingNotified = openingText();
    refreshing = false;
    // Only a real change reaches the views: the ride screen's own start can run inside this.
    if (layerBefore != hasLayerNotified || screenBefore != screen.get() || openingBefore != openingNotified)
        emit layerChanged();
    letGo(std::move(gone));
}

std::unique_ptr<RideExecutionModel> HomeRideLayer::takeScreen()
{
    if (!screen)
        return nullptr;
    std::unique_ptr<RideExecutionModel> gone = std::move(screen);
    gone->takeBackWarmUp();
    gone->disappear();
    return gone;
}

void HomeRideLayer::letGo(std::unique_ptr<RideExecutionModel> gone)
{
    // Once the views were told: the view the change let go of is deleted later too, and goes
    // first, so it never reads a screen that is gone.
    if (gone)
        gone.release()->deleteLater();
}

void HomeRideLayer::makeScreen()
{
    ActiveRideController& ride = app->activeRide();
    std::optional<Workout> workout = request ? std::optional(request->workout) : ride.workout();
    // With no FTP history the home rides at its usual 200 W rather than never opening.
    std::optional<int> ftp = request ? std::optional(currentFTP()) : ride.ftp();
    if (!workout || !ftp)
        return;
    const AppEnvironment& env = app->environment();
    RideExecutionModel::Services services {env.trainer,
                                           env.rememberedDevices ? *env.rememberedDevices
                                                                 : LocalRememberedDevicesRepository(env.store()),
                                           &ride,
                                           env.trainingZones,
                                           env.riderDefaults ? env.riderDefaults : env.store(),
                                           env.scheduler.get(),
                                           nullptr,
                                           {},
                                           {}};
    services.setup.storageOpen = env.rideRecorder && env.rideHistory;
    services.setup.storageError = env.ridePersistenceError;
    const LocalRiderProfileRepository profile = env.riderProfile;
    services.setup.chosenRoute = [profile]() -> std::optional<Route> {
        try {
            return RouteCatalog::load(profile.routeIDOrDefault());
        } catch (const std::exception&) {
            FailureNote::caught("load the chosen course");
            return std::nullopt; // the ride then starts without a course
        }
    };
    services.riderWeightKG = [profile] { return profile.weightKGOrDefault(); };
    services.social = app->rideSocial();
    services.riderCountry = [model = app.get()] { return model->riderDetails().country; };
    if (env.rideWorld && env.scheduler)
        services.ownWorld = env.rideWorld(*env.scheduler);
    services.friends = &app->friends();
    services.eventRide = &shell.eventRide();
    // The first ride carries on the warm-up's world: a screen made before the warm-up has
    // handed over, for the ride the warm-up starts.
    if (warmLink && warm && !warm->leaving())
        services.warmUp = warmLink.get();
    std::optional<std::string> workoutID;
    if (request)
        workoutID = request->remoteId ? request->remoteId : std::optional(request->id);
    screen = std::make_unique<RideExecutionModel>(*workout, workoutID, *ftp, std::move(services));
    screen->onMinimize = [this] { setShowingActiveRide(false); };
    screen->onClose = [this] { setShowingActiveRide(false); };
    // A real ride of a shared-library workout counts as one start there; the screen calls this
    // for rides that are not simulations only.
    const std::optional<std::string> libraryID = request ? request->remoteId : std::nullopt;
    screen->onStarted = [weak = std::weak_ptr<AppModel>(app), libraryID] {
        if (const auto model = weak.lock())
            model->environment().reportWorkoutStart(libraryID);
    };
    screen->openSettings = [this](const std::string& pane) {
        if (openSettings)
            openSettings(pane);
    };
    screen->setVisible(showing);
}

bool HomeRideLayer::startDesktopRide(const CatalogWorkout& workout)
{
    if (!shell.beginRide())
        return false;
    openRide(workout);
    return true;
}

void HomeRideLayer::joinPen(const DeskEvent& event, const DeskSocial& lists)
{
    shell.join(
        event, lists, [this] { setShowingActiveRide(true); },
        [this](const CatalogWorkout& workout) { openRide(workout); });
}

void HomeRideLayer::openRide(const CatalogWorkout& workout)
{
    // A new ride gets a new screen.
    if (!app->activeRide().underway() && screen) {
        std::unique_ptr<RideExecutionModel> gone = takeScreen();
        emit layerChanged();
        letGo(std::move(gone));
    }
    request = workout;
    if (showing)
        refreshLayer();
    setShowingActiveRide(true);
}

void HomeRideLayer::returnToRide()
{
    setShowingActiveRide(app->activeRide().underway());
}

void HomeRideLayer::appear()
{
    const Status status = app->activeRide().status();
    setShowingActiveRide(status == Status::active || status == Status::saving || status == Status::complete);
    appeared = true;
    openWarmUp();
    suggestFTP();
    openFirstRideExit();
}

void HomeRideLayer::suggestFTP()
{
    if (const auto result = offer.next(app->activeRide()))
        offerFTPTest(*result);
}

void HomeRideLayer::offerFTPTest(const FTPTestResult& result)
{
    ftpTest = result;
    emit ftpTestChanged();
}

DeskFTPTestLine HomeRideLayer::ftpTestResult() const
{
    return ftpTest ? DeskFTPTestLine::of(*ftpTest) : DeskFTPTestLine {};
}

QString HomeRideLayer::saveFTP(int watts)
{
    try {
        app->saveFTP(watts);
        return {};
    } catch (const Error& error) {
        return QString::fromStdString(error.description());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

void HomeRideLayer::closeFTPTest()
{
    if (!ftpTest)
        return;
    ftpTest.reset();
    emit ftpTestChanged();
}

void HomeRideLayer::openFirstRideExit()
{
    const auto pending = app->firstRideExit();
    if (!pending)
        return;
    app->setFirstRideExit(std::nullopt);
    const auto exit = shell.takeFirstRideExit(pending);
    // Looking past the warm-up without riding: the next ride is one of the library's, with a
    // screen of its own, not one waiting for the warm-up to hand its ride over.
    if (exit != FirstRideExit::ride && warm && shell.closesWarmUp(warm->started())) {
        if (screen)
            screen->takeBackWarmUp();
        warmLink.reset();
        setShowingActiveRide(false);
    }
    if (exit == FirstRideExit::search && focusLibrarySearch)
        focusLibrarySearch();
    // The first ride: the warm-up's ride already running (or one asked for and shown) is it.
    if (exit != FirstRideExit::ride || (request && showing))
        return;
    if (const auto& first = app->firstRide())
        startDesktopRide(*first);
}

void HomeRideLayer::statusChanged()
{
    // A ride that finishes while put away comes back for its summary.
    if (app->activeRide().status() == Status::complete)
        setShowingActiveRide(true);
    refreshLayer();
}

QString HomeRideLayer::courseStepName() const
{
    const auto& step = shell.courseStep();
    return step ? QString::fromStdString(step->workout.name) : QString();
}

bool HomeRideLayer::startCourseStep()
{
    const auto& step = shell.courseStep();
    if (!step)
        return false;
    const CatalogWorkout workout = *step;
    return startDesktopRide(workout);
}

} // namespace tarvik
