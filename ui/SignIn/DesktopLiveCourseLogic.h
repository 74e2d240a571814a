#pragma once

#include "desktop/courses/WorldLiveFeed.h"
#include "foundation/ScheduledWork.h"
#include "ride/courses/Route.h"
#include "ride/hud/live/RideWorldDisplay.h"
#include "world_session/RideWorldSocial.h"

#include <QObject>
#include <QPointer>
#include <QList>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class Scheduler;

// The course on show behind the signed-out window and who rides it right now. One rideable
// course of the catalogue is drawn at random once per backdrop; while the backdrop is on screen
// it asks the backend's live feed every 3 s (from the end of one answer to the next ask, without
// credentials) where that course's riders are. The first ask names no course, so the backend may
// answer about another rideable course, which the backdrop then switches to; later asks name the
// course on show. A failed ask changes nothing. The course shows as a 3D world seen from above
// with the riders on it, through the world scene the program hands in; where no world can be
// made (no world scene, or none that can draw here), the course shows as its route line in
// fractions of a square with the riders as points on it. A world whose drawing process went
// (ended, or stopped answering) gives way to the route line too, and is made anew after a wait
// that doubles with each loss, from worldRetrySeconds to worldRetryLimitSeconds; a world that
// drew for worldSteadySeconds before it went starts the waits over.
class DesktopLiveCourseLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString routeID READ routeID NOTIFY courseChanged)
    Q_PROPERTY(QString name READ name NOTIFY courseChanged)
    // The route line, each point in the unit square the course is fitted into.
    Q_PROPERTY(QList<QPointF> points READ points NOTIFY courseChanged)
    // The pill: "Live on " and the name while anyone rides there, else the name.
    Q_PROPERTY(QString pillText READ pillText NOTIFY ridersChanged)
    Q_PROPERTY(bool live READ live NOTIFY ridersChanged)
    // The riders as points on the route line.
    Q_PROPERTY(QList<QPointF> riders READ riderPoints NOTIFY ridersChanged)
    // The world: shown while a course is on show and the world can draw; the QML file that shows
    // it and the scene it is given. The route line stands in when no world can be made.
    Q_PROPERTY(bool showsWorld READ showsWorld NOTIFY worldChanged)
    Q_PROPERTY(bool showsLine READ showsLine NOTIFY worldChanged)
    Q_PROPERTY(QString worldScene READ worldScene NOTIFY worldChanged)
    Q_PROPERTY(QObject* worldSource READ worldSource NOTIFY worldChanged)
    // Reduced motion: the camera holds still over the course (the riders still move).
    Q_PROPERTY(bool stillCamera READ stillCamera WRITE setStillCamera NOTIFY stillCameraChanged)

public:
    // Where the feed is asked; the live one is the app's backend address (none: every ask fails).
    struct Feed {
        std::optional<std::string> base;
        std::optional<std::filesystem::path> extraCAFile;
        static Feed live();
    };
    static constexpr double pollSeconds = 3;
    static constexpr double worldRetrySeconds = 2;
    static constexpr double worldRetryLimitSeconds = 300;
    static constexpr double worldSteadySeconds = 60;
    using WorldMaker = std::function<std::shared_ptr<RideWorldDisplay>(Scheduler&)>;
    // What every backdrop runs on. The backdrop takes no arguments, so the program (or a test)
    // hands these in once; each left empty falls back to the live default: a scheduler of its
    // own, the app's backend, and no world (the route line).
    struct Services {
        Scheduler* scheduler = nullptr;
        std::optional<Feed> feed;
        WorldMaker world;
    };
    static void setServices(Services services);

    explicit DesktopLiveCourseLogic(QObject* parent = nullptr);
    ~DesktopLiveCourseLogic() override;

    // Tests: virtual time, their own feed, their own rideable courses and loader.
    void use(Scheduler& scheduler, Feed feed);
    void setCatalogue(std::set<std::string, std::less<>> rideable, std::function<Route(const std::string&)> load);
    void show(std::optional<Route> route);

    // Comes on screen: the feed loop starts (once). Goes: it stops; an ask under way is dropped.
    Q_INVOKABLE void follow();
    Q_INVOKABLE void stop();
    // One answer: `askedWithoutCourse` when the ask named no course.
    void apply(const std::optional<WorldLiveFeed::View>& reply, bool askedWithoutCourse);

    const std::optional<Route>& route() const { return course; }
    const std::vector<WorldLiveFeed::Rider>& riders() const { return riderList; }
    bool following() const { return isFollowing; }
    RideWorldDisplay* world() const { return display.get(); }
    const RideWorldSocial& worldRiders() const { return social; }

    QString routeID() const;
    QString name() const;
    QList<QPointF> points() const { return line; }
    QString pillText() const;
    bool live() const { return !riderList.empty(); }
    QList<QPointF> riderPoints() const;
    bool showsWorld() const { return display && !worldFailed && course; }
    bool showsLine() const { return !display || worldFailed; }
    QString worldScene() const;
    QObject* worldSource() const;
    bool stillCamera() const { return still; }
    void setStillCamera(bool value);

    // The route as {"x", "y"} points within 0...1, north up, its longer side filling the square.
    static QList<QPointF> outline(const Route& route);

signals:
    void courseChanged();
    void ridersChanged();
    void worldChanged();
    void stillCameraChanged();

private:
    void ask();
    void setRiders(std::vector<WorldLiveFeed::Rider> value);
    void makeWorld();
    void feedWorld();
    void worldLost();

    std::optional<Route> course;
    QList<QPointF> line;
    std::vector<WorldLiveFeed::Rider> riderList;
    std::set<std::string, std::less<>> rideable;
    std::function<Route(const std::string&)> loader;

    Scheduler* scheduler = nullptr;
    std::unique_ptr<Scheduler> ownScheduler;
    std::optional<Feed> feed;
    // The course id the next ask names: none before the first answer.
    std::optional<std::string> remembered;
    bool isFollowing = false;
    int generation = 0; // which following an answer belongs to
    ScheduledWork sleep;

    // The world and what it was last handed; the riders as the world draws them.
    std::shared_ptr<RideWorldDisplay> display;
    RideWorldSocial social;
    bool worldFailed = false;
    bool still = false;
    // A lost world: the wait before the next one, and when the last one drew.
    ScheduledWork worldAgain;
    double retryWait = worldRetrySeconds;
    std::optional<double> drawnAt;
};

} // namespace tarvik
