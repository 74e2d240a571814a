/*
 * Picks a course at random, polls a live feed for its riders and passes both to a 3D display and
 * to the properties QML reads. The loop runs from follow() through ask() and apply() and back by a
 * timer; a counter raised by follow() and stop() makes answers from an earlier run fall away.
 * Course changes pass through show() and rider changes through setRiders(), which also keep the
 * display up to date. The display reports trouble through callbacks that set a failure flag, and
 * the route line stands in while that flag is set.
 */
#include "DesktopLiveCourseLogic.h"

#include "desktop/courses/DeskCourses.h"
#include "foundation/Scheduler.h"
#include "foundation/StringTable.h"
#include "foundation/qt/BackgroundWork.h"
#include "foundation/qt/LiveScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/FailureNote.h"
#include "network/HttpConnection.h"
#include "ride/courses/RouteCatalog.h"

#include <QPointF>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tarvik {

namespace {

// Fits a route into the unit square: longitude is shrunk by the cosine of the first point's
// latitude, latitude is negated so north is up, and the longer extent becomes the scale. Extents
// of 4 by 2 give side 4 and padY 1, so y runs from 0.25 to 0.75. The route needs at least one
// point, because the constructor reads the first.
struct Projection {
    double midLat = 0, minX = 0, minY = 0, side = 1, padX = 0, padY = 0;

    explicit Projection(const Route& route)
    {
        midLat = route.points.front().lat * M_PI / 180;
        double maxX = -1e300, maxY = -1e300;
        minX = minY = 1e300;
        for (const auto& p : route.points) {
            const QPointF q = flat(p.lat, p.lon);
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        }
        // The tiny floor keeps place() from dividing by zero when all points coincide.
        side = std::max({maxX - minX, maxY - minY, 1e-12});
        padX = (side - (maxX - minX)) / 2;
        padY = (side - (maxY - minY)) / 2;
    }
    QPointF flat(double lat, double lon) const { return {lon * std::cos(midLat), -lat}; }
    QPointF place(double lat, double lon) const
    {
        const QPointF q = flat(lat, lon);
        return {(q.x() - minX + padX) / side, (q.y() - minY + padY) / side};
    }
};

// One set for the process. A backdrop copies the scheduler and feed when it is constructed, but
// looks up the world maker only in makeWorld().
DesktopLiveCourseLogic::Services& shared()
{
    static DesktopLiveCourseLogic::Services services;
    return services;
}

} // namespace

void DesktopLiveCourseLogic::setServices(Services services)
{
    shared() = std::move(services);
}

DesktopLiveCourseLogic::Feed DesktopLiveCourseLogic::Feed::live()
{
    // The same backend address and trusted certificates as the course picker's rider counts.
    const DeskCourses::Sources sources = DeskCourses::Sources::live();
    return {sources.liveFeedBase, sources.extraCAFile};
}

DesktopLiveCourseLogic::DesktopLiveCourseLogic(QObject* parent) : QObject(parent)
{
    scheduler = shared().scheduler;
    feed = shared().feed;
    rideable = RouteCatalog::rideableIDs();
    loader = [](const std::string& id) { return RouteCatalog::load(id); };
    if (rideable.empty())
        return;
    auto it = rideable.begin();
    std::advance(it, QRandomGenerator::global()->bounded(static_cast<int>(rideable.size())));
    try {
        show(loader(*it));
    } catch (const std::exception&) {
        // fallback: no course on show: no pill, no line; the feed may still name one.
    }
}

DesktopLiveCourseLogic::~DesktopLiveCourseLogic()
{
    stop();
}

void DesktopLiveCourseLogic::use(Scheduler& value, Feed given)
{
    // Belongs before follow(), which fills in a scheduler and feed only where none is set and
    // hands the scheduler to the world.
    scheduler = &value;
    feed = std::move(given);
}

void DesktopLiveCourseLogic::setCatalogue(std::set<std::string, std::less<>> ids, std::function<Route(const std::string&)> load)
{
    // The course on show stays; the new ids and loader matter from the next answer that may switch
    // courses.
    rideable = std::move(ids);
    loader = std::move(load);
}

void DesktopLiveCourseLogic::show(std::optional<Route> route)
{
    // Compared by id: showing the same course again replaces the stored route and line, but sends
    // no signals and no new frame.
    const bool same = course.has_value() == route.has_value() && (!course || course->id == route->id);
    course = std::move(route);
    line = course ? outline(*course) : QList<QPointF> {};
    if (same)
        return;
    emit courseChanged();
    emit worldChanged();
    feedWorld();
}

void DesktopLiveCourseLogic::follow()
{
    if (isFollowing)
        return;
    if (!scheduler) {
        ownScheduler = std::make_unique<LiveScheduler>();
        scheduler = ownScheduler.get();
    }
    if (!feed)
        feed = Feed::live();
    // Needs the scheduler chosen above, since the world maker takes it by reference.
    makeWorld();
    isFollowing = true;
    ++generation;
    ask();
}

void DesktopLiveCourseLogic::stop()
{
    isFollowing = false;
    ++generation;
    sleep.cancel();
}

void DesktopLiveCourseLogic::ask()
{
    // The run and the named course are fixed at the time of asking, so a late answer is judged by
    // its own ask and not by the state it finds.
    const int round = generation;
    const std::optional<std::string> named = remembered;
    const auto answered = [this, round, named](std::optional<WorldLiveFeed::View> reply) {
        if (round != generation || !isFollowing)
            return;
        apply(reply, !named);
        sleep = scheduler->after(pollSeconds, [this, round] {
            if (round == generation && isFollowing)
                ask();
        });
    };
    if (!feed || !feed->base) {
        // Nowhere to ask: every ask fails, and the loop goes on as it would.
        scheduler->post([answered] { answered(std::nullopt); });
        return;
    }
    const QUrl base(QString::fromStdString(*feed->base));
    // Bounded in time and size, and no redirect is followed (WorldLiveFeed::request).
    const HttpConnection::Request request = WorldLiveFeed::request(base, named, feed->extraCAFile);
    // The scheduler outlives the backdrop and every ask on it.
    const std::shared_ptr<Scheduler> timing(std::shared_ptr<Scheduler>(), scheduler);
    // The answer handler holds a plain pointer to this object, and even its generation check reads
    // a member, so the coroutine must test this guard before calling it.
    const QPointer<DesktopLiveCourseLogic> self = this;
    TaskHandle<>::start([timing, request, self, answered]() -> QCoro::Task<> {
        auto sent = HttpConnection::exchange(timing, request);
        const HttpConnection::Result result = co_await sent;
        std::optional<WorldLiveFeed::View> view;
        if (result.outcome == HttpConnection::Outcome::answered && result.status >= 200 && result.status <= 299) {
            // The lambda keeps its own copy of the body, so the bytes behind the string view last
            // through the decoding.
            auto reading = inBackground(threadPoolRunner(), [body = result.body] {
                return WorldLiveFeed::decode(std::string_view(body.constData(), std::size_t(body.size())));
            });
            view = co_await reading;
        }
        if (self)
            answered(view);
    });
}

// Any switch of course comes first, then the riders are taken only if the reply is about the
// course now on show. If A is showing and the reply names B, a rideable B is loaded and its riders
// accepted; otherwise A stays and B's riders are dropped.
void DesktopLiveCourseLogic::apply(const std::optional<WorldLiveFeed::View>& reply, bool askedWithoutCourse)
{
    if (reply) {
        const std::optional<std::string> showing = course ? std::optional(course->id) : std::nullopt;
        // Only an ask without a course lets the backend pick one, and only a rideable one.
        if (askedWithoutCourse && reply->routeId && reply->routeId != showing && rideable.contains(*reply->routeId)) {
            try {
                show(loader(*reply->routeId));
            } catch (const std::exception&) {
                FailureNote::caught("load live course");
                show(std::nullopt);
            }
        }
        const std::optional<std::string> now = course ? std::optional(course->id) : std::nullopt;
        if (reply->routeId == now)
            setRiders(reply->riders);
    }
    // Reached after a failed ask too, so a course on show is named from then on. With none on
    // show, the next ask leaves the choice to the backend again.
    remembered = course ? std::optional(course->id) : std::nullopt;
}

void DesktopLiveCourseLogic::setRiders(std::vector<WorldLiveFeed::Rider> value)
{
    if (value == riderList)
        return;
    riderList = std::move(value);
    // Field by field, in the order of the reply; the world moves each on at its speed.
    social.worldRiders.clear();
    for (const auto& rider : riderList)
        social.worldRiders.push_back({rider.id, rider.d, rider.v, 0, rider.p, false, std::nullopt});
    if (display)
        display->setSocial(&social);
    emit ridersChanged();
}

void DesktopLiveCourseLogic::makeWorld()
{
    if (display || !shared().world)
        return;
    display = shared().world(*scheduler);
    // With no display made, a later follow() tries the maker again.
    if (!display)
        return;
    display->onFailure = [this](const std::string&) {
        worldAgain.cancel(); // a world that cannot draw here is not tried again
        // After a loss the flag is already set, and cancelling the pending retry is all that
        // remains to do.
        if (worldFailed)
            return;
        worldFailed = true;
        emit worldChanged();
    };
    display->onLost = [this](const std::string&) { worldLost(); };
    // A world view that failed is marked ready too (its cover must go): only one that drew counts.
    display->onReady = [this] {
        if (!worldFailed)
            drawnAt = scheduler->continuousSeconds();
    };
    display->setSocial(&social);
    emit worldChanged();
    // The constructor chose its course before a display existed, so that course is handed over
    // here.
    feedWorld();
}

void DesktopLiveCourseLogic::worldLost()
{
    if (worldFailed)
        return;
    worldFailed = true;
    emit worldChanged();
    // A world that drew a good while went by chance: the next one comes soon. One that keeps
    // going waits longer each time, so a child that dies at once costs little.
    const double now = scheduler->continuousSeconds();
    // Waits run 2, 4, 8 and so on to 256, then 300 seconds. The reset comes before the wait is
    // read, so a loss after 60 steady seconds waits 2 again.
    if (drawnAt && now - *drawnAt >= worldSteadySeconds)
        retryWait = worldRetrySeconds;
    // Forgotten so that a next world that never draws cannot count the earlier one's time as its
    // own.
    drawnAt.reset();
    const double wait = retryWait;
    retryWait = std::min(retryWait * 2, worldRetryLimitSeconds);
    // The display object stays the same; clearing the flag makes worldSource and worldScene
    // available to the views again.
    worldAgain = scheduler->after(wait, [this] {
        worldFailed = false;
        emit worldChanged();
    });
}

void DesktopLiveCourseLogic::feedWorld()
{
    if (!display || !course)
        return;
    RideWorldDisplay::Frame frame;
    frame.route = *course;
    frame.position = course->position(0, false);
    // Nobody rides here: the camera only sways over the course, and holds still when asked.
    frame.motion.paused = still;
    frame.camera = VelmoraWorldCamera::overview;
    frame.night = true;
    frame.showsLoadingCover = false;
    display->show(frame);
}

void DesktopLiveCourseLogic::setStillCamera(bool value)
{
    if (still == value)
        return;
    still = value;
    emit stillCameraChanged();
    feedWorld();
}

QString DesktopLiveCourseLogic::worldScene() const
{
    return showsWorld() ? QString::fromStdString(display->sceneURL()) : QString();
}

QObject* DesktopLiveCourseLogic::worldSource() const
{
    // The display type need not be a QObject; one that is not gives null here.
    return showsWorld() ? dynamic_cast<QObject*>(display.get()) : nullptr;
}

QString DesktopLiveCourseLogic::routeID() const
{
    return course ? QString::fromStdString(course->id) : QString();
}

QString DesktopLiveCourseLogic::name() const
{
    return course ? QString::fromStdString(RouteCatalog::displayName(course->id)) : QString();
}

QString DesktopLiveCourseLogic::pillText() const
{
    if (!course)
        return {};
    return riderList.empty() ? name() : QString::fromStdString(localizedText("Live on ")) + name();
}

QList<QPointF> DesktopLiveCourseLogic::riderPoints() const
{
    QList<QPointF> out;
    if (!course || course->points.size() < 2 || !(course->lengthMeters > 0))
        return out;
    // Built from the whole route just as in outline(), so the riders land on the drawn line.
    const Projection projection(*course);
    for (const auto& rider : riderList) {
        const auto at = course->position(rider.d, false);
        out.append(projection.place(at.lat, at.lon));
    }
    return out;
}

QList<QPointF> DesktopLiveCourseLogic::outline(const Route& route)
{
    if (route.points.size() < 2)
        return {};
    const Projection projection(route);
    QList<QPointF> out;
    // Enough points for a smooth line without drawing every course point.
    const std::size_t step = std::max<std::size_t>(1, route.points.size() / 400);
    // 799 points give step 1 and are all kept, while 1000 give step 2 and yield 500; the result
    // stays below 800.
    for (std::size_t i = 0; i < route.points.size(); i += step)
        out.append(projection.place(route.points[i].lat, route.points[i].lon));
    return out;
}

} // namespace tarvik
