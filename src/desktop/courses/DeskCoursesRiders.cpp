// Riders on each catalogue course: one live-feed request per course, about every 30 s while
// the course step follows them.
#include "desktop/courses/DeskCourses.h"

#include "desktop/courses/WorldLiveFeed.h"
#include "foundation/Scheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
    if (!network) {
        network = new QNetworkAccessManager(this);
        network->setCookieJar(nullptr);
        network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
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
    for (const auto& id : ids) {
        QNetworkReply* reply = network->get(WorldLiveFeed::request(base, id, sources.extraCAFile));
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > WorldLiveFeed::answerLimit || total > WorldLiveFeed::answerLimit)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [reply, id, round, done, living] {
            reply->deleteLater();
            if (!living.lock())
                return;
            // Whatever the status, a body that reads as an answer about this course counts.
            const QByteArray body = reply->readAll();
            if (const auto count = WorldLiveFeed::count(std::string_view(body.constData(), size_t(body.size())), id))
                round->counts[id] = *count;
            if (--round->left == 0)
                done(std::move(round->counts));
        });
    }
}

} // namespace tarvik
