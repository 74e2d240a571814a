#pragma once

#include "devices/TrainerSample.h"
#include "ride/courses/Route.h"
#include "ride/hud/RideMotion.h"
#include "training/CatalogWorkout.h"

#include <functional>
#include <optional>

namespace tarvik {

// The first-ride warm-up as the ride stage reads it: a simulated ride that rolled the world
// behind the first-ride panels, which the stage carries on without a loading cover. The
// warm-up calls `changed` whenever `started`, `leaving` or `shift` change.
class RideWarmUpLink {
public:
    virtual ~RideWarmUpLink() = default;

    // The ride after the warm-up has begun.
    virtual bool started() const = 0;
    // The warm-up is handing its world over to the ride.
    virtual bool leaving() const = 0;
    // How far the warm-up's world is shifted left of centre, points.
    virtual double shift() const = 0;
    // The roller's motion, sample, metres ridden and metres of completed laps.
    virtual RideMotion rollerMotion() const = 0;
    virtual std::optional<TrainerSample> rollerSample() const = 0;
    virtual double rollerDistanceMeters() const = 0;
    virtual double rollerLapsMeters() const = 0;
    // The course the roller rolls on; none when the link does not tell.
    virtual std::optional<Route> rollerRoute() const { return std::nullopt; }
    // The stage's 3D world is ready.
    virtual void setWorldReady() = 0;

    // How the warm-up hands over the ride the rider chose: the workout, the FTP and the course it
    // rolled on. The ride screen installs its own; an empty one takes it back.
    using StartRide = std::function<void(const CatalogWorkout&, int ftp, const Route&)>;
    virtual void setStartRide(StartRide) {}

    std::function<void()> changed;
};

} // namespace tarvik
