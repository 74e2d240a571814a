#pragma once

namespace tarvik {

class ActiveRideController;

// The ride start flow as far as ending a ride needs it: saving and throwing away the ride on
// screen. Stand-in until the ride start and execution screens arrive; they replace this body
// (and grow the rest of the flow) behind the same two operations.
class RideStartFlow {
public:
    explicit RideStartFlow(ActiveRideController& controller) : controller(controller) {}
    virtual ~RideStartFlow() = default;

    // Ends the ride as ended by the rider; saving follows.
    virtual void endAndSave();
    // Ends the ride, deletes what was recorded and prepares a new ride. Throws when the recorded
    // ride could not be deleted.
    virtual void endAndDiscard();

protected:
    ActiveRideController& controller;
};

} // namespace tarvik
