#pragma once

#include "desktop/courses/DeskCourseClimbLine.h"
#include "desktop/courses/DeskCourseRow.h"
#include "foundation/ScheduledWork.h"
#include "ride/courses/Climb.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "ride/courses/Route.h"
#include "ride/recording/RideHistoryRepository.h"
#include "training/Workout.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class Scheduler;

// The courses a rider can pick before a ride: the catalogue courses (rideable ones first) and the
// rider's own GPX courses (newest first), the selected course and the own-course list kept in the
// rider's settings, the rider weight for lap estimates, the riders on each catalogue course now,
// the fastest lap per course and the last failure text. The window shell makes one and keeps it;
// the course step page reads it and calls its operations. Main thread only; observed fields
// notify only on a real change.
class DeskCourses final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskCourseRow> routeList READ routeList NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskCourseRow> yoursList READ yoursList NOTIFY changed)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY changed)
    Q_PROPERTY(double riderWeightKG READ riderWeightKG NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)

public:
    static constexpr const char* defaultRouteID = "ec-slovenia-2026-mozjanca";
    // Files above this size are refused before they are read.
    static constexpr std::uintmax_t maximumImportBytes = 50'000'000;

    // Where the course data comes from; the live one reads the shipped catalogue and the rider
    // course folder. Tests give their own.
    struct Sources {
        std::function<std::vector<Route>()> catalogue;
        std::function<std::set<std::string, std::less<>>()> rideableIDs;
        // The own-course folder; none when it cannot be located.
        std::optional<std::filesystem::path> folder;
        // The base address of the backend's live feed ("https://host/"); none: no counts.
        std::optional<std::string> liveFeedBase;
        // Certificates trusted besides the system's (the local backend's test CA).
        std::optional<std::filesystem::path> extraCAFile;
        // Where ride files are read and timed, off the main thread (threadPoolRunner in the app).
        std::function<void(std::function<void()> job)> runner;
        static Sources live();
    };

    // The page shares `scheduler` with the live-feed requests it has in flight, which may outlive
    // it (and the rider's model that made it).
    explicit DeskCourses(std::shared_ptr<Scheduler> scheduler, Sources sources = Sources::live(), QObject* parent = nullptr);
    // `scheduler` outlives the page and every request on it (a test's clock).
    explicit DeskCourses(Scheduler& scheduler, Sources sources = Sources::live(), QObject* parent = nullptr);
    ~DeskCourses() override;

    const std::vector<Route>& routes() const { return catalogue; }
    const std::vector<Route>& yours() const { return own; }
    const std::string& selectedID() const { return selected; }
    double riderWeightKG() const { return weight; }
    const std::map<std::string, int>& riding() const { return ridingCounts; }
    const std::map<std::string, double>& fastestLaps() const { return fastest; }
    const std::optional<std::string>& errorMessage() const { return error; }
    // When the last refresh started, in seconds since 2001 by the wall clock.
    const std::optional<double>& ridersFetchedAt() const { return fetchedAt; }
    const std::set<std::string, std::less<>>& rideableIDs() const { return rideable; }
    // Whether a course can be chosen: a rideable catalogue id or an own "gpx-" course.
    bool isOpen(std::string_view id) const;

    void sync(const LocalRiderProfileRepository& profile);
    bool select(const std::string& id);
    std::optional<Route> add(const Route& route);
    void remove(const std::string& id);
    std::optional<Route> importGPX(const std::filesystem::path& file);
    std::optional<Route> route(std::string_view id) const;
    const std::vector<Climb>& climbs(const Route& route);

    // Lap estimates and fastest laps.
    std::optional<double> laps(const Workout& workout, int ftp, const Route& route) const;
    static std::string lapsText(double laps);
    // Times the fastest lap of every ride on a known course off the main thread and publishes
    // the best per course; `done` runs when the result is in.
    void loadFastestLaps(std::shared_ptr<RideHistoryRepository> history, std::function<void()> done = {});

    // Riders on each catalogue course, refreshed about every 30 s while followed.
    void followRiders();
    void stopFollowingRiders();
    bool followingRiders() const { return following; }
    void setRiding(std::map<std::string, int> value);

    // QML faces.
    int revision() const { return revisionValue; }
    QList<DeskCourseRow> routeList() const;
    QList<DeskCourseRow> yoursList() const;
    QString selectedIDText() const { return QString::fromStdString(selected); }
    // The riders on a catalogue course now, and the rider's fastest lap of a course in seconds;
    // undefined (an empty value) while none is known. Read with `revision`.
    Q_INVOKABLE QVariant ridersOn(const QString& id) const;
    Q_INVOKABLE QVariant fastestLap(const QString& id) const;
    QString errorMessageText() const { return error ? QString::fromStdString(*error) : QString(); }
    // The course of an id; the empty row (no id) for one not known.
    Q_INVOKABLE tarvik::DeskCourseRow course(const QString& id) const;
    Q_INVOKABLE QList<tarvik::DeskCourseClimbLine> climbRows(const QString& id);
    Q_INVOKABLE void removeCourse(const QString& id) { remove(id.toStdString()); }
    // The new course's id, or empty when the import failed (the failure is in errorMessage).
    Q_INVOKABLE QString importFile(const QUrl& file);
    Q_INVOKABLE QString displayName(const QString& id) const;
    // The name riders read: RouteCatalog::displayName, else the course's own name.
    static std::string courseName(const Route& route);

signals:
    void changed();

private:
    DeskCourseRow courseRow(const Route& route) const;
    void touch();
    void setError(std::optional<std::string> value);
    void refreshRiders();
    void riderLoop();

    std::shared_ptr<Scheduler> sharedScheduler; // owning nothing when the caller keeps the scheduler
    Scheduler& scheduler;
    Sources sources;
    std::vector<Route> catalogue;
    std::vector<Route> own;
    std::string selected = defaultRouteID;
    double weight = 75;
    std::map<std::string, int> ridingCounts;
    std::map<std::string, double> fastest;
    std::optional<std::string> error;
    std::optional<LocalRiderProfileRepository> profile;
    std::optional<double> fetchedAt;
    std::map<std::string, std::vector<Climb>> climbsByRoute;
    std::map<std::string, std::optional<double>> lapsByRide;
    std::set<std::string, std::less<>> rideable;
    int revisionValue = 0;

    bool following = false;
    bool refreshing = false;
    ScheduledWork riderSleep;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace tarvik
