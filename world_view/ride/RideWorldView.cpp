/*
 * Turns a route and the frames passed to show() into the inputs of a world view. Attaching a view
 * first starts a one-time background read of the course files; when the result is back on the main
 * thread, the same attach runs again and hands over the route, course and style. From then on
 * show() stores each frame in a mutex-guarded snapshot that the view's state provider reads, while
 * camera, darkness and frame rate are pushed directly to the view.
 */
#include "RideWorldView.h"

#include "VelmoraWorldCourse.h"
#include "VelmoraWorldView.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <functional>

namespace tarvik {
namespace {

Q_LOGGING_CATEGORY(rideWorldLog, "tarvik.world")

} // namespace

RideWorldView::RideWorldView(Route r, std::filesystem::path courseFolder, const Clock& c, QObject* parent)
    : VelmoraWorldSource(parent)
    , route(std::move(r))
    , folder(std::move(courseFolder))
    , clock(c)
{
}

RideWorldView::~RideWorldView()
{
    if (view)
        view->setSource(nullptr);
}

VelmoraWorldRoute RideWorldView::worldRoute(const Route& route)
{
    VelmoraWorldRoute out;
    out.points.reserve(route.points.size());
    for (const auto& p : route.points)
        out.points.push_back({p.lat, p.lon, p.ele});
    out.isLoop = route.loop;
    // A route without a positive length leaves the field at its default.
    if (route.lengthMeters > 0)
        out.lengthMeters = route.lengthMeters;
    return out;
}

VelmoraWorldStyle RideWorldView::worldStyle(const Route& route)
{
    VelmoraWorldStyle style;
    style.jersey = 0x6A3FC0;
    style.accent = 0xF4F1EA;
    style.frame = 0x181B23;
    // The same course always grows the same world.
    style.seed = static_cast<uint32_t>(std::hash<std::string> {}(route.id));
    return style;
}

VelmoraWorldRideState RideWorldView::stateAt(const Frame& frame, Date at)
{
    VelmoraWorldRideState s;
    // Without a distance tween the rider stands at the frame's fixed position until the next
    // show().
    s.distanceMeters = frame.motion.distance ? frame.motion.distance->value(at) : frame.position.distanceMeters;
    // A frame without a sample counts as paused, with speed, cadence and power left at their
    // defaults.
    s.paused = frame.motion.paused || !frame.sample;
    if (frame.sample) {
        // From km/h to m/s: 36 km/h becomes 10.
        s.speedMetersPerSecond = frame.sample->speedKPH.value_or(0) / 3.6;
        s.cadenceRPM = frame.sample->cadenceRPM.value_or(0);
        s.powerWatts = frame.sample->powerWatts.value_or(0);
    }
    return s;
}

std::filesystem::path RideWorldView::builtInCourseFolder()
{
    // <prefix>/share/tarvik/Courses beside <prefix>/bin, installed and in the build tree alike.
    const std::filesystem::path app = QCoreApplication::applicationDirPath().toStdString();
    // For a program in /p/bin the first candidate is /p/share/tarvik/Courses; the second serves a
    // program one folder deeper, such as /p/bin/x. An unreadable candidate is skipped through the
    // error code instead of throwing, and an empty result means no course files.
    for (const auto& candidate : {app / ".." / "share" / "tarvik" / "Courses", app / ".." / ".." / "share" / "tarvik" / "Courses"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
    }
    return {};
}

void RideWorldView::loadCourseNow()
{
    if (loaded)
        return;
    std::shared_ptr<const VelmoraWorldCourse> c;
    QString failure;
    try {
        if (!folder.empty())
            c = VelmoraWorldCourse::fromDirectory(folder, route.id);
    } catch (const Error& e) {
        failure = QString::fromStdString(e.description());
    }
    loaded_(std::move(c), failure);
}

void RideWorldView::loaded_(std::shared_ptr<const VelmoraWorldCourse> c, QString failure)
{
    loading = false;
    loaded = true;
    course = std::move(c);
    error = failure;
    if (!failure.isEmpty())
        qCWarning(rideWorldLog, "course world files not used: %s", qPrintable(failure));
    emit courseLoadedChanged();
    // Second pass for the view that waited; with `loaded` now set, attach goes on to set up the
    // world.
    if (view)
        attach(view);
}

void RideWorldView::attach(VelmoraWorldView* v)
{
    view = v;
    // While the read runs, a further attach only replaces `view`, so the view attached last gets
    // the world.
    if (!loaded) {
        if (loading)
            return;
        loading = true;
        // Reading and parsing the files may take a while on a long course: off the main thread.
        QPointer<RideWorldView> self(this);
        // The worker gets its own copies and never touches the object's members.
        const std::filesystem::path dir = folder;
        const std::string id = route.id;
        QThread* worker = QThread::create([self, dir, id] {
            std::shared_ptr<const VelmoraWorldCourse> c;
            QString failure;
            try {
                if (!dir.empty())
                    c = VelmoraWorldCourse::fromDirectory(dir, id);
            } catch (const Error& e) {
                failure = QString::fromStdString(e.description());
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            // Queued to the application object, so `self` is tested on the main thread; if the
            // object has gone by then, the result is dropped.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, c, failure] {
                if (self)
                    self->loaded_(c, failure);
            }, Qt::QueuedConnection);
        });
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
        return;
    }
    // The provider shares ownership of the lock and the snapshot, so both outlive this object if
    // the view still calls it.
    auto lock = snapshotLock;
    auto snap = snapshot;
    v->setStateProvider([lock, snap] {
        std::lock_guard<std::mutex> hold(*lock);
        if (!*snap)
            return VelmoraWorldRideState {};
        const auto& s = **snap;
        // Time since show() is added to the stage's date, so the tween moves on between frames:
        // 0.4 s after show(), it is evaluated at shownAt + 0.4 s.
        const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.stamp).count();
        return stateAt(s.frame, s.shownAt.addingSeconds(since));
    });
    v->onReady = [this] {
        if (onReady)
            onReady();
    };
    v->setWorld(worldRoute(route), course, worldStyle(route));
    feed();
}

void RideWorldView::detach(VelmoraWorldView* v)
{
    // A late detach from an earlier view must not drop the one attached since.
    if (view == v)
        view = nullptr;
}

void RideWorldView::show(const Frame& frame)
{
    last = frame;
    {
        std::lock_guard<std::mutex> hold(*snapshotLock);
        *snapshot = Snapshot {frame, clock.now(), std::chrono::steady_clock::now()};
    }
    feed();
}

void RideWorldView::feed()
{
    // show() and attach() may come in either order; whichever is second delivers the settings.
    if (!view || !last)
        return;
    view->setCamera(last->camera);
    view->setDark(last->night);
    // A hidden ride screen keeps its world at one frame a second.
    view->setFramesPerSecond(last->isHidden ? 1 : 60);
}

} // namespace tarvik
