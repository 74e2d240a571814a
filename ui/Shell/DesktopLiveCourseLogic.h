#pragma once

#include "desktop/courses/WorldLiveFeed.h"
#include "foundation/ScheduledWork.h"
#include "ride/courses/Route.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QNetworkAccessManager;

namespace tarvik {

class Scheduler;

// The course on show behind the signed-out window and who rides it right now. One rideable
// course of the catalogue is drawn at random once per backdrop; while the backdrop is on screen
// it asks the backend's live feed every 3 s (from the end of one answer to the next ask, without
// credentials) where that course's riders are. The first ask names no course, so the backend may
// answer about another rideable course, which the backdrop then switches to; later asks name the
// course on show. A failed ask changes nothing. Until the 3D world takes over the backdrop, the
// course shows as its route line in fractions of a square with the riders as points on it.
class DesktopLiveCourseLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString routeID READ routeID NOTIFY courseChanged)
    Q_PROPERTY(QString name READ name NOTIFY courseChanged)
    Q_PROPERTY(QVariantList points READ points NOTIFY courseChanged)
    // The pill: "Live on " and the name while anyone rides there, else the name.
    Q_PROPERTY(QString pillText READ pillText NOTIFY ridersChanged)
    Q_PROPERTY(bool live READ live NOTIFY ridersChanged)
    // The riders as {"x", "y"} points on the route line.
    Q_PROPERTY(QVariantList riders READ riderPoints NOTIFY ridersChanged)

public:
    // Where the feed is asked; the live one is the app's backend address (none: every ask fails).
    struct Feed {
        std::optional<std::string> base;
        std::optional<std::filesystem::path> extraCAFile;
        static Feed live();
    };
    static constexpr double pollSeconds = 3;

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

    QString routeID() const;
    QString name() const;
    QVariantList points() const { return line; }
    QString pillText() const;
    bool live() const { return !riderList.empty(); }
    QVariantList riderPoints() const;

    // The route as {"x", "y"} points within 0...1, north up, its longer side filling the square.
    static QVariantList outline(const Route& route);

signals:
    void courseChanged();
    void ridersChanged();

private:
    void ask();
    void setRiders(std::vector<WorldLiveFeed::Rider> value);

    std::optional<Route> course;
    QVariantList line;
    std::vector<WorldLiveFeed::Rider> riderList;
    std::set<std::string, std::less<>> rideable;
    std::function<Route(const std::string&)> loader;

    Scheduler* scheduler = nullptr;
    std::unique_ptr<Scheduler> ownScheduler;
    std::optional<Feed> feed;
    QPointer<QNetworkAccessManager> network;
    // The course id the next ask names: none before the first answer.
    std::optional<std::string> remembered;
    bool isFollowing = false;
    int generation = 0; // which following an answer belongs to
    ScheduledWork sleep;
};

} // namespace tarvik
