#pragma once

#include "ride/hud/DeskRideView.h"
#include "ride/hud/live/RideHUDControlsRow.h"
#include "ride/hud/live/RideHUDInputs.h"
#include "ride/hud/live/RideHUDNoticeCard.h"
#include "ride/hud/live/RideHUDPauseCard.h"

namespace tarvik {

// The ride's status on the display for one ride state: the controls row, the notice and the
// pause card.
struct RideHUDStatus {
    RideHUDControlsRow controls;
    RideHUDNoticeCard notice;
    RideHUDPauseCard pause;

    // What the status reads besides the inputs: the view shown, whether another can be switched
    // to, and whether a topped climb's toast is up.
    struct Look {
        DeskRideView view = DeskRideView::world;
        bool canSwitchView = false;
        bool climbTopped = false;
    };
    static RideHUDStatus of(const RideHUDInputs& in, const Look& look);
};

} // namespace tarvik
