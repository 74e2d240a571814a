/*
 * Declares the adapter that lets the social tick read and steer a ride through SocialRide without
 * knowing the controller.
 */
#pragma once

#include "world_session/live/SocialRide.h"

namespace tarvik {

class ActiveRideController;

// The social tick's view of the active ride controller.
class ActiveRideSocialRide final : public SocialRide {
public:
    explicit ActiveRideSocialRide(ActiveRideController& controller) : controller(controller) {}

    View view() const override;
    std::optional<std::string> takeRestoredEventID() override;
    void hold(double meters) override;
    void place(double meters) override;
    void release() override;
    void setBunch(Bunch bunch) override;
    void setOnRideSecond(std::function<void()> hook) override;

private:
    // Held by reference and not owned: the controller must outlive this object.
    ActiveRideController& controller;
};

} // namespace tarvik
