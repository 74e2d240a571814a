/*
 * Turns one set of ride inputs and the current look into the controls row, the notice and the
 * pause card. Everything is computed anew from the arguments and nothing is kept between calls, so
 * equal inputs give an equal status. Button texts come from RideControlsReadout, while locks,
 * icons and the choice of notice are decided here. A dropped trainer affects all three parts.
 */
#include "ride/hud/live/RideHUDStatus.h"

#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RideHUDNotice.h"

namespace tarvik {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

} // namespace

RideHUDStatus RideHUDStatus::of(const RideHUDInputs& in, const Look& look)
{
    const RideState& s = in.state;
    const RideControlsReadout readout(s);
    // Skipping is ruled out only in an event ride whose workout is ridden together; without an
    // event ride it is allowed.
    const bool canSkip = !(in.eventRide && in.eventRide->workoutTogether);
    RideHUDStatus out;
    RideHUDControlsRow& c = out.controls;
    c.level = text(readout.level);
    c.levelAccessibility = text(readout.levelAccessibility);
    c.levelHelp = text(readout.levelHelp.value_or(""));
    c.levelRolls = readout.levelRolls;
    c.levelValue = readout.levelValue;
    c.minus = text(readout.minus);
    c.plus = text(readout.plus);
    c.showsErg = readout.showsErg;
    c.showsShifter = readout.showsShifter;
    c.ergOn = s.ergEnabled;
    c.ergHelp = text(readout.ergHelp);
    c.pause = text(readout.pause);
    c.pauseHelp = text(readout.pauseHelp);
    c.pauseIcon = s.isPaused ? QStringLiteral("play") : QStringLiteral("pause");
    // A pause alone does not lock the controls: paused mid-workout they stay open, paused after
    // completion they lock.
    c.locked = in.trainerDropped || (s.isPaused && s.isComplete);
    c.canMinus = s.canShiftDown() && !in.trainerDropped;
    c.canPlus = s.canShiftUp() && !in.trainerDropped;
    c.showsSkip = !s.isOpenEnded && canSkip;
    c.viewIcon = look.view == DeskRideView::world ? QStringLiteral("box") : QStringLiteral("map");
    c.viewHelp = look.canSwitchView ? QStringLiteral("3D world or map (M), day or night (N)")
                                    : QStringLiteral("Map, satellite, day or night (N)");

    // The notice: the dropped trainer, then an error, a cue, and the start prompt before riding.
    std::optional<RideHUDNotice> n;
    // The first match wins, so with both an error and a cue present only the error shows.
    if (in.trainerDropped)
        n = RideHUDNotice {RideHUDNotice::Kind::trainerDropped, ""};
    else if (in.error)
        n = RideHUDNotice {RideHUDNotice::Kind::error, *in.error};
    else if (in.cue)
        n = RideHUDNotice {RideHUDNotice::Kind::cue, *in.cue};
    else if (!s.hasStarted && !s.isPaused)
        // A free ride (or a held power target) has no workout to begin.
        n = RideHUDNotice {RideHUDNotice::Kind::cue, s.isOpenEnded ? "Start pedaling to begin your ride"
                                                                   : "Start pedaling to begin your workout"};
    else if (look.climbTopped && s.hasStarted)
        n = RideHUDNotice {RideHUDNotice::Kind::climbTop, ""};
    if (n) {
        // Indexed by the enum's value, so the order must match RideHUDNotice::Kind.
        static const char* kinds[] = {"error", "cue", "climbTop", "trainerDropped"};
        out.notice.kind = QString::fromLatin1(kinds[static_cast<int>(n->kind)]);
        // Without a message the variant stays invalid, which QML reads as undefined.
        if (const auto message = n->message())
            out.notice.message = text(*message);
    }

    if (auto p = RidePauseReadout::of(s, in.trainerDropped, false))
        out.pause = {text(p->title), text(p->hint)};
    return out;
}

} // namespace tarvik
