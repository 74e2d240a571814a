#pragma once

#include "devices/TrainerSample.h"
#include "ride/courses/Route.h"
#include "ride/courses/RoutePosition.h"
#include "ride/hud/RideMotion.h"
#include "ride/hud/live/VelmoraWorldCamera.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

struct RideWorldSocial;

// The seam the 3D world view plugs into: the stage hands it the ride's position, sample,
// motion and camera, and hears once that the world can be shown. The world view wrapper
// implements it; tests use a fake.
class RideWorldDisplay {
public:
    struct Frame {
        Route route; // the course ridden; a new id loads that course's world
        RoutePosition position;
        std::optional<TrainerSample> sample; // none while the trainer has dropped
        RideMotion motion;
        VelmoraWorldCamera camera = VelmoraWorldCamera::chase;
        bool isHidden = false;          // the ride screen is not visible: render at 1 frame a second
        bool showsLoadingCover = false; // the world lays its own loading view until ready
        bool night = false;
    };

    virtual ~RideWorldDisplay() = default;
    virtual void show(const Frame& frame) = 0;
    // The QML file that shows this display, given the display as its `scene`; empty when the
    // host supplies its own world view.
    virtual std::string sceneURL() const { return {}; }
    // The other riders of the shared world, as a copy the caller keeps alive and hands in again
    // at each change; none while the ride is alone.
    virtual void setSocial(const RideWorldSocial* social) { (void)social; }
    // Whether the world's frame costs by its pixels enough (a GPU that is the CPU) that the stage
    // narrows a world widened over a warm-up back to the window once it has slid back, rather than
    // drawing the widened edges nobody sees for the whole ride.
    virtual bool narrowsAfterWarmUp() const { return false; }
    // Called once the world is ready to be seen.
    std::function<void()> onReady;
    // Called when no world can be drawn at all (no usable graphics device, say), with the reason.
    std::function<void(const std::string&)> onFailure;
    // Called in place of onFailure when the world that drew went away (the process that drew it
    // ended or stopped answering), with the reason: a world view made anew may draw it again.
    // Without it, onFailure hears of the loss.
    std::function<void(const std::string&)> onLost;
    // The FTP the ride screen shows, in watts; the world's rider rides at it.
    int riderFTP = 0;
};

} // namespace tarvik
