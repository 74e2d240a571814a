#pragma once

#include "foundation/Scheduler.h"
#include "ride/hud/RideHUDActions.h"
#include "ride/hud/RideStageMotion.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;

// The ride screen's side of the display: its action closures over the ride controller, and the
// inputs of each ride state with the stage's motion. Stand-in until the ride start and execution
// screens arrive; they replace this body (going through the start flow for shifts and ERG and
// passing its cue) behind the same operations.
class RideHUDControllerActions : public QObject {
public:
    RideHUDControllerActions(ActiveRideController& controller, Scheduler& scheduler, QObject* parent = nullptr);

    // `openEndPrompt` and `leave` are the screen's own: the end-ride prompt, and leaving the ride
    // screen while the ride goes on. The closures live as long as this object.
    RideHUDActions actions(std::function<void()> openEndPrompt, std::function<void()> leave);

    // Feeds `model` (and the stage, when given, whose motion the display then shows) every ride
    // state of the controller from now on.
    void attach(RideHUDModel& model, RideStageModel* stage = nullptr);
    void push();

    // The connection error the screen shows before the controller's runtime error.
    const std::optional<std::string>& connectionError() const { return failure; }
    const RideMotion& motion() const { return stage.motion(); }

private:
    ActiveRideController& controller;
    Scheduler& scheduler;
    RideHUDModel* model = nullptr;
    RideStageModel* stageModel = nullptr;
    RideStageMotion stage;
    std::optional<std::string> failure;
};

} // namespace tarvik
