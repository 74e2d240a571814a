#include "RideWorldScene.h"

#include "RideWorldLabels.h"
#include "VelmoraWorldCourse.h"
#include "world_session/files/RideCourseFiles.h"
#include "CpuSceneSwitch.h"
#include "VelmoraWorldView.h"
#include "WorldRenderer.h"
#include "WorldChildLink.h"
#include "ride/hud/RideTween.h"
#include "ride/recording/RideRenderCollector.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <cmath>

namespace tarvik {
namespace {

Q_LOGGING_CATEGORY(rideWorldLog, "tarvik.world")

void onNewThread(std::function<void()> job)
{
    QThread* worker = QThread::create(std::move(job));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace

RideWorldScene::RideWorldScene(Scheduler& s, std::filesystem::path courseFolder)
    : RideWorldScene(s, std::move(courseFolder), rideSettings())
{
}

RideWorldScene::Settings RideWorldScene::rideSettings()
{
    Settings out;
    // A ride's world shows as soon as its ground can, the rest streaming in.
    out.renderer.gradualStart = true;
    // A CPU device's sharper scales cost the app's own memory: the ride keeps within 500 MB.
    out.renderer.memoryBudgetMegabytes = rideMemoryBudgetMegabytes;
    return out;
}

RideWorldScene::RideWorldScene(Scheduler& s, std::filesystem::path courseFolder, Settings given, QObject* parent)
    : VelmoraWorldSource(parent), scheduler(s), folder(std::move(courseFolder)), settings(std::move(given)), clockValue(s.now())
{
    if (!settings.background)
        settings.background = onNewThread;
}

RideWorldScene::~RideWorldScene()
{
    if (view)
        view->setSource(nullptr);
}

std::string RideWorldScene::sceneURL() const { return "qrc:/qt/qml/Tarvik/RideWorld/RideWorldScene.qml"; }

bool RideWorldScene::narrowsAfterWarmUp() const
{
    return CpuSceneSwitch::chosen(WorldRenderer::sceneDrawnOnCPU(), "TARVIK_WORLD_NARROWS");
}

VelmoraWorldRoute RideWorldScene::worldRoute_(const Route& route)
{
    VelmoraWorldRoute out;
    out.points.reserve(route.points.size());
    for (const auto& p : route.points)
        out.points.push_back({p.lat, p.lon, p.ele});
    out.isLoop = route.loop;
    out.lengthMeters = route.lengthMeters;
    return out;
}

VelmoraWorldStyle RideWorldScene::worldStyle()
{
    VelmoraWorldStyle style;
    style.jersey = 0x5F1BD6;
    style.accent = 0x1C1D22;
    style.frame = 0xE9E8E3;
    style.terrainExaggeration = 1.0f;
    style.seed = 7;
    style.showsLocalRider = true;
    style.clearBackdrop = false;
    style.showsReportGhosts = false;
    style.tier = VelmoraWorldTier::automatic;
    return style;
}

RideWorldScene::Settings RideWorldScene::liveCourseSettings()
{
    Settings out;
    out.identifier = "signIn.liveCourse";
    out.ridingFramesPerSecond = liveCourseFramesPerSecond;
    out.frameRateCap = liveCourseFramesPerSecond;
    out.holdsAtRest = true;
    out.sleepsAfterSeconds = liveCourseSleepSeconds;
    out.renderer.coreShare = liveCourseCoreShare;
    // Drawn in a child process: at rest the child is gone and with it the device, its driver and
    // their memory, which once loaded here would stay for the app's life.
    out.renderer.childProgram = WorldChildLink::locate();
    out.maximumScale = 2;
    out.showsEmotes = false;
    VelmoraWorldStyle look = worldStyle();
    look.showsLocalRider = false;
    look.clearBackdrop = true;
    out.style = look;
    out.chaseOnCourses = false;
    out.recordsFrames = false;
    return out;
}

bool RideWorldScene::hasFiles(const std::filesystem::path& folder, const std::string& routeID)
{
    return RideCourseFiles::hasFiles(routeID, folder);
}

QString RideWorldScene::accessibilityLabel(double lapDistanceMeters)
{
    const double whole = std::isfinite(lapDistanceMeters) ? std::trunc(lapDistanceMeters) : 0.0;
    return QStringLiteral("3D view of the route, %1 metres into the lap").arg(static_cast<long long>(whole));
}

QString RideWorldScene::accessibleLabel() const
{
    return accessibilityLabel(last ? last->position.lapDistanceMeters : 0.0);
}

std::filesystem::path RideWorldScene::builtInCourseFolder()
{
    // <prefix>/share/tarvik/Courses beside <prefix>/bin, installed and in the build tree alike.
    const std::filesystem::path app = QCoreApplication::applicationDirPath().toStdString();
    for (const auto& candidate : {app / ".." / "share" / "tarvik" / "Courses", app / ".." / ".." / "share" / "tarvik" / "Courses"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
    }
    return {};
}

VelmoraWorldCamera RideWorldScene::shownCamera() const
{
    const VelmoraWorldCamera asked = last ? last->camera : VelmoraWorldCamera::chase;
    // A course with world files is built for the chase camera alone.
    return routeHasFiles && settings.chaseOnCourses ? VelmoraWorldCamera::chase : asked;
}

int RideWorldScene::framesPerSecond() const
{
    int fps = settings.ridingFramesPerSecond;
    if (last && last->isHidden)
        fps = hiddenFramesPerSecond;
    else if (isInteracting)
        fps = interactingFramesPerSecond;
    else if (isAtRest)
        fps = restingFramesPerSecond;
    return settings.frameRateCap ? std::min(fps, *settings.frameRateCap) : fps;
}

VelmoraWorldRideState RideWorldScene::stateAt(const Snapshot& s, Date at)
{
    VelmoraWorldRideState out;
    out.distanceMeters = s.motion && s.motion->distance ? s.motion->distance->value(at) : s.distanceMeters;
    out.paused = s.motion ? s.motion->paused : true;
    out.speedMetersPerSecond = s.speedMetersPerSecond;
    out.cadenceRPM = s.cadenceRPM;
    out.powerWatts = s.powerWatts;
    out.ftpWatts = s.ftpWatts;
    out.laneMeters = s.laneMeters;
    return out;
}

VelmoraWorldRemoteRider RideWorldScene::drawn(const WorldRemoteRider& r)
{
    // The own rider is drawn where its distance tween stands, a tween's length behind its latest
    // position: the others are drawn as far back on their way, so a rider beside it is drawn
    // beside it.
    const double back = r.paused ? 0 : r.speedMetersPerSecond * RideTween::duration;
    return {r.id, r.distanceMeters - back, r.speedMetersPerSecond, r.cadenceRPM, r.paused, r.standing, r.laneMeters};
}

std::function<VelmoraWorldRideState()> RideWorldScene::rideState() const
{
    return [s = snapshot, at = shownAt, stamp = shownStamp] {
        const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - stamp).count();
        return stateAt(s, at.addingSeconds(since));
    };
}

void RideWorldScene::show(const Frame& frame)
{
    const bool firstFrame = !last;
    const bool newCourse = firstFrame || frame.route.id != routeID;
    const VelmoraWorldCamera cameraBefore = shownCamera();
    const bool coverBefore = showsCover();
    const QString labelBefore = accessibleLabel();
    last = frame;
    showsLoadingCover = frame.showsLoadingCover;

    snapshot.distanceMeters = frame.position.distanceMeters;
    snapshot.speedMetersPerSecond = frame.sample ? frame.sample->speedKPH.value_or(0) / 3.6 : 0;
    snapshot.cadenceRPM = frame.sample ? frame.sample->cadenceRPM.value_or(0) : 0;
    snapshot.powerWatts = frame.sample ? frame.sample->powerWatts.value_or(0) : 0;
    snapshot.ftpWatts = riderFTP;
    snapshot.laneMeters = social ? social->riderLaneMeters : std::nullopt;
    snapshot.motion = frame.motion;
    shownAt = scheduler.now();
    shownStamp = std::chrono::steady_clock::now();

    if (newCourse)
        courseChanged(frame.route);
    if (firstFrame || shownCamera() != cameraBefore)
        startInteraction();
    restKeyChanged();
    if (showsCover() != coverBefore)
        setReady(worldReady);
    if (accessibleLabel() != labelBefore)
        emit labelChanged();
    feed();
}

void RideWorldScene::courseChanged(const Route& route)
{
    routeID = route.id;
    routeHasFiles = hasFiles(folder, route.id);
    // The loading view comes back at once, the world goes, and the new course loads.
    loadingStage = RideWorldLoadingModel::Stage::course;
    if (loadingModel)
        loadingModel->setStage(loadingStage);
    setReady(false);
    const int mine = ++generation;
    const bool hadWorld = worldRoute.has_value();
    // A new course's world is built in any case; its sleep counts from its own first frames.
    cancelSleep();
    worldRoute.reset();
    course.reset();
    error.clear();
    if (hadWorld)
        emit worldChanged();
    QPointer<RideWorldScene> self(this);
    Scheduler* back = &scheduler;
    const std::filesystem::path dir = folder;
    const std::string id = route.id;
    // A world drawn in a child reads its files there and then: none of them is held here.
    const bool inChild = !settings.renderer.childProgram.empty();
    auto done = std::make_shared<std::function<void(std::shared_ptr<const VelmoraWorldCourse>, QString)>>(
        [self, mine](std::shared_ptr<const VelmoraWorldCourse> c, QString failure) {
            if (self)
                self->courseLoaded_(mine, std::move(c), std::move(failure));
        });
    settings.background([back, dir, id, done, inChild] {
        std::shared_ptr<const VelmoraWorldCourse> c;
        QString failure;
        try {
            if (!dir.empty())
                c = inChild ? VelmoraWorldCourse::locate(dir, id) : VelmoraWorldCourse::fromDirectory(dir, id);
        } catch (const Error& e) {
            failure = QString::fromStdString(e.description());
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        back->post([done, c, failure] { (*done)(c, failure); });
    });
}

void RideWorldScene::courseLoaded_(int loadGeneration, std::shared_ptr<const VelmoraWorldCourse> c, QString failure)
{
    // A load that a newer course superseded stores nothing.
    if (loadGeneration != generation || !last)
        return;
    course = std::move(c);
    error = failure;
    if (!failure.isEmpty())
        qCWarning(rideWorldLog, "course %s: %s", routeID.c_str(), qPrintable(failure));
    worldRoute = worldRoute_(last->route);
    setLoadingStage(RideWorldLoadingModel::Stage::world);
    emit worldChanged();
    if (view)
        attach(view);
}

void RideWorldScene::setReady(bool ready)
{
    worldReady = ready;
    framesSeen->store(ready);
    // The cover's model lives while the cover shows, so its spinner delay starts afresh.
    if (showsCover() && !loadingModel)
        loadingModel = std::make_unique<RideWorldLoadingModel>(scheduler, loadingStage);
    else if (!showsCover())
        loadingModel.reset();
    emit readyChanged();
}

void RideWorldScene::setLoadingStage(RideWorldLoadingModel::Stage stage)
{
    if (stage <= loadingStage)
        return;
    loadingStage = stage;
    if (loadingModel)
        loadingModel->setStage(stage);
}

void RideWorldScene::restartSleep()
{
    if (!settings.sleepsAfterSeconds || !worldReady)
        return;
    lastActivity = scheduler.continuousSeconds();
    if (!sleepDue)
        sleepWhenIdle();
}

void RideWorldScene::sleepWhenIdle()
{
    // One timer, moved on only when it falls due: input comes many times a second.
    const double idle = scheduler.continuousSeconds() - lastActivity;
    if (idle < *settings.sleepsAfterSeconds - 1e-6) { // a clock's rounding is no time left
        sleepDue = true;
        sleepTask = scheduler.after(*settings.sleepsAfterSeconds - idle, [this] {
            sleepDue = false;
            sleepWhenIdle();
        });
        return;
    }
    isAsleep = true;
    if (view)
        view->setDormant(true);
}

void RideWorldScene::inputCame()
{
    if (!settings.sleepsAfterSeconds)
        return;
    if (isAsleep) {
        isAsleep = false;
        if (view)
            view->setDormant(false);
    }
    restartSleep();
}

void RideWorldScene::cancelSleep()
{
    isAsleep = false;
    sleepDue = false;
    sleepTask.cancel();
}

void RideWorldScene::startInteraction()
{
    isInteracting = true;
    interactionTask = scheduler.after(settleSeconds, [this] {
        isInteracting = false;
        feed();
    });
}

void RideWorldScene::restKeyChanged()
{
    const bool still = (!last || last->motion.paused) && (!social || social->worldRiders.empty());
    const std::pair<bool, VelmoraWorldCamera> key {still, shownCamera()};
    if (restKey == key)
        return;
    restKey = key;
    isAtRest = false;
    restTask.cancel();
    if (still)
        restTask = scheduler.after(settleSeconds, [this] {
            isAtRest = true;
            feed();
        });
}

void RideWorldScene::setSocial(const RideWorldSocial* s)
{
    social = s;
    if (last) {
        snapshot.laneMeters = social ? social->riderLaneMeters : std::nullopt;
        restKeyChanged();
    }
    relabel();
    // A new emote (re)starts the clock that makes glyphs expire.
    std::optional<Date> key;
    if (settings.showsEmotes && social && social->session.emotes.latest)
        key = social->session.emotes.latest->at;
    if (key != emoteKey) {
        emoteKey = key;
        emoteTask.cancel();
        if (key)
            runEmoteClock();
    }
    feed();
}

void RideWorldScene::runEmoteClock()
{
    if (!settings.showsEmotes)
        return;
    clockValue = scheduler.now();
    relabel();
    feedLabels();
    const std::optional<double> wake = RideWorldLabels::nextWake(social, clockValue);
    if (!wake)
        return;
    emoteTask = scheduler.after(*wake, [this] { runEmoteClock(); });
}

void RideWorldScene::relabel()
{
    names = RideWorldLabels::names(social);
    emotes = RideWorldLabels::emotes(social, settings.showsEmotes, clockValue);
    flags = RideWorldLabels::flags(social);
}

void RideWorldScene::attach(VelmoraWorldView* v)
{
    view = v;
    if (!worldRoute)
        return; // the view comes with the world route; this one is on its way out
    v->onReady = [this] {
        setReady(true);
        // The sleep counts from a drawn world (a new one after a wake too), never from a build.
        if (!isAsleep)
            restartSleep();
        if (onReady)
            onReady();
    };
    v->onBuilt = [this] { setLoadingStage(RideWorldLoadingModel::Stage::firstFrame); };
    v->onInput = [this] { inputCame(); };
    // A view made anew has no picture to keep: it gets a world, and sleeps a period after it draws.
    if (isAsleep)
        cancelSleep();
    v->setDormant(false);
    // A view that cannot draw the world at all, or that lost what drew it, says so once; the
    // host decides what shows instead, and whether a view made anew tries again.
    disconnect(failureWatch);
    failureText.clear();
    failureWatch = connect(v, &VelmoraWorldView::lastErrorChanged, this, [this, v] {
        if (v != view || !v->lastFailure() || *v->lastFailure() == failureText)
            return;
        failureText = *v->lastFailure();
        qCWarning(rideWorldLog, "world %s: %s", settings.identifier.c_str(), failureText.c_str());
        if (v->lastFailureIsLoss() && onLost)
            onLost(failureText);
        else if (onFailure)
            onFailure(failureText);
    });
    if (settings.recordsFrames) {
        const Uuid source = frameSource;
        v->setOnFrame([source, seen = framesSeen, gpuNoted = false](const VelmoraWorldFrame& f) mutable {
            // The device is known once the first world is made: the ride's statistics name it.
            if (!gpuNoted)
                if (const auto name = WorldRenderer::deviceName()) {
                    RideRenderCollector::shared().noteGpu(*name);
                    gpuNoted = true;
                }
            if (!seen->load())
                return;
            RideRenderCollector::Frame out;
            out.timestamp = f.timestamp;
            out.framesPerSecond = f.framesPerSecond;
            out.displayHz = f.displayFramesPerSecond;
            out.width = static_cast<int>(f.width);
            out.height = static_cast<int>(f.height);
            out.gpuMilliseconds = f.gpuMilliseconds;
            out.renderScale = f.renderScale;
            RideRenderCollector::shared().record(out, source);
        });
    } else {
        v->setOnFrame(nullptr);
    }
    v->setMaximumScale(settings.maximumScale);
    v->setRiderAsset(settings.riderAsset);
    v->setRiderKit(std::nullopt);
    v->setShowroomYaw(std::nullopt);
    v->setRiderBesideBike(false);
    v->setGearTextures(false);
    v->setRendererOptions(settings.renderer);
    v->setWorld(*worldRoute, course, style());
    feed();
}

void RideWorldScene::detach(VelmoraWorldView* v)
{
    if (view == v) {
        disconnect(failureWatch);
        v->onInput = nullptr;
        v->onBuilt = nullptr;
        view = nullptr;
    }
}

void RideWorldScene::feedLabels()
{
    if (!view || !worldRoute)
        return;
    std::vector<VelmoraWorldRemoteRider> riders;
    if (social) {
        for (const auto& r : social->worldRiders)
            riders.push_back(drawn(r));
    }
    // Only what changed goes on: an unchanged list keeps each rider's carry-forward time, and an
    // empty one is sent to the world once, not at every frame of the ride.
    if (riders != view->remoteRiderList())
        view->setRemoteRiders(riders);
    if (names != view->remoteRiderNames())
        view->setRemoteRiderNames(names);
    if (emotes != view->remoteRiderEmotes())
        view->setRemoteRiderEmotes(emotes);
    if (flags != view->remoteRiderFlags())
        view->setRemoteRiderFlags(flags);
    if (const std::set<uint32_t> rookies = RideWorldLabels::rookies(social); rookies != view->remoteRiderRookies())
        view->setRemoteRiderRookies(rookies);
}

void RideWorldScene::feed()
{
    if (!view || !last || !worldRoute)
        return;
    view->setStateProvider(rideState());
    if (shownCamera() != view->camera())
        view->setCamera(shownCamera());
    if (last->night != view->dark())
        view->setDark(last->night);
    if (framesPerSecond() != view->framesPerSecond())
        view->setFramesPerSecond(framesPerSecond());
    view->setHeld(holdsFrame());
    feedLabels();
}

} // namespace tarvik
