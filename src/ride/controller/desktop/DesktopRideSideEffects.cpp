/*
 * Turns ride callbacks into audio requests and a keep-awake lock; riding changes go into the
 * shared riding set, and the music decision follows in a later update.
 */
#include "ride/controller/desktop/DesktopRideSideEffects.h"

#include "ride/controller/desktop/AwakeLock.h"
#include "ride/controller/desktop/RideAudio.h"
#include "ride/controller/desktop/RideSoundEvents.h"

namespace tarvik {

DesktopRideSideEffects::DesktopRideSideEffects(std::shared_ptr<RideAudio> audio, AwakeLockFactory makeAwakeLock)
    : audio(std::move(audio)), makeAwakeLock(std::move(makeAwakeLock))
{
    // The parameter hides the member and has been moved from, so the member is tested through
    // this.
    if (!this->makeAwakeLock)
        this->makeAwakeLock = [] { return std::make_unique<AwakeLock>(); };
}

DesktopRideSideEffects::~DesktopRideSideEffects()
{
    // erase returns 0 when this object was not riding, and then no update is needed.
    if (audio->bookkeeping.riding.erase(this) > 0)
        audio->scheduleUpdate();
}

void DesktopRideSideEffects::controllerStarted()
{
    audio->start();
}

void DesktopRideSideEffects::ridingChanged(bool riding)
{
    if (riding)
        audio->bookkeeping.riding.insert(this);
    else
        audio->bookkeeping.riding.erase(this);
    audio->scheduleUpdate();
}

void DesktopRideSideEffects::rideBegan()
{
    // A repeated beginning keeps the first lock.
    if (!lock)
        lock = makeAwakeLock();
}

void DesktopRideSideEffects::rideEnded()
{
    lock.reset();
}

void DesktopRideSideEffects::stateChanged(const std::optional<RideState>& from, const std::optional<RideState>& to,
                                          const WorkoutSchedule* schedule)
{
    if (!schedule)
        return;
    audio->play(RideSoundEvents::events(from, to, *schedule));
}

} // namespace tarvik
