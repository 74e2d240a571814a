#pragma once

#include "foundation/KeyValueStore.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "ride/courses/Route.h"
#include "ride/engine/RideState.h"
#include "ride/hud/DeskRideView.h"
#include "ride/hud/RideStageMotion.h"
#include "ride/hud/live/RideWarmUpLink.h"
#include "ride/hud/live/RideWorldDisplay.h"
#include "training/Workout.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

// The stage of a running ride: which world layer fills the window (the 3D world, the 2D map or
// the dusk landscape), the loading cover with its minimum second, its slow notice after 20 s and
// its 0.8 s fade, the motion for the display, and the camera. Main thread only; its timed steps
// run on the scheduler, so they are tested in virtual time.
class RideStageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString worldLayer READ worldLayer NOTIFY layerChanged)
    Q_PROPERTY(QString view READ viewText NOTIFY layerChanged)
    // The 3D world's own scene: the QML file that shows it and the display it is given (empty
    // and null when the host brings its own world view or there is no world).
    Q_PROPERTY(QString worldScene READ worldScene CONSTANT)
    Q_PROPERTY(QObject* worldSource READ worldSource CONSTANT)
    Q_PROPERTY(bool covered READ covered NOTIFY coverChanged)
    Q_PROPERTY(bool fading READ fading NOTIFY coverChanged)
    Q_PROPERTY(bool slow READ slow NOTIFY coverChanged)
    Q_PROPERTY(bool hudShown READ hudShown NOTIFY coverChanged)
    // The stage took over a running warm-up: no cover; the world keeps its width (`overscan`
    // points beyond either edge) and stands `worldShift` points across until the warm-up leaves.
    Q_PROPERTY(bool fromWarmUp READ fromWarmUp NOTIFY coverChanged)
    Q_PROPERTY(bool warmingUp READ warmingUp NOTIFY coverChanged)
    Q_PROPERTY(double overscan READ overscan NOTIFY coverChanged)
    Q_PROPERTY(double worldShift READ worldShift NOTIFY coverChanged)
    // Over a warm-up's ride, which has no cover, the loading still stands in for the 3D world
    // until the world is ready: the window shows neither black nor the pages beneath meanwhile.
    Q_PROPERTY(bool showsStill READ showsStill NOTIFY coverChanged)
    // The world's display narrows a widened world to the window once it has slid back
    // (RideWorldDisplay::narrowsAfterWarmUp).
    Q_PROPERTY(bool narrowsAfterWarmUp READ narrowsAfterWarmUp CONSTANT)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY cancelChanged)
    Q_PROPERTY(double drift READ drift NOTIFY motionChanged)
    Q_PROPERTY(bool night READ night NOTIFY layerChanged)
    Q_PROPERTY(int camera READ cameraIndex WRITE setCameraIndex NOTIFY cameraChanged)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY layerChanged)
    // The scene key of the cover's still, picked once.
    Q_PROPERTY(QString scene READ scene CONSTANT)
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY workoutChanged)
    Q_PROPERTY(QString coverDetail READ coverDetail NOTIFY workoutChanged)
    // What the 2D map draws: the course (a Route in a QVariant, null without one), its id, the
    // rider's position, the glide (null while there is no ride state or the screen is hidden;
    // {distance: {from, to, start}, paused}, start in seconds since 2001-01-01 UTC) and the
    // stored style and range.
    Q_PROPERTY(QVariant mapRoute READ mapRoute NOTIFY routeChanged)
    Q_PROPERTY(QString routeID READ routeID NOTIFY routeChanged)
    Q_PROPERTY(double mapDistance READ mapDistance NOTIFY motionChanged)
    Q_PROPERTY(double mapLapDistance READ mapLapDistance NOTIFY motionChanged)
    Q_PROPERTY(QVariant mapMotion READ mapMotion NOTIFY motionChanged)
    Q_PROPERTY(QString mapStyle READ mapStyle NOTIFY mapChanged)
    Q_PROPERTY(QString mapRange READ mapRange NOTIFY mapChanged)

public:
    static constexpr double minimumCover = 1.0;
    static constexpr double slowAfter = 20.0;
    static constexpr double fadeSeconds = 0.8;
    static constexpr double hudAfterWarmUp = 1.0;

    // `world` is the 3D world's display, or none while the app has none; `onRevealed` runs once
    // the cover has faded; `onCancel`, when given, cancels the start from the cover.
    RideStageModel(std::shared_ptr<KeyValueStore> settings, Scheduler& scheduler, RideWorldDisplay* world,
                   std::function<void()> onRevealed, std::function<void()> onCancel = {}, QObject* parent = nullptr);
    ~RideStageModel() override;

    void update(const std::optional<Route>& route, const std::optional<RideState>& state, bool trainerDropped,
                bool isVisible);
    // The stage comes on screen over a running warm-up, whose world it continues; given once,
    // before the first update. The warm-up outlives the stage or is taken back with nullptr.
    void setWarmUp(RideWarmUpLink* warmUp);
    bool fromWarmUp() const { return cameFromWarmUp; }
    bool warmingUp() const { return warm && !warm->started(); }
    double overscan() const { return warm ? warm->shift() : overscanValue; }
    double worldShift() const { return warm && !warm->leaving() ? -warm->shift() : 0; }
    bool showsStill() const { return cameFromWarmUp && !worldDrawn && layer == QLatin1String("world"); }
    bool narrowsAfterWarmUp() const { return world && world->narrowsAfterWarmUp(); }
    // The workout and course the cover names.
    void setWorkout(const Workout& workout, const std::optional<Route>& route);
    QString workoutName() const { return name; }
    QString scene() const { return sceneKey; }
    QString coverDetail() const { return detail; }
    // The stored choices changed (a view pick or key): choose the layer again.
    Q_INVOKABLE void choicesChanged();

    QString worldLayer() const;
    QString worldScene() const;
    QObject* worldSource() const;
    QVariant mapRoute() const { return routeValue; }
    QString routeID() const { return route ? QString::fromStdString(route->id) : QString(); }
    double mapDistance() const { return mapPosition().distanceMeters; }
    double mapLapDistance() const { return mapPosition().lapDistanceMeters; }
    QVariant mapMotion() const;
    QString mapStyle() const { return style; }
    QString mapRange() const { return range; }
    DeskRideView view() const;
    QString viewText() const { return QString::fromUtf8(toString(view()).data()); }
    bool covered() const { return isCovered; }
    bool fading() const { return isFading; }
    bool slow() const { return isSlow; }
    bool hudShown() const { return showsHUD; }
    // The cover offers "Cancel" when given a cancel and while its owner lets the start be cancelled.
    bool canCancel() const { return static_cast<bool>(cancel) && cancellable; }
    void setCancellable(bool on);
    double drift() const;
    bool night() const;
    bool systemDark() const { return dark; }
    void setSystemDark(bool on);
    int cameraIndex() const { return static_cast<int>(cameraValue); }
    void setCameraIndex(int camera);
    VelmoraWorldCamera camera() const { return cameraValue; }
    const RideMotion& motion() const { return stage.motion(); }

    // The 2D map or the dusk landscape came on screen: the world counts as ready.
    Q_INVOKABLE void layerShown();
    Q_INVOKABLE void rideWithoutWorld();
    Q_INVOKABLE void cancelStart();

signals:
    void layerChanged();
    void coverChanged();
    void motionChanged();
    void cameraChanged();
    void workoutChanged();
    void routeChanged();
    void mapChanged();
    void cancelChanged();

private:
    void worldReadyNow();
    void warmUpChanged();
    void revealIfReady();
    void reveal();
    void feedWorld();
    void routeNow(const std::optional<Route>& next);
    RoutePosition mapPosition() const;

    std::shared_ptr<KeyValueStore> settings;
    Scheduler& scheduler;
    RideWorldDisplay* world;
    std::function<void()> onRevealed;
    std::function<void()> cancel;
    bool cancellable = true;

    std::optional<Route> route;
    std::optional<RideState> state;
    bool trainerDropped = false;
    bool isVisible = true;
    bool dark = true;
    QString layer;
    bool shownNight = false; // the light the layers were last told of
    QString name, detail;
    QString sceneKey;
    QVariant routeValue;
    QString style = QStringLiteral("map"), range = QStringLiteral("near");

    RideStageMotion stage;
    VelmoraWorldCamera cameraValue = VelmoraWorldCamera::chase;
    bool worldReady = false;
    bool worldDrawn = false; // the 3D world itself said it is ready (not another layer shown)
    bool minimumShown = false;
    bool isSlow = false;
    bool withoutWorld = false;
    bool isCovered = true;
    bool isFading = false;
    bool showsHUD = false;
    ScheduledWork minimumTask, slowTask, fadeTask, warmUpTask;
    RideWarmUpLink* warm = nullptr;
    std::optional<DeskRideView> heldView;
    bool warmWorldReleased = false;
    bool cameFromWarmUp = false;
    bool wasWarmingUp = false;
    double overscanValue = 0;
};

} // namespace tarvik
