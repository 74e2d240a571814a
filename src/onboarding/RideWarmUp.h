#pragma once

#include "onboarding/OnboardingRoller.h"
#include "training/CatalogWorkout.h"
#include "world_session/live/RideSocial.h"

#include <QObject>
#include <QSizeF>

#include <functional>
#include <memory>

namespace tarvik {

class ActiveRideController;

// The ride already rolling behind the first-ride onboarding: the roller on the first-ride course,
// the ride the rider will start, whether the world behind is ready, whether the real ride began
// and whether onboarding is being left. `begin` hands the roller's place and speed to the ride
// controller so the real ride goes on where the avatar is. Main thread only.
class RideWarmUp final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::OnboardingRoller* roller READ rollerObject CONSTANT)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool leaving READ leaving WRITE setLeaving NOTIFY leavingChanged)
    Q_PROPERTY(bool worldReady READ worldReady WRITE setWorldReady NOTIFY worldReadyChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(double shift READ shift NOTIFY sizeChanged)
    Q_PROPERTY(bool freeRide READ freeRide NOTIFY rideChanged)
    // The course it rolls on, and its length and climbing ("4.2 km lap · 38 m climbing").
    Q_PROPERTY(QString courseID READ courseID CONSTANT)
    Q_PROPERTY(QString courseFacts READ courseFacts CONSTANT)

public:
    // Starts the real ride: the workout, the FTP and the course.
    using StartRide = std::function<void(const CatalogWorkout&, int, const Route&)>;

    // None when the first-ride course does not load.
    static std::unique_ptr<RideWarmUp> make(double riderWeightKG, std::shared_ptr<const Clock> clock,
                                            const std::filesystem::path& resources = RouteCatalog::routeResources());
    explicit RideWarmUp(std::unique_ptr<OnboardingRoller> roller);

    OnboardingRoller& roller() const { return *rolling; }
    bool started() const { return hasStarted; }
    bool leaving() const { return isLeaving; }
    void setLeaving(bool value);
    bool worldReady() const { return isWorldReady; }
    void setWorldReady(bool value);
    const CatalogWorkout& ride() const { return chosen; }
    void setRide(CatalogWorkout value);
    QSizeF size() const { return area; }
    void setSize(QSizeF value);
    // How far the avatar moves sideways to stand clear of the onboarding panel.
    double shift() const;
    bool freeRide() const;
    QString courseID() const;
    QString courseFacts() const;

    // Installed by the ride screen that carries the warm-up on, which starts the ride through its
    // start flow; without one the ride starts when the home opens the first ride.
    StartRide startRide;

    // Marks the warm-up started and starts the real ride through `startRide` from the roller's place.
    void begin(int ftp, ActiveRideController& ride);
    // `begin`, then, on the main thread's next turn, the hand-over to the ride (onboarding is
    // left), also when the ride did not start.
    void beginRiding(int ftp, ActiveRideController& ride);

    // Where the warm-up rider is, as the shared world is told.
    RideSocial::Presence presence(bool isSimulation) const;
    // Makes the warm-up the shared world's presence source while no ride runs: until it is gone
    // or has started, the world sees the rider where the avatar rolls, on the demo devices
    // counted as a simulation.
    void share(RideSocial& social, ActiveRideController& ride);

signals:
    void startedChanged();
    void leavingChanged();
    void worldReadyChanged();
    void sizeChanged();
    void rideChanged();

private:
    OnboardingRoller* rollerObject() const { return rolling.get(); }

    std::unique_ptr<OnboardingRoller> rolling;
    bool hasStarted = false;
    bool isLeaving = false;
    bool isWorldReady = false;
    CatalogWorkout chosen;
    QSizeF area {0, 0};
};

} // namespace tarvik
