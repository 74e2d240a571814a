#pragma once
// The 3D world of a ride: the display the stage feeds (course, position, sample, motion, camera,
// night, hidden) turned into the world view's inputs. Whenever the course changes it takes the
// world away, reads the course's world files off the main thread and brings the world back for
// that course; only the load of the course given last may store its result. It picks the camera
// the course allows, lowers the frame rate while hidden or at rest and raises it for 2.5 s after
// the world comes up or the camera changes, hands the render thread a state function that glides
// the rider along the stage's tween, labels the other riders and reports every frame to the
// ride's render statistics. A course without files, or with damaged ones, rides over the route
// alone (the damage is logged and kept in `courseError`). The signed-out window's backdrop shows
// its course through the same scene, with its own settings. Main thread only, but the state
// function and the frame report run on the render thread and read only what they captured.

#include "VelmoraWorldSource.h"
#include "VelmoraWorldTypes.h"
#include "WorldRenderer.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Uuid.h"
#include "ride/hud/live/RideWorldDisplay.h"
#include "ride/start/RideWorldLoadingModel.h"
#include "world_session/RideWorldSocial.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class VelmoraWorldCourse;
class VelmoraWorldRiderAsset;
class VelmoraWorldView;

class RideWorldScene : public tarvik::VelmoraWorldSource, public RideWorldDisplay {
    Q_OBJECT
    // Named apart from the view of the same name that shows it.
    QML_NAMED_ELEMENT(RideWorldSceneSource)
    QML_UNCREATABLE("made by the ride's world")
    // The world view exists only while the course's world route is set.
    Q_PROPERTY(bool hasWorld READ hasWorld NOTIFY worldChanged)
    Q_PROPERTY(bool worldReady READ isWorldReady NOTIFY readyChanged)
    // The scene's own loading view, with its model while it shows (null otherwise).
    Q_PROPERTY(bool showsCover READ showsCover NOTIFY readyChanged)
    Q_PROPERTY(tarvik::RideWorldLoadingModel* loading READ loading NOTIFY readyChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY labelChanged)
    Q_PROPERTY(QString identifier READ identifier CONSTANT)
    Q_PROPERTY(bool courseLoaded READ courseLoaded NOTIFY worldChanged)
    Q_PROPERTY(QString courseError READ courseError NOTIFY worldChanged)
    // The world draws no sky: what lies behind the scene shows through.
    Q_PROPERTY(bool clearBackdrop READ clearBackdrop CONSTANT)

public:
    static constexpr double settleSeconds = 2.5; // interaction and rest
    static constexpr int hiddenFramesPerSecond = 1;
    static constexpr int interactingFramesPerSecond = 120;
    static constexpr int restingFramesPerSecond = 5;

    struct Settings {
        std::string identifier = "ride.world";
        int ridingFramesPerSecond = 60;
        // The most frames a second the world is ever asked for (interaction included); none for
        // the rates above.
        std::optional<int> frameRateCap;
        // At rest the world keeps its last frame and draws none, rather than a few a second.
        bool holdsAtRest = false;
        // With no input in the window for this long once the world has drawn, the world and its
        // device go and its last frame stays; the next input brings a new world. None: never.
        std::optional<double> sleepsAfterSeconds;
        double maximumScale = 2;
        bool showsEmotes = true;
        std::shared_ptr<const VelmoraWorldRiderAsset> riderAsset;
        // Runs a course load off the main thread; a fresh thread by default. The result comes
        // back through the scheduler.
        std::function<void(std::function<void()>)> background;
        // The world's look; none for the ride's own (worldStyle()).
        std::optional<VelmoraWorldStyle> style;
        // A course with world files is built for the chase camera alone on a ride; a world only
        // looked at keeps the camera it is given.
        bool chaseOnCourses = true;
        // Each frame goes into the ride's render statistics.
        bool recordsFrames = true;
        WorldRenderer::Options renderer;
    };
    // A ride's own world (the two-argument constructor's): a gradual start, and a render scale
    // that grows only while the app's memory has room for it.
    static Settings rideSettings();
    static constexpr double rideMemoryBudgetMegabytes = 500;
    // The signed-out window's backdrop: the course from above, no rider of its own, no sky, no
    // labels and no frame reports; a slow scene, drawn at a few frames a second at most, within a
    // small share of one core, and not at all while nothing on it moves.
    static Settings liveCourseSettings();
    static constexpr int liveCourseFramesPerSecond = 10;
    static constexpr double liveCourseCoreShare = 0.03;
    // Long enough that a rider reading the page keeps the world, short against an idle screen;
    // a wake costs a world build (seconds of several cores), so it must not come often.
    static constexpr double liveCourseSleepSeconds = 30;

    // `courseFolder` holds the courses' world files (<id>.scenery, ...); empty for none.
    RideWorldScene(Scheduler& scheduler, std::filesystem::path courseFolder);
    RideWorldScene(Scheduler& scheduler, std::filesystem::path courseFolder, Settings settings,
                   QObject* parent = nullptr);
    ~RideWorldScene() override;

    void show(const Frame& frame) override;
    std::string sceneURL() const override;
    // Where the pages are drawn on the CPU, the GPU is the CPU too (TARVIK_WORLD_NARROWS=on or off
    // forces it).
    bool narrowsAfterWarmUp() const override;
    void attach(VelmoraWorldView* view) override;
    void detach(VelmoraWorldView* view) override;

    // The ride presence (stand-in); null for a ride alone. Re-labels the riders.
    void setSocial(const RideWorldSocial* social) override;

    bool hasWorld() const { return worldRoute.has_value(); }
    bool isWorldReady() const { return worldReady; }
    bool showsCover() const { return !worldReady && showsLoadingCover; }
    RideWorldLoadingModel* loading() const { return loadingModel.get(); }
    QString accessibleLabel() const;
    QString identifier() const { return QString::fromStdString(settings.identifier); }
    bool courseLoaded() const { return worldRoute.has_value(); }
    QString courseError() const { return error; }
    bool clearBackdrop() const { return style().clearBackdrop; }
    VelmoraWorldStyle style() const { return settings.style.value_or(worldStyle()); }
    // The attached view could not draw the world, with its reason; empty otherwise.
    const std::string& failure() const { return failureText; }
    bool hasCourse() const { return course != nullptr; }
    const std::optional<VelmoraWorldRoute>& shownRoute() const { return worldRoute; }

    VelmoraWorldCamera shownCamera() const;
    int framesPerSecond() const;
    // The world keeps its last frame and draws nothing new (at rest, where the settings say so).
    bool holdsFrame() const { return settings.holdsAtRest && isAtRest; }
    bool interacting() const { return isInteracting; }
    bool atRest() const { return isAtRest; }
    // Nobody has touched the window for a while: the world is let go, its last frame shown.
    bool asleep() const { return isAsleep; }
    // The state the render thread reads for every frame, as taken at the last show().
    std::function<VelmoraWorldRideState()> rideState() const;
    // The current label inputs.
    const std::map<uint32_t, std::string>& riderNames() const { return names; }
    const std::map<uint32_t, std::string>& riderEmotes() const { return emotes; }
    const std::map<uint32_t, QImage>& riderFlags() const { return flags; }
    Date emoteClock() const { return clockValue; }

    static VelmoraWorldRoute worldRoute_(const Route& route);
    static VelmoraWorldStyle worldStyle();
    // True when the folder holds <id>.scenery, .farfield or .skyline for a plain id.
    static bool hasFiles(const std::filesystem::path& folder, const std::string& routeID);
    // "3D view of the route, 1234 metres into the lap".
    static QString accessibilityLabel(double lapDistanceMeters);
    // The shipped courses' world files beside the program, installed or in the build tree.
    static std::filesystem::path builtInCourseFolder();

    // What the state function reads: the last show()'s values and the moment they came.
    struct Snapshot {
        double distanceMeters = 0;
        double speedMetersPerSecond = 0;
        double cadenceRPM = 0;
        double powerWatts = 0;
        double ftpWatts = 0;
        std::optional<double> laneMeters;
        std::optional<RideMotion> motion;
    };
    static VelmoraWorldRideState stateAt(const Snapshot& snapshot, Date at);
    // Where another rider is drawn, on the own rider's time.
    static VelmoraWorldRemoteRider drawn(const WorldRemoteRider& rider);

signals:
    void worldChanged();
    void readyChanged();
    void labelChanged();

private:
    void courseChanged(const Route& route);
    void courseLoaded_(int generation, std::shared_ptr<const VelmoraWorldCourse> course, QString failure);
    void setReady(bool ready);
    // The step of the world's start the cover names; later steps only.
    void setLoadingStage(RideWorldLoadingModel::Stage stage);
    void startInteraction();
    void restKeyChanged();
    void restartSleep();
    void sleepWhenIdle();
    void inputCame();
    void cancelSleep();
    void runEmoteClock();
    void relabel();
    void feed();
    void feedLabels();

    Scheduler& scheduler;
    std::filesystem::path folder;
    Settings settings;
    Uuid frameSource = Uuid::random();
    // Whether the rider sees the world's frames: from its first drawn frames, once the cover goes.
    // Frames drawn before (the build's, at whatever size the stage had then) are not the ride's.
    // Read on the render path.
    std::shared_ptr<std::atomic<bool>> framesSeen = std::make_shared<std::atomic<bool>>(false);

    std::optional<Frame> last;
    std::string routeID;
    bool routeHasFiles = false;
    bool showsLoadingCover = false;
    int generation = 0;
    std::optional<VelmoraWorldRoute> worldRoute;
    std::shared_ptr<const VelmoraWorldCourse> course;
    QString error;
    std::string failureText;
    bool worldReady = false;
    std::unique_ptr<RideWorldLoadingModel> loadingModel;
    RideWorldLoadingModel::Stage loadingStage = RideWorldLoadingModel::Stage::course;
    QPointer<VelmoraWorldView> view;
    QMetaObject::Connection failureWatch;

    bool isInteracting = false;
    ScheduledWork interactionTask;
    std::optional<std::pair<bool, VelmoraWorldCamera>> restKey;
    bool isAtRest = false;
    ScheduledWork restTask;
    bool isAsleep = false;
    bool sleepDue = false;   // the sleep timer is set
    double lastActivity = 0; // continuous seconds of the last input or drawn world
    ScheduledWork sleepTask;
    VelmoraWorldCamera lastShownCamera = VelmoraWorldCamera::chase;

    const RideWorldSocial* social = nullptr;
    std::map<uint32_t, std::string> names, emotes;
    std::map<uint32_t, QImage> flags;
    Date clockValue;
    std::optional<Date> emoteKey;
    ScheduledWork emoteTask;

    // The snapshot, the date it was taken and the steady time then: the render thread reads the
    // date as that date plus the steady time since, never the scheduler's clock.
    Snapshot snapshot;
    Date shownAt;
    std::chrono::steady_clock::time_point shownStamp = std::chrono::steady_clock::now();
};

} // namespace tarvik
