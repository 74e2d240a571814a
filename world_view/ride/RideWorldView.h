#pragma once
// The ride stage's 3D world: the display the stage feeds (position, sample, motion, camera, night,
// hidden) turned into the world view's inputs. It loads the course's world files off the main
// thread first; a course without files, or with damaged ones, rides over the route alone (the
// damage is logged and kept in `courseError`).

#include "VelmoraWorldSource.h"
#include "foundation/Clock.h"
#include "VelmoraWorldTypes.h"
#include "ride/courses/Route.h"
#include "ride/hud/live/RideWorldDisplay.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

namespace tarvik {

class VelmoraWorldCourse;
class VelmoraWorldView;

class RideWorldView : public VelmoraWorldSource, public RideWorldDisplay {
    Q_OBJECT
    Q_PROPERTY(bool courseLoaded READ courseLoaded NOTIFY courseLoadedChanged)
    Q_PROPERTY(QString courseError READ courseError NOTIFY courseLoadedChanged)

public:
    // `courseFolder` holds the built-in courses' world files (<id>.scenery, ...); empty for none.
    // `clock` is the stage's (the scheduler's) clock, read on the main thread only.
    RideWorldView(Route route, std::filesystem::path courseFolder, const Clock& clock, QObject* parent = nullptr);
    ~RideWorldView() override;

    // The world files are read on a worker; `courseLoaded` turns true when they are in (or absent).
    bool courseLoaded() const { return loaded; }
    QString courseError() const { return error; }
    bool hasCourse() const { return course != nullptr; }
    // For tests and the app start-up: read the files now, on this thread.
    void loadCourseNow();

    void show(const Frame& frame) override;
    void attach(VelmoraWorldView* view) override;
    void detach(VelmoraWorldView* view) override;

    static VelmoraWorldRoute worldRoute(const Route& route);
    static VelmoraWorldStyle worldStyle(const Route& route);
    // The ride state the world gets: the distance glides along the stage's tween.
    static VelmoraWorldRideState stateAt(const Frame& frame, Date at);
    // The folder of the built-in course files beside the installed app or the build tree.
    static std::filesystem::path builtInCourseFolder();

signals:
    void courseLoadedChanged();

private:
    void loaded_(std::shared_ptr<const VelmoraWorldCourse> course, QString failure);
    void feed();

    Route route;
    std::filesystem::path folder;
    const Clock& clock;
    std::shared_ptr<const VelmoraWorldCourse> course;
    bool loaded = false;
    bool loading = false;
    QString error;
    QPointer<VelmoraWorldView> view;
    std::optional<Frame> last;

    // What the render thread reads for every frame.
    struct Snapshot {
        Frame frame;
        Date shownAt;
        std::chrono::steady_clock::time_point stamp;
    };
    std::shared_ptr<std::mutex> snapshotLock = std::make_shared<std::mutex>();
    std::shared_ptr<std::optional<Snapshot>> snapshot = std::make_shared<std::optional<Snapshot>>();
};

} // namespace tarvik
