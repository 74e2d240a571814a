/*
 * Holds a world's inputs and passes them to a WorldRenderer that can be dropped and built again
 * underneath them. The setters store a value first and forward it if a renderer exists, so
 * makeRenderer can replay the stored ones through passAll after a world change or a dormant spell.
 * Results return from the renderer's callbacks as queued calls through a Relay, tagged with a
 * generation so that those of a dropped renderer are ignored. Window, visibility, cover, hold and
 * dormancy meet in occlusionChanged, which decides whether the renderer is paused.
 */
#include "VelmoraWorldView.h"

#include "CpuSceneSwitch.h"
#include "GuiFramePacer.h"
#include "ShownFrame.h"
#include "StretchedFrameNode.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QScreen>

#include <cmath>

#include <malloc.h>

namespace tarvik {

VelmoraWorldView::VelmoraWorldView(QQuickItem* parent)
    : QQuickItem(parent), stretchesFrames(CpuSceneSwitch::chosen(WorldRenderer::sceneDrawnOnCPU(), "TARVIK_WORLD_STRETCH")),
      drawsStraight(CpuSceneSwitch::chosen(true, "TARVIK_WORLD_STRAIGHT"))
{
    // Without this flag the scene graph does not ask the item for anything to draw.
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

VelmoraWorldView::~VelmoraWorldView()
{
    if (shownIn)
        shownIn->removeEventFilter(this);
    // The source is detached while the renderer still exists, so a source that calls setters on
    // its way out finds the view intact.
    setSource(nullptr);
    dropRenderer();
}

void VelmoraWorldView::setWorld(const VelmoraWorldRoute& r, std::shared_ptr<const VelmoraWorldCourse> c,
                                const VelmoraWorldStyle& s)
{
    // The same world keeps running. If its renderer is missing it is built again, except while
    // dormant, when the stored values wait for setDormant(false).
    if (route && *route == r && course == c && style == s && (worldRenderer || dormant))
        return;
    dropRenderer();
    // Another world: a still frame of the old one would show the wrong course.
    stillFrame.reset();
    stillTags.reset();
    stillAppearance.reset();
    route = r;
    course = std::move(c);
    style = s;
    if (!dormant)
        makeRenderer();
}

void VelmoraWorldView::makeRenderer()
{
    // Waking a view that was never given a world ends here.
    if (!route)
        return;
    ++generation;
    // The callbacks capture this number by value and compare it when they run on the view's side.
    const int mine = generation;
    ready = false;
    lastError.reset();
    lastErrorIsLoss = false;
    // updateDrawable never computes a size below 1 by 1, so zero matches none, and the new
    // renderer is sent its size even if the item's has not changed.
    drawable = {0, 0};
    worldRenderer = std::make_unique<WorldRenderer>(*route, course, style, appearance, rendererOptions);
    stretchesFrames = CpuSceneSwitch::chosen(WorldRenderer::sceneDrawnOnCPU(), "TARVIK_WORLD_STRETCH");
    drawsStraight = CpuSceneSwitch::chosen(true, "TARVIK_WORLD_STRAIGHT");
    // The render thread reaches this view only through the relay, which the view empties when it
    // lets the renderer go: a retired renderer may finish its work after the view is gone.
    auto to = std::make_shared<Relay>();
    to->view = this;
    relay = to;
    worldRenderer->onError = [to, mine](const std::string& text) {
        to->post([mine, text](VelmoraWorldView* v) {
            if (mine == v->generation)
                v->failed(text);
        });
    };
    // A loss takes the same way as an error and differs only in the flag kept in lastErrorIsLoss.
    worldRenderer->onLost = [to, mine](const std::string& text) {
        to->post([mine, text](VelmoraWorldView* v) {
            if (mine == v->generation)
                v->failed(text, true);
        });
    };
    worldRenderer->onReady = [to, mine] {
        to->post([mine](VelmoraWorldView* v) {
            if (mine == v->generation)
                v->readyNow();
        });
    };
    worldRenderer->onBuilt = [to, mine] {
        to->post([mine](VelmoraWorldView* v) {
            // Once the view is ready, be it through a failure, a finished build is no longer
            // reported.
            if (mine == v->generation && !v->ready && v->onBuilt)
                v->onBuilt();
        });
    };
    const bool paces = worldRenderer->pacesGuiAnimations();
    worldRenderer->onFrameAvailable = [to, paces] {
        // exchange returns the old value: the first frame queues an update, and frames that follow
        // before it has run join it instead of filling the event queue.
        if (to->updateQueued.exchange(true))
            return;
        to->post([to, paces](VelmoraWorldView* v) {
            // Cleared before the update is requested, so a frame arriving during this call can
            // queue the next one.
            to->updateQueued = false;
            // The animations' step joins the window frame that shows this world frame.
            if (GuiFramePacer* pacer = paces ? GuiFramePacer::installedForGuiThread() : nullptr)
                pacer->worldFrame();
            v->update();
        });
    };
    // Inputs and size go in before windowChanged, which starts the renderer if the item is in a
    // window, so it does not begin with default values.
    passAll();
    updateDrawable();
    windowChanged(window());
}

// The lock is held across check and queueing, so dropRenderer cannot empty the relay in between.
// The work runs later, outside the lock, and Qt discards queued calls to a destroyed receiver, so
// v is still alive whenever the work does run.
void VelmoraWorldView::Relay::post(std::function<void(VelmoraWorldView*)> work)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!view)
        return;
    VelmoraWorldView* v = view;
    QMetaObject::invokeMethod(
        v, [v, work = std::move(work)] { work(v); }, Qt::QueuedConnection);
}

void VelmoraWorldView::dropRenderer()
{
    if (!worldRenderer)
        return;
    if (relay) {
        // Callbacks of the retired renderer that fire after this find no view and post nothing.
        std::lock_guard<std::mutex> hold(relay->lock);
        relay->view = nullptr;
    }
    relay.reset();
    // The world goes without the window waiting for it: a build or a long frame in progress on a
    // CPU device would hold every switch away from this view for its seconds.
    WorldRenderer::retire(std::move(worldRenderer));
    // Calls queued before the relay was emptied still reach the view; the raised number makes them
    // fall away.
    ++generation;
}

// Brings a new renderer up to date with what the setters stored before it existed. An input added
// to the view needs an entry here as well as in its setter, or it is lost when the renderer is
// replaced. Size and viewport are not included: updateDrawable sends those.
void VelmoraWorldView::passAll()
{
    if (!worldRenderer)
        return;
    worldRenderer->write([&](WorldRenderer::Shared& s) {
        s.provider = stateProvider;
        s.camera = cameraValue;
        s.appearance = appearance;
        s.riderNames = names;
        s.riderEmotes = emotes;
        s.riderFlags = flags;
        s.riderRookies = rookies;
        s.positionCallback = onPositions;
        s.standingCallback = onStanding;
        s.frameCallback = onFrame;
        s.kit = riderKit;
        s.showroom = showroomYaw;
        s.beside = riderBesideBike;
        s.gear = gearTextures;
    });
    worldRenderer->setFramesPerSecond(preferredFramesPerSecond);
    worldRenderer->setRiderAsset(riderAsset);
    worldRenderer->setRemoteRiders(remoteRiders);
}

void VelmoraWorldView::setSource(QObject* next)
{
    if (sourceObject == next)
        return;
    if (auto* old = qobject_cast<VelmoraWorldSource*>(sourceObject.data()))
        old->detach(this);
    // Stored before attach, so code called from there already sees the new source. An object that
    // is not a VelmoraWorldSource is kept too, but not attached.
    sourceObject = next;
    if (auto* s = qobject_cast<VelmoraWorldSource*>(next))
        s->attach(this);
    emit sourceChanged();
}

void VelmoraWorldView::setStateProvider(WorldRenderer::StateProvider provider)
{
    stateProvider = std::move(provider);
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.provider = stateProvider; });
}

void VelmoraWorldView::setCamera(VelmoraWorldCamera c)
{
    const bool changed = c != cameraValue;
    cameraValue = c;
    // Forwarded even when equal; only the signal depends on a change.
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.camera = c; });
    if (changed)
        emit inputsChanged();
}

void VelmoraWorldView::setCameraIndex(int c)
{
    // A negative index is turned into 4, which velmoraWorldCamera refuses, so -1 and 7 both end as
    // the chase camera.
    setCamera(velmoraWorldCamera(c >= 0 ? uint32_t(c) : 4u).value_or(VelmoraWorldCamera::chase));
}

void VelmoraWorldView::setWorldAppearance(VelmoraWorldAppearance a)
{
    const bool changed = a != appearance;
    appearance = a;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.appearance = a; });
    if (changed) {
        update(); // the shade of the new light goes over the frame on screen at once
        emit inputsChanged();
    }
}

void VelmoraWorldView::setDark(bool d) { setWorldAppearance(d ? VelmoraWorldAppearance::dark : VelmoraWorldAppearance::light); }

void VelmoraWorldView::setFramesPerSecond(int fps)
{
    const bool changed = fps != preferredFramesPerSecond;
    preferredFramesPerSecond = fps;
    if (worldRenderer)
        worldRenderer->setFramesPerSecond(fps);
    if (changed)
        emit inputsChanged();
}

void VelmoraWorldView::setMaximumScale(double scale)
{
    const bool changed = scale != maxScale;
    maxScale = scale;
    // The limit reaches the renderer only through the pixel size, which is worked out again here.
    updateDrawable();
    if (changed)
        emit inputsChanged();
}

void VelmoraWorldView::setRemoteRiders(const std::vector<VelmoraWorldRemoteRider>& riders)
{
    remoteRiders = riders;
    if (worldRenderer)
        worldRenderer->setRemoteRiders(riders);
}

void VelmoraWorldView::setRemoteRiderNames(const std::map<uint32_t, std::string>& n)
{
    names = n;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.riderNames = n; });
}

void VelmoraWorldView::setRemoteRiderEmotes(const std::map<uint32_t, std::string>& e)
{
    emotes = e;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.riderEmotes = e; });
}

void VelmoraWorldView::setRemoteRiderFlags(const std::map<uint32_t, QImage>& f)
{
    flags = f;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.riderFlags = f; });
}

void VelmoraWorldView::setRemoteRiderRookies(const std::set<uint32_t>& r)
{
    rookies = r;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.riderRookies = r; });
}

void VelmoraWorldView::setOnRemoteRiderPositions(std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> f)
{
    onPositions = std::move(f);
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.positionCallback = onPositions; });
}

void VelmoraWorldView::setOnRiderStandingChange(std::function<void(bool)> f)
{
    onStanding = std::move(f);
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.standingCallback = onStanding; });
}

void VelmoraWorldView::setOnFrame(std::function<void(const VelmoraWorldFrame&)> f)
{
    onFrame = std::move(f);
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.frameCallback = onFrame; });
}

void VelmoraWorldView::setRiderAsset(std::shared_ptr<const VelmoraWorldRiderAsset> asset)
{
    riderAsset = std::move(asset);
    if (worldRenderer)
        worldRenderer->setRiderAsset(riderAsset);
}

void VelmoraWorldView::setRiderKit(const std::optional<VelmoraWorldKit>& kit)
{
    if (kit == riderKit)
        return;
    riderKit = kit;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.kit = kit; });
}

void VelmoraWorldView::setShowroomYaw(std::optional<double> yaw)
{
    if (yaw == showroomYaw)
        return;
    showroomYaw = yaw;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.showroom = yaw; });
}

void VelmoraWorldView::setRiderBesideBike(bool beside)
{
    if (beside == riderBesideBike)
        return;
    riderBesideBike = beside;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.beside = beside; });
}

void VelmoraWorldView::setGearTextures(bool gear)
{
    if (gear == gearTextures)
        return;
    gearTextures = gear;
    if (worldRenderer)
        worldRenderer->write([&](WorldRenderer::Shared& s) { s.gear = gear; });
}

// Works out the size to render in pixels. It is called again whenever something it depends on may
// have changed: geometry, window, screen, pixel ratio or the scale limit.
void VelmoraWorldView::updateDrawable()
{
    if (!worldRenderer)
        return;
    QQuickWindow* w = window();
    // Outside a window a ratio of 2 is assumed; windowChanged calls this again once there is one.
    const double backing = w ? w->effectiveDevicePixelRatio() : 2.0;
    // The smaller value wins: a limit of 1.5 in a window with ratio 2 renders an 800 by 600 item
    // at 1200 by 900. The viewport below still carries the window's full ratio.
    const double scale = std::min(maxScale, backing);
    const double bw = width(), bh = height();
    const int display = w && w->screen() ? int(std::lround(w->screen()->refreshRate())) : 0;
    // Written even if the pixel size stays the same, because ratio and refresh rate can change by
    // themselves, as on a move to another screen.
    worldRenderer->write([&](WorldRenderer::Shared& s) {
        s.viewport = {bw, bh, backing};
        s.displayFramesPerSecond = display;
    });
    // At least one pixel a side: an item 0.2 wide would otherwise round to zero.
    auto px = [scale](double v) { return uint32_t(std::max(1.0, std::round(scale * v))); };
    const std::pair<uint32_t, uint32_t> size {px(bw), px(bh)};
    // An item without area, as during layout, leaves the last size in force.
    if (bw > 0 && bh > 0 && size != drawable) {
        drawable = size;
        worldRenderer->write([&](WorldRenderer::Shared& s) {
            s.width = size.first;
            s.height = size.second;
        });
    }
}

void VelmoraWorldView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    updateDrawable();
}

void VelmoraWorldView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The value holds the window being entered, or null when the item leaves its scene.
    if (change == ItemSceneChange)
        windowChanged(value.window);
    else if (change == ItemVisibleHasChanged)
        occlusionChanged();
    else if (change == ItemDevicePixelRatioHasChanged)
        updateDrawable();
}

void VelmoraWorldView::windowChanged(QQuickWindow* w)
{
    // The old window's connections and filter go first, or the view would keep reacting to a
    // window it has left.
    QObject::disconnect(visibilityConnection);
    QObject::disconnect(screenConnection);
    if (shownIn && shownIn != w)
        shownIn->removeEventFilter(this);
    // Remembered even without a renderer, since eventFilter and occlusionChanged rely on it.
    // makeRenderer comes through here again with the same window; installing a filter twice does
    // not make it run twice.
    shownIn = w;
    if (w)
        w->installEventFilter(this); // exposure comes only as an event
    if (!worldRenderer)
        return;
    if (w) {
        visibilityConnection = connect(w, &QWindow::visibilityChanged, this, [this] { occlusionChanged(); });
        screenConnection = connect(w, &QWindow::screenChanged, this, [this] { updateDrawable(); });
        // Started first and then paused straight away by occlusionChanged if the window is not
        // showing yet.
        worldRenderer->start();
        occlusionChanged();
        updateDrawable();
    } else {
        worldRenderer->stop();
    }
}

bool VelmoraWorldView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != shownIn)
        return QQuickItem::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Expose:
        occlusionChanged();
        break;
    // The filter sits on the window, so onInput hears of input anywhere in it, not only over this
    // item. The event is not consumed here and goes on to the base class below.
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::WindowActivate:
        if (onInput)
            onInput();
        break;
    default:
        break;
    }
    return QQuickItem::eventFilter(watched, event);
}

void VelmoraWorldView::setCovered(bool value)
{
    if (value == covered)
        return;
    covered = value;
    emit coveredChanged();
    occlusionChanged();
}

void VelmoraWorldView::setHeld(bool value)
{
    if (value == held)
        return;
    held = value;
    occlusionChanged();
}

void VelmoraWorldView::setDormant(bool value)
{
    if (value == dormant)
        return;
    // Stored first, because makeRenderer leads to occlusionChanged, which reads it; with the old
    // value the new renderer would start out paused.
    dormant = value;
    if (dormant) {
        if (worldRenderer) {
            // The frame on screen outlives its world; a world that never drew keeps the older one.
            if (auto frame = worldRenderer->newestFrame()) {
                // Taken before dropRenderer, which leaves no renderer to ask. Tags and appearance
                // belong to this frame, so the three are replaced together or not at all.
                stillFrame = std::move(frame);
                stillTags = worldRenderer->newestTags();
                stillAppearance = worldRenderer->newestFrameAppearance();
            }
            dropRenderer();
            // The world's device memory and scratch were the bulk of the heap: give the pages back.
            malloc_trim(0);
        }
    } else if (!worldRenderer) {
        // Also builds a world that setWorld only stored while the view was dormant.
        makeRenderer();
    }
    occlusionChanged();
    update();
}

void VelmoraWorldView::occlusionChanged()
{
    // A hidden, minimised or unexposed window, an item that does not show or lies covered, and a
    // scene with nothing new stop rendering; the first frame after it starts with a time step of 0.
    const bool shown = shownIn && shownIn->isVisible() && shownIn->isExposed() &&
                       shownIn->visibility() != QWindow::Minimized && shownIn->visibility() != QWindow::Hidden &&
                       isVisible() && !covered && !held && !dormant;
    // Sent on each call, not just on a change: a renderer just built does not know the view's
    // state, while paused may already hold the right value and so skip the signal.
    if (worldRenderer && shownIn)
        worldRenderer->setPaused(!shown);
    if (paused != !shown) {
        paused = !shown;
        emit pausedChanged();
    }
}

// Records the error before making the view ready, so that onReady and the signal's listeners can
// already read it.
void VelmoraWorldView::failed(const std::string& text, bool lost)
{
    lastError = text;
    lastErrorIsLoss = lost;
    emit lastErrorChanged();
    // A world that fails before its first frame still counts as ready, so nobody waits for it
    // without end; lastError tells the two outcomes apart.
    if (!ready)
        readyNow();
}

void VelmoraWorldView::readyNow()
{
    // Ready is reported once for each renderer; makeRenderer clears the flag for the next.
    if (ready)
        return;
    ready = true;
    emit readyChanged();
    if (onReady)
        onReady();
}

void VelmoraWorldView::releaseResources()
{
    // Frame and key are cleared together, so the key does not outlast the frame it was stored
    // with.
    shownFrame.reset();
    shownKey = 0;
}

} // namespace tarvik
