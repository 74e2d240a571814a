#include "RiderArrivalTimeline.h"

#include "Design/TarvikMotion.h"

#include <cmath>

namespace tarvik {

namespace {

using Times = TarvikMotion::RiderArrival;
using Step = TimedScript::Step;

int milliseconds(double seconds)
{
    return static_cast<int>(std::lround(seconds * 1000));
}

} // namespace

RiderArrivalTimeline::RiderArrivalTimeline(QObject* parent) : RiderArrivalTimeline(TimedScript::viewScheduler(), parent) {}

RiderArrivalTimeline::RiderArrivalTimeline(Scheduler& scheduler, QObject* parent)
    : QObject(parent), script(scheduler, [this] { return isReady; })
{
}

RiderArrivalTimeline::~RiderArrivalTimeline() = default;

void RiderArrivalTimeline::start()
{
    if (started)
        return;
    started = true;
    script.start(isSplash ? splashSteps() : avatarSteps());
}

void RiderArrivalTimeline::stop()
{
    script.stop();
}

std::vector<Step> RiderArrivalTimeline::avatarSteps()
{
    return {
        TimedScript::action([this] {
            move(reduced ? Times::reducedPop : Times::pop);
            isPopped = true;
            avatar = true;
            emit changed();
        }),
        TimedScript::pause(Times::ringDelay),
        TimedScript::action([this] {
            ring = true;
            emit changed();
        }),
        TimedScript::pause(Times::popHold),
        TimedScript::waitForReady(Times::readyLimit),
        TimedScript::action([this] {
            ring = false;
            const bool flies = canLand && !reduced;
            if (flies) {
                move(Times::flight);
                isFlying = true;
            } else {
                avatar = false;
            }
            emit changed();
            emit fadeBackdrop(milliseconds(flies ? Times::flightFade : Times::fade));
            // The rest of the run: the flight lands, or the fade ends.
            script.start({TimedScript::pause(flies ? Times::flightEnd : Times::fade),
                          TimedScript::action([this] { emit finish(); })});
        }),
    };
}

void RiderArrivalTimeline::move(double seconds)
{
    const int length = milliseconds(seconds);
    if (length == moveLength)
        return;
    moveLength = length;
    emit motionChanged();
}

std::vector<Step> RiderArrivalTimeline::splashSteps()
{
    std::vector<Step> out {TimedScript::pause(Times::splashPause), TimedScript::waitForReady(Times::splashReadyLimit)};
    if (isSignedIn) {
        out.push_back(TimedScript::action([this] { emit startLogo(); }));
        out.push_back(TimedScript::pause(reduced ? Times::reducedLogoHold : Times::logoHold));
        out.push_back(TimedScript::waitForReady(Times::readyLimit));
    }
    out.push_back(TimedScript::action([this] { emit fadeBackdrop(milliseconds(Times::splashFade)); }));
    out.push_back(TimedScript::pause(Times::splashEnd));
    out.push_back(TimedScript::action([this] { emit finish(); }));
    return out;
}

} // namespace tarvik
