#pragma once

#include "ride/controller/RideSideEffects.h"
#include "ride/controller/desktop/RideAwakeLocking.h"

#include <functional>
#include <memory>

namespace tarvik {

class RideAudio;

// The desktop's reactions to a ride: the ride audio starts with the controller, the menu music
// follows whether anyone rides, the computer and display stay awake from a ride's beginning to
// its end, and the published states sound their events. Main thread only.
class DesktopRideSideEffects final : public RideSideEffects {
public:
    using AwakeLockFactory = std::function<std::unique_ptr<RideAwakeLocking>()>;

    // `makeAwakeLock` makes the keep-awake hold of one ride (a AwakeLock when not given).
    explicit DesktopRideSideEffects(std::shared_ptr<RideAudio> audio, AwakeLockFactory makeAwakeLock = {});
    // Leaves the riding set, so a rider's model that goes mid-ride does not keep the music off.
    ~DesktopRideSideEffects() override;
    DesktopRideSideEffects(const DesktopRideSideEffects&) = delete;
    DesktopRideSideEffects& operator=(const DesktopRideSideEffects&) = delete;

    void controllerStarted() override;
    void ridingChanged(bool riding) override;
    void rideBegan() override;
    void rideEnded() override;
    void stateChanged(const std::optional<RideState>& from, const std::optional<RideState>& to,
                      const WorkoutSchedule* schedule) override;

    const RideAwakeLocking* awakeLock() const { return lock.get(); }

private:
    std::shared_ptr<RideAudio> audio;
    AwakeLockFactory makeAwakeLock;
    std::unique_ptr<RideAwakeLocking> lock;
};

} // namespace tarvik
