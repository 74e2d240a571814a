#pragma once

#include "devices/TrainerSample.h"
#include "foundation/Clock.h"
#include "ride/courses/CornerSpeed.h"
#include "ride/courses/Route.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/engine/RidePhysics.h"
#include "ride/hud/RideMotion.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tarvik {

// The warm-up avatar's ride on the first-ride course behind onboarding: once a second the latest
// trainer sample's power becomes a simulated speed on the course (grade and corner limits), the
// distance goes on, and the motion is published for the stage. `startRide` hands the place and
// speed over to the real ride. Main thread only.
class OnboardingRoller final : public QObject {
    Q_OBJECT
    Q_PROPERTY(double distanceMeters READ distanceMeters NOTIFY physicsChanged)
    Q_PROPERTY(double speedKPH READ speedKPH NOTIFY physicsChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY motionChanged)
    Q_PROPERTY(bool hasSample READ hasSample NOTIFY sampleChanged)
    Q_PROPERTY(int powerWatts READ powerWatts NOTIFY sampleChanged)
    Q_PROPERTY(int cadenceRPM READ cadenceRPM NOTIFY sampleChanged)

public:
    static constexpr const char* courseID = "ostrel-crit-drovna";
    static constexpr double snapMeters = 200;

    struct HandOver {
        double meters = 0;
        double speedMPS = 0;
    };

    // None when the first-ride course does not load.
    static std::unique_ptr<OnboardingRoller> make(double riderWeightKG, std::shared_ptr<const Clock> clock,
                                                  const std::filesystem::path& resources = RouteCatalog::routeResources());
    OnboardingRoller(Route route, double riderWeightKG, std::shared_ptr<const Clock> clock);

    const Route& route() const { return course; }
    const RideMotion& motion() const { return currentMotion; }
    const std::optional<TrainerSample>& sample() const { return lastSample; }
    const RidePhysics& physics() const { return rider; }
    double lapsMeters() const { return laps; }

    // Keeps speed and distance; the weight is limited to 35...250 kg (75 when not finite).
    void setRiderWeight(double kg);
    // One second of simulated riding; without a ready trainer the avatar coasts.
    void tick(const TrainerSample& sample, bool connected);
    HandOver startRide();
    // Puts the avatar at a distance and speed at once (previews and tests).
    void place(double meters, double speedMPS);

    double distanceMeters() const { return rider.distanceMeters; }
    double speedKPH() const { return rider.speedMPS * 3.6; }
    bool paused() const { return currentMotion.paused; }
    bool hasSample() const { return lastSample.has_value(); }
    int powerWatts() const { return lastSample ? lastSample->powerWatts.value_or(0) : 0; }
    int cadenceRPM() const;

signals:
    void physicsChanged();
    void motionChanged();
    void sampleChanged();

private:
    double limitAt(double distance) const;

    Route course;
    CornerSpeed corners;
    RidePhysics rider;
    RideMotion currentMotion;
    std::optional<TrainerSample> lastSample;
    double laps = 0;
    std::shared_ptr<const Clock> clock;
};

} // namespace tarvik
