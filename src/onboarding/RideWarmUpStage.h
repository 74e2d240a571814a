#pragma once

#include "onboarding/RideWarmUp.h"
#include "ride/hud/live/RideWarmUpLink.h"

#include <QObject>
#include <QPointer>

namespace tarvik {

// The warm-up as the ride stage reads it: its flags, shift and roller, the stage's word that its
// world is ready, and the ride screen's start of the ride it hands over. Lives no longer than the
// warm-up.
class RideWarmUpStage final : public QObject, public RideWarmUpLink {
public:
    explicit RideWarmUpStage(RideWarmUp& warmUp, QObject* parent = nullptr);

    bool started() const override { return warm.started(); }
    bool leaving() const override { return warm.leaving(); }
    double shift() const override { return warm.shift(); }
    RideMotion rollerMotion() const override { return warm.roller().motion(); }
    std::optional<TrainerSample> rollerSample() const override { return warm.roller().sample(); }
    double rollerDistanceMeters() const override { return warm.roller().physics().distanceMeters; }
    double rollerLapsMeters() const override { return warm.roller().lapsMeters(); }
    std::optional<Route> rollerRoute() const override { return warm.roller().route(); }
    void setWorldReady() override { warm.setWorldReady(true); }
    // Nothing once the warm-up is being destroyed (a screen taking its hand-over back then).
    void setStartRide(StartRide handOver) override
    {
        if (alive)
            warm.startRide = std::move(handOver);
    }

private:
    RideWarmUp& warm;
    QPointer<RideWarmUp> alive;
};

} // namespace tarvik
