#include "WorldRenderer.h"

#include "GuiFramePacer.h"
#include "GuiThreadYield.h"
#include "ShownFrame.h"
#include "WorldChildLink.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <cmath>
#include <limits>
#include <set>

#include <malloc.h>

namespace tarvik {

// One line per frame handed to the scene graph; off unless asked for (tarvik.world.frames.debug).
Q_LOGGING_CATEGORY(frameLog, "tarvik.world.frames", QtWarningMsg)
// Each frame's GPU time per pass of the world's frame plan (tarvik.world.frames.passes.debug).
Q_LOGGING_CATEGORY(passLog, "tarvik.world.frames.passes", QtWarningMsg)

namespace {

Q_LOGGING_CATEGORY(worldLog, "tarvik.world")

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double processCPUSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// `TARVIK_WORLD_RENDER_SCALE` set to a scale in 0.25..1 holds every world at it, with no frame
// budget for its governor: the app's frame measured against the world's own at one scale.
std::optional<float> heldRenderScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("TARVIK_WORLD_RENDER_SCALE").toDouble(&ok);
    if (!ok || scale < 0.25 || scale > 1)
        return std::nullopt;
    return float(scale);
}

} // namespace

WorldRenderer::WorldRenderer(VelmoraWorldRoute r, std::shared_ptr<const VelmoraWorldCourse> c, VelmoraWorldStyle s,
                             VelmoraWorldAppearance appearance, Options o)
    : route(std::move(r)), course(std::move(c)), style(s), options(std::move(o)), mainContext(std::make_unique<QObject>())
{
    shared.appearance = appearance;
    framesForCPUScene = sceneDrawnOnCPU();
    heldScale = heldRenderScale();
    thread.reset(new QThread);
    thread->setObjectName(QStringLiteral("VelmoraWorld render"));
    renderContext = new QObject;
    renderContext->moveToThread(thread.get());
    QObject::connect(
        thread.get(), &QThread::finished, renderContext, [this] {
            // The thread's last act: the link goes, then the world, on this thread.
            delete link;
            link = nullptr;
            destroyWorld();
        },
        Qt::DirectConnection);
    // Started at the process's first priority, whatever the GUI thread's is by now: its device's
    // threads inherit it.
    QThread* render = thread.get();
    GuiThreadYield::launch([render] { render->start(QThread::TimeCriticalPriority); });
    if (options.childProgram.empty() && GuiThreadYield::chosen(framesForCPUScene))
        GuiThreadYield::yieldCallingThread();
    if (options.childProgram.empty() && GuiFramePacer::chosen(framesForCPUScene)) {
        GuiFramePacer::forGuiThread();
        pacesGui = true;
    }
}

namespace {

std::mutex& deviceNameLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<std::string>& processDeviceName()
{
    static std::optional<std::string> name;
    return name;
}

} // namespace

std::optional<std::string> WorldRenderer::deviceName()
{
    std::lock_guard hold(deviceNameLock());
    return processDeviceName();
}

void WorldRenderer::noteDeviceName(const std::string& name)
{
    // A world child's name is outside input: only sound UTF-8 is taken.
    if (name.empty() || QString::fromUtf8(name.data(), qsizetype(name.size())).toStdString() != name)
        return;
    std::lock_guard hold(deviceNameLock());
    if (!processDeviceName())
        processDeviceName() = name;
}

bool WorldRenderer::sceneDrawnOnCPU()
{
    // Chosen by the app (QuickRendererChoice), or asked for by name in the environment (as tests
    // and riders may). Qt's graphicsApi() reports neither: it names the hardware interface the
    // default renderer would use.
    const auto software = [](const QString& name) {
        return name == QLatin1String("software") || name == QLatin1String("softwarecontext");
    };
    return software(QQuickWindow::sceneGraphBackend()) || software(qEnvironmentVariable("QT_QUICK_BACKEND")) ||
           QQuickWindow::graphicsApi() == QSGRendererInterface::Software;
}

WorldRenderer::~WorldRenderer()
{
    shutdown();
    delete renderContext;
}

bool WorldRenderer::running() const { return thread && thread->isRunning(); }

double WorldRenderer::now() const { return options.clock ? options.clock() : steadySeconds(); }

double WorldRenderer::cpuNow() const { return options.cpuClock ? options.cpuClock() : processCPUSeconds(); }

// A frame is charged the process's CPU from its render call until it is seen finished. The device
// may draw on threads of its own after the call returns (a CPU device's rasterizer does), which a
// clock of the render thread alone would miss; the process's CPU between frames would charge the
// rest of the app too (menu music, the main thread), which alone can spend more than a small share
// and then no frame would draw again. The window is one frame long, so the rest adds little to it.
bool WorldRenderer::withinCoreShare(double wall) const
{
    if (options.coreShare <= 0 || !readyTold || !lastRender)
        return true;
    if (!lastRender->cost)
        return false; // still drawing: what it costs is not known yet
    const double elapsed = wall - lastRender->wall;
    return elapsed > 0 && (!lastRender->charged || *lastRender->cost <= options.coreShare * elapsed);
}

// A frame still drawing when its ring goes or the ticks stop is charged what it has cost so far:
// seen finished only after a pause, it would be charged all the CPU the app spent meanwhile.
void WorldRenderer::settleCharge()
{
    if (lastRender && !lastRender->cost)
        lastRender->cost = cpuNow() - lastRender->cpuStart;
}

void WorldRenderer::runOnRenderThread(std::function<void()> work, bool wait)
{
    if (!running())
        return;
    if (!wait) {
        QMetaObject::invokeMethod(renderContext, std::move(work), Qt::QueuedConnection);
        return;
    }
    // A waiting hand-off through a standard mutex and condition, so the thread sanitizer sees the
    // order (Qt's own blocking connection synchronises where it cannot look).
    struct Done {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    QMetaObject::invokeMethod(
        renderContext, [work = std::move(work), done] {
            work();
            std::lock_guard<std::mutex> hold(done->m);
            done->done = true;
            done->cv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> hold(done->m);
    done->cv.wait(hold, [&] { return done->done || !running(); });
}

void WorldRenderer::postToMain(std::function<void()> work)
{
    std::lock_guard<std::mutex> hold(mainLock);
    if (mainContext)
        QMetaObject::invokeMethod(mainContext.get(), std::move(work), Qt::QueuedConnection);
}

void WorldRenderer::start()
{
    runOnRenderThread([this] {
        if (link)
            return; // the installed link stays
        link = new QTimer(renderContext);
        link->setTimerType(Qt::PreciseTimer);
        QObject::connect(link, &QTimer::timeout, renderContext, [this] { step(); });
        appliedFramesPerSecond = 0;
        lastTimestamp.reset();
        linkPaused = false;
        applyFrameRate();
        if (options.timer)
            link->start();
    });
}

void WorldRenderer::stop()
{
    runOnRenderThread([this] {
        delete link;
        link = nullptr;
        settleCharge();
    });
}

void WorldRenderer::setPaused(bool paused)
{
    runOnRenderThread([this, paused] {
        if (link) {
            linkPaused = paused;
            if (paused) {
                link->stop();
                settleCharge();
            } else if (options.timer)
                link->start();
        }
        lastTimestamp.reset();
    });
}

void WorldRenderer::setFramesPerSecond(int fps)
{
    write([fps](Shared& s) { s.framesPerSecond = fps; });
    runOnRenderThread([this] { applyFrameRate(); });
}

void WorldRenderer::applyFrameRate()
{
    if (!link)
        return;
    const int fps = read([](const Shared& s) { return s.framesPerSecond; });
    if (fps == appliedFramesPerSecond)
        return;
    appliedFramesPerSecond = fps;
    range = {float(std::min(fps, 30)), float(fps), float(fps)};
    link->setInterval(fps > 0 ? int(std::lround(1000.0 / fps)) : 1000);
}

void WorldRenderer::setRiderAsset(std::shared_ptr<const VelmoraWorldRiderAsset> asset)
{
    write([&](Shared& s) {
        if (s.riderAsset != asset) {
            s.riderAsset = std::move(asset);
            ++s.riderAssetVersion;
        }
    });
}

void WorldRenderer::setRemoteRiders(const std::vector<VelmoraWorldRemoteRider>& riders)
{
    const double t = now();
    write([&](Shared& s) {
        std::map<uint32_t, const Shared::Remote*> old;
        for (const auto& r : s.remotes)
            old.emplace(r.rider.id, &r); // the first of a repeated id wins
        std::vector<Shared::Remote> next;
        next.reserve(riders.size());
        for (const auto& rider : riders) {
            const auto it = old.find(rider.id);
            const bool same = it != old.end() && it->second->rider.distanceMeters == rider.distanceMeters &&
                              it->second->rider.paused == rider.paused;
            next.push_back({rider, same ? it->second->at : t});
        }
        s.remotes = std::move(next);
        ++s.remotesVersion;
    });
}

void WorldRenderer::stepNow()
{
    runOnRenderThread([this] { step(); }, true);
}

WorldRenderer::Probe WorldRenderer::probe()
{
    Probe p;
    runOnRenderThread([&] {
        p.hasWorld = handle != nullptr;
        p.failed = failed;
        p.linked = link != nullptr;
        p.paused = linkPaused;
        p.range = range;
        p.appliedWidth = appliedWidth;
        p.appliedHeight = appliedHeight;
        p.presentedFrames = presentedFrames;
        p.ready = readyTold;
        p.worldsCreated = worldsCreated;
        p.lastTimeStep = lastTimeStep;
        p.lastRemotes = nativeRemotes;
        p.remoteCalls = remoteCalls;
        p.frameBudget = appliedBudget;
        p.governed = governed;
        p.memoryBudgeted = memoryBudgeted;
        p.framesPublished = framesPublished;
        p.publishedSequence = lastSequence;
        p.startPassesLeft = startPassesLeft;
        p.createdPassesLeft = createdPassesLeft;
        p.framesHeld = framesHeld;
        p.frameImages = int(std::count_if(pool.begin(), pool.end(), [](const auto& image) { return image != nullptr; }));
        p.reducedImages = reducedPool.images();
        p.charging = lastRender && !lastRender->cost;
        p.hasWorld = p.hasWorld || child;
        p.childProcess = child ? int(child->pid()) : 0;
        p.childTickAwaited = childAsked.has_value();
        if (handle)
            vw_world_gpu_frame_ms(handle, &p.renderScale);
    },
                      true);
    return p;
}

std::shared_ptr<const QImage> WorldRenderer::newestFrame() const
{
    std::lock_guard<std::mutex> hold(mailboxLock);
    return mailboxFrame;
}

std::optional<VelmoraWorldAppearance> WorldRenderer::newestFrameAppearance() const
{
    std::lock_guard<std::mutex> hold(mailboxLock);
    return mailboxAppearance;
}

std::shared_ptr<const RiderNameTagLayers::Scene> WorldRenderer::newestTags() const
{
    std::lock_guard<std::mutex> hold(mailboxLock);
    return mailboxTags;
}

void WorldRenderer::destroyWorld()
{
    dropChild();
    if (handle) {
        vw_world_destroy(handle);
        handle = nullptr;
        // Its heap goes back at once: a world built next (another light, another course) would
        // otherwise rise on top of what the old one's lists left resident, 120 MB at a change of
        // light on the ride.
        malloc_trim(0);
    }
}

void WorldRenderer::create(uint32_t width, uint32_t height, VelmoraWorldAppearance appearance)
{
    const int32_t abi = options.abiVersion ? options.abiVersion() : vw_abi_version();
    if (abi != VW_ABI_VERSION) {
        const std::string message = "velmora-world library ABI " + std::to_string(abi) + ", this wrapper's header " +
                                    std::to_string(VW_ABI_VERSION) + "; rebuild the library";
        qCCritical(worldLog, "%s", message.c_str());
        failed = true;
        if (onError)
            onError(message);
        return;
    }
    const auto points = nativePoints(route);
    const VwRoute r = nativeRoute(route, points);
    const VwWorldStyle s = nativeStyle(style, appearance);
    const VwLayer layer {VW_LAYER_OFFSCREEN, options.gradualStart ? uint32_t(VW_LAYER_GRADUAL_START) : 0u, nullptr, 0};
    const auto building = std::chrono::steady_clock::now();
    qCDebug(frameLog, "world building");
    VwWorld* w = vw_world_create_metal_course(&layer, width, height, &r, &s, course ? course->pointer() : nullptr);
    qCDebug(frameLog, "world built in %.0f ms",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - building).count());
    if (!w) {
        const std::string message = vw_last_error();
        qCCritical(worldLog, "world not created: %s", message.c_str());
        failed = true;
        if (onError)
            onError(message);
        return;
    }
    handle = w;
    ++worldsCreated;
    if (!deviceName()) {
        std::array<char, 512> name {};
        if (vw_world_gpu_name(w, name.data(), name.size()) > 0)
            noteDeviceName(name.data());
    }
    memoryBudgeted = options.memoryBudgetMegabytes > 0 &&
                     vw_world_set_memory_budget(w, uint64_t(options.memoryBudgetMegabytes * 1048576));
    // Pass times by the world's own pass names, only when asked for: timing the passes costs a
    // CPU device flushes of its own, which the frame counts of tarvik.world.frames leave out.
    if (passLog().isDebugEnabled())
        vw_world_set_pass_timing(w, true);
    // The build's scratch (terrain parts, decoded images) is free now: give its pages back.
    malloc_trim(0);
    startPassesLeft = vw_world_start_passes_left(w);
    createdPassesLeft = startPassesLeft;
    appliedRiderAssetVersion = -1;
    if (!style.showsLocalRider)
        vw_world_set_spectator(w, true);
    if (style.clearBackdrop)
        vw_world_set_clear_backdrop(w, true);
    if (style.showsReportGhosts)
        vw_world_set_report_ghosts(w, true);
    if (heldScale)
        vw_world_set_render_scale(w, *heldScale);
    else if (carriedScale && *carriedScale < 1)
        vw_world_set_render_scale(w, *carriedScale); // the governor takes over from there with the budget
    carriedScale.reset();
    appliedWidth = width;
    appliedHeight = height;
    appliedAppearance = appearance;
    appliedCamera.reset();
    appliedKitState = KitState::none;
    appliedShowroomState = ShowroomState::off;
    appliedBeside = false;
    appliedGear = false;
    appliedBudget.reset();
    governed = false;
    lastSequence = 0;
    framesSubmitted = 0;
    // The old world's frame in flight went with it; the new world's first frame draws at once.
    lastRender.reset();
}

} // namespace tarvik
