// Riders on each catalogue course: one live-feed request per course, about every 30 s while
// the course step follows them.
#include "desktop/courses/DeskCourses.h"

#include "desktop/courses/WorldLiveFeed.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/BackgroundWork.h"
#include "foundation/qt/TaskHandle.h"
#include "network/HttpConnection.h"

namespace tarvik {

namespace {

constexpr double refreshAfterSeconds = 29;
constexpr double sleepSeconds = 30;

} // namespace

void DeskCourses::followRiders()
{
    if (following)
        return;
    following = true;
    riderLoop();
}

void DeskCourses::stopFollowingRiders()
{
    following = false;
    riderSleep.cancel();
}

void DeskCourses::riderLoop()
{
    if (!following)
        return;
    const double now = scheduler.now().secondsSinceReferenceDate();
    if (!refreshing && (!fetchedAt || now - *fetchedAt >= refreshAfterSeconds)) {
        fetchedAt = now;
        refreshRiders();
        return; // the loop goes on when the refresh has written its counts
    }
    riderSleep = scheduler.after(sleepSeconds, [this] { riderLoop(); });
}

void DeskCourses::refreshRiders()
{
    std::vector<std::string> ids;
    for (const auto& r : catalogue)
        ids.push_back(r.id);
    const auto done = [this](std::map<std::string, int> counts) {
        refreshing = false;
        setRiding(std::move(counts));
        if (following)
            riderSleep = scheduler.after(sleepSeconds, [this] { riderLoop(); });
    };
    if (ids.empty() || !sources.liveFeedBase) {
        done({});
        return;
    }
    refreshing = true;
    struct Round {
        std::map<std::string, int> counts;
        std::size_t left = 0;
    };
    auto round = std::make_shared<Round>();
    round->left = ids.size();
    const QUrl base(QString::fromStdString(*sources.liveFeedBase));
    std::weak_ptr<bool> living = alive;
    // Each request keeps the page's scheduler while it runs: its connection draws on it until it
    // ends, and the page, or the rider's model with the scheduler, may go first.
    const std::shared_ptr<Scheduler> timing = sharedScheduler;
    const auto runner = sources.runner;
    for (const auto& id : ids) {
        auto request = WorldLiveFeed::request(base, id, sources.extraCAFile);
        TaskHandle<>::start([timing, request, id, round, done, living, runner]() -> QCoro::Task<> {
            auto sent = HttpConnection::exchange(timing, request);
            const HttpConnection::Result result = co_await sent;
            std::optional<int> count;
            // Whatever the status, a body that reads as an answer about this course counts; a
            // redirect has no such body.
            if (result.outcome == HttpConnection::Outcome::answered) {
                const auto read = [body = result.body, id] {
                    return WorldLiveFeed::count(std::string_view(body.constData(), size_t(body.size())), id);
                };
                if (runner) {
                    auto reading = inBackground(runner, read);
                    count = co_await reading;
                } else {
                    count = read();
                }
            }
            if (!living.lock())
                co_return;
            if (count)
                round->counts[id] = *count;
            if (--round->left == 0)
                done(std::move(round->counts));
        });
    }
}

} // namespace tarvik
