// The world drawn by a child process of its own (the sign-in page's): starting it, handing it each
// tick's inputs, reading its frames back and giving up on it when it fails.
#include "WorldRenderer.h"

#include "ShownFrame.h"
#include "WorldChildLink.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

namespace tarvik {
namespace {

// Runs the world in a child process and turns its messages into the same mailbox frames, name tags
// and callbacks that the in-process path fills. A tick enters through stepChild, which starts the
// child when there is none, reads what has arrived, sends only what changed and then asks for a
// tick. Replies come in through readChild, called from the tick and from a socket notifier.
// Failures end in failChild, which drops the child and sets the flag that makes step return early.
Q_LOGGING_CATEGORY(worldLog, "tarvik.world")
Q_LOGGING_CATEGORY(frameLog, "tarvik.world.frames", QtWarningMsg)

} // namespace

void WorldRenderer::startChild(VelmoraWorldAppearance appearance)
{
    // The child runs the library this program was built with: one of another interface here
    // means one there too.
    const int32_t abi = options.abiVersion ? options.abiVersion() : vw_abi_version();
    if (abi != VW_ABI_VERSION) {
        failChild("velmora-world library ABI " + std::to_string(abi) + ", this wrapper's header " +
                  std::to_string(VW_ABI_VERSION) + "; rebuild the library");
        return;
    }
    try {
        child = std::make_unique<WorldChildLink>(options.childProgram);
    } catch (const Error& e) {
        failChild(e.description());
        return;
    }
    WorldChildProtocol::Start start;
    start.route = route;
    start.style = style;
    start.appearance = appearance;
    // A test's still CPU clock means no frame is ever held; the child has only its own clock.
    start.coreShare = options.cpuClock ? 0 : options.coreShare;
    if (course)
        start.course = course->readFiles();
    // A new child knows nothing, so the memory of what was sent is emptied: the next tick then
    // sends inputs and riders again, and names if there are any.
    sentInputs.clear();
    sentNames.clear();
    appliedRemotesVersion = -1;
    childAsked.reset();
    childDrawn = false;
    childAppearance = appearance;
    ++worldsCreated;
    childReadable = new QSocketNotifier(child->socket(), QSocketNotifier::Read, renderContext);
    QObject::connect(childReadable, &QSocketNotifier::activated, renderContext, [this] { readChild(); });
    childWritable = new QSocketNotifier(child->socket(), QSocketNotifier::Write, renderContext);
    // On only while output is queued: a socket with room counts as writable all the time and would
    // wake this thread without end.
    childWritable->setEnabled(false);
    QObject::connect(childWritable, &QSocketNotifier::activated, renderContext, [this] {
        if (child && !child->flush())
            failChild("world child ended", true);
        else if (child)
            childWritable->setEnabled(child->hasPendingOutput());
    });
    if (!child->send(WorldChildProtocol::Type::start, WorldChildProtocol::encode(start)))
        failChild("world child ended", true);
    else
        childWritable->setEnabled(child->hasPendingOutput());
}

void WorldRenderer::stepChild(uint32_t width, uint32_t height, int fps, int displayFps, VelmoraWorldCamera camera,
                              VelmoraWorldAppearance appearance, const StateProvider& provider)
{
    using P = WorldChildProtocol;
    if (!child) {
        startChild(appearance);
        lastTimestamp.reset();
        // A failed start has already been reported and leaves no child.
        if (!child)
            return;
    }
    // Read before the deadline is checked, so an answer already waiting in the socket clears the
    // clock and a late tick here is not taken for a silent child. Reading can itself drop the
    // child, hence the second check.
    readChild();
    if (!child)
        return;
    const double t = now();
    if (childAsked && t - *childAsked > (childAskedMayBuild ? childSilenceSeconds : childStallSeconds)) {
        child->kill();
        failChild("world child does not answer", true);
        return;
    }
    // Zero on the first tick after a start, because the timestamp was reset there.
    lastTimeStep = lastTimestamp ? float(t - *lastTimestamp) : 0.f;
    lastTimestamp = t;
    // A child still taking what was queued gets nothing more: the next tick sends the newest.
    if (child->hasPendingOutput())
        return;
    P::Inputs inputs;
    inputs.width = std::min(width, P::maximumSide);
    inputs.height = std::min(height, P::maximumSide);
    std::map<uint32_t, std::string> names;
    std::vector<Shared::Remote> remotes;
    int64_t version = 0;
    {
        // Only copies are made under the lock; the provider call, the encoding and the sending
        // happen after it is released.
        std::lock_guard<std::mutex> hold(lock);
        inputs.viewWidth = shared.viewport.width;
        inputs.viewHeight = shared.viewport.height;
        inputs.viewScale = shared.viewport.scale;
        names = shared.riderNames;
        remotes = shared.remotes;
        version = shared.remotesVersion;
    }
    // A rate of 1200 goes out as 1000 and one of -5 as 0.
    inputs.framesPerSecond = std::clamp(fps, 0, 1000);
    inputs.displayFramesPerSecond = std::clamp(displayFps, 0, 1000);
    inputs.camera = camera;
    inputs.appearance = appearance;
    inputs.state = provider ? provider() : VelmoraWorldRideState {};
    bool ok = true;
    auto encoded = P::encode(inputs);
    // Compared in encoded form, so a change in any encoded field sends the whole block, and an
    // idle world sends just the tick.
    if (encoded != sentInputs) {
        ok = child->send(P::Type::inputs, encoded);
        sentInputs = std::move(encoded);
    }
    // Sent once per version, with distances as they were reported: unlike updateRemotes, nothing
    // is added here for the time since. An emptied list is sent too, which clears the riders.
    if (ok && version != appliedRemotesVersion) {
        appliedRemotesVersion = version;
        std::vector<VelmoraWorldRemoteRider> riders;
        nativeRemotes.clear();
        for (const auto& r : remotes) {
            riders.push_back(r.rider);
            VwRemoteRider n {};
            n.id = r.rider.id;
            n.distance_m = r.rider.distanceMeters;
            n.speed_mps = float(r.rider.speedMetersPerSecond);
            n.cadence_rpm = float(r.rider.cadenceRPM);
            n.paused = r.rider.paused;
            n.standing = r.rider.standing;
            // NaN stands for a rider without a lane, as in updateRemotes.
            n.lane_m = r.rider.laneMeters ? float(*r.rider.laneMeters) : std::numeric_limits<float>::quiet_NaN();
            nativeRemotes.push_back(n);
        }
        ok = child->send(P::Type::riders, P::encode(riders));
        ++remoteCalls;
    }
    if (ok && names != sentNames) {
        ok = child->send(P::Type::names, P::encode(names));
        sentNames = names;
    }
    if (ok) {
        ok = child->send(P::Type::tick);
        // A tick before the first frames, or with a new light, may wait for a whole build.
        const bool mayBuild = !childDrawn || appearance != childAppearance;
        childAppearance = appearance;
        // The clock runs from the oldest unanswered tick. Asked at 10.0 s and again at 10.1 s, it
        // stays at 10.0, or steady asking would keep pushing the deadline away. A later tick that
        // may build still switches the wait to the build's limit.
        if (!childAsked) {
            childAsked = t;
            childAskedMayBuild = mayBuild;
        } else if (mayBuild) {
            childAskedMayBuild = true;
        }
    }
    if (!ok) {
        failChild("world child ended", true);
        return;
    }
    childWritable->setEnabled(child->hasPendingOutput());
}

void WorldRenderer::readChild()
{
    if (!child)
        return;
    using P = WorldChildProtocol;
    std::optional<std::string> failure;
    WorldChildLink::Handler handler;
    handler.ticked = [&] {
        childAsked.reset();
        childAskedMayBuild = false;
    };
    handler.frame = [&](const P::Frame& f) {
        std::shared_ptr<QImage>* slot = freePoolImage(f.width, f.height);
        // Every pool image is still held elsewhere, so this frame is skipped.
        if (!slot)
            return;
        QImage& image = **slot;
        if (image.isNull())
            return;
        ShownFrame::asWritten(image);
        if (!child->copy(f, image.bits(), size_t(image.bytesPerLine())))
            return;
        if (framesForCPUScene)
            ShownFrame::toShown(image, !style.clearBackdrop);
        ++framesPublished;
        qCDebug(frameLog, "frame %llu published %ux%u from the world child", static_cast<unsigned long long>(f.sequence),
                f.width, f.height);
        {
            std::lock_guard<std::mutex> hold(mailboxLock);
            // Sharing the pointer raises its use count, which keeps freePoolImage from handing the
            // image out again until the mailbox and whoever shows it let go.
            mailboxFrame = *slot;
            mailboxAppearance.reset();
        }
        // Called with the mailbox lock released, so the callback may take the frame at once.
        if (onFrameAvailable)
            onFrameAvailable();
    };
    handler.ready = [&](const std::string& deviceName) {
        noteDeviceName(deviceName);
        childDrawn = true;
        // Moving the count to 2 makes a repeated ready message harmless: onReady is not called a
        // second time.
        if (presentedFrames < 2) {
            presentedFrames = 2;
            readyTold = true;
            if (onReady)
                onReady();
        }
    };
    handler.failure = [&](const std::string& text) {
        // Only noted here: failing now would destroy the link while its own read is still running.
        failure = text;
    };
    handler.positions = [&](std::vector<VelmoraWorldRiderScreenPosition> positions) {
        std::map<uint32_t, std::string> names, emotes;
        std::map<uint32_t, QImage> flags;
        std::set<uint32_t> rookies;
        Viewport viewport;
        VelmoraWorldCamera camera;
        std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> callback;
        {
            std::lock_guard<std::mutex> hold(lock);
            names = shared.riderNames;
            emotes = shared.riderEmotes;
            flags = shared.riderFlags;
            rookies = shared.riderRookies;
            viewport = shared.viewport;
            camera = shared.camera;
            callback = shared.positionCallback;
        }
        publishNameTags(positions, names, flags, emotes, rookies, viewport, camera, callback);
    };
    // What the child said of its world comes first: a world that cannot draw here is no loss.
    bool lost = false;
    try {
        child->read(handler);
    } catch (const Error& e) {
        // A child that reports a failure and then closes gives its own text and lost = false, so
        // onError hears it. One that goes without a word gives the exception's text and lost =
        // true.
        lost = !failure;
        failure = failure.value_or(e.description());
    }
    if (failure)
        failChild(*failure, lost);
}

// The child is dropped and the flag set before either callback runs, so a callback finds the
// renderer already stopped. A loss with no onLost set goes to onError.
void WorldRenderer::failChild(const std::string& text, bool lost)
{
    qCWarning(worldLog, "world child: %s", text.c_str());
    dropChild();
    failed = true;
    if (lost && onLost)
        onLost(text);
    else if (onError)
        onError(text);
}

// Does no harm when there is no child or notifier, as when the library check fails before either
// exists.
void WorldRenderer::dropChild()
{
    // Later: this may run inside a notifier's own signal.
    for (QSocketNotifier* n : {childReadable, childWritable})
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    childReadable = nullptr;
    childWritable = nullptr;
    // Last, after the notifiers watching its socket are switched off.
    child.reset();
}

} // namespace tarvik
