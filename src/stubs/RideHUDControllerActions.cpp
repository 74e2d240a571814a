/*
 * Connects the ride screen's buttons and the display model to one ride controller. The button
 * closures call the controller, and its change signals lead to push(), which gathers the current
 * state, engine data, motion and error into one set of inputs for the model. Nothing reaches a
 * model until attach() has named one and the controller has a ride state. The `failure` text joins
 * both sides: skip and reconnect set it, and push() passes it on.
 */
#include "stubs/RideHUDControllerActions.h"

#include "foundation/Error.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideWorldCameras.h"

namespace tarvik {
namespace {

std::string describe(const std::exception& e)
{
    // The app's own errors carry a description, which is preferred to the plain what() text.
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->description();
    return e.what();
}

} // namespace

RideHUDControllerActions::RideHUDControllerActions(ActiveRideController& controller, Scheduler& scheduler,
                                                   QObject* parent)
    : QObject(parent), controller(controller), scheduler(scheduler)
{
    // A push reads everything afresh, so it does not matter which of these signals arrived.
    for (auto signal : {&ActiveRideController::stateChanged, &ActiveRideController::trainerDroppedChanged,
                        &ActiveRideController::runtimeErrorChanged, &ActiveRideController::workoutChanged})
        connect(&controller, signal, this, &RideHUDControllerActions::push);
}

RideHUDActions RideHUDControllerActions::actions(std::function<void()> openEndPrompt, std::function<void()> leave)
{
    RideHUDActions a;
    ActiveRideController* c = &controller;
    a.adjust = [c](int step) { c->shift(step > 0 ? ShiftInput::up() : ShiftInput::down()); };
    a.pauseResume = [c] {
        if (c->state() && c->state()->isPaused)
            c->resume();
        else
            c->pause();
    };
    // Without a ride state the inner test is false, so this asks for ERG on.
    a.toggleErg = [c] { c->setErgEnabled(!(c->state() && c->state()->ergEnabled)); };
    a.setPowerTarget = [c](int watts) { c->setPowerTarget(watts); };
    a.skip = [this, c] {
        try {
            c->skipCurrentSegment();
        } catch (const std::exception& e) {
            // Stays on the display until a reconnect succeeds, as nothing else clears it.
            failure = "Could not skip block: " + describe(e);
            push();
        }
    };
    a.stop = std::move(openEndPrompt);
    a.reconnect = [this, c] {
        try {
            c->reconnect();
            failure.reset();
        } catch (const std::exception& e) {
            failure = describe(e);
        }
        push();
    };
    a.minimize = [c, leave = std::move(leave)] {
        // Flushed before leaving, because the ride is neither stopped nor paused here.
        c->flushAtRiskMoment();
        if (leave)
            leave();
    };
    return a;
}

void RideHUDControllerActions::attach(RideHUDModel& m, RideStageModel* stage)
{
    model = &m;
    stageModel = stage;
    if (stage) {
        // The closures hold plain pointers to the stage and to this object, so both must outlive
        // the model's use of them.
        RideHUDModel::CameraBinding binding;
        binding.get = [stage] { return stage->cameraIndex(); };
        binding.set = [stage](int camera) { stage->setCameraIndex(camera); };
        binding.next = [this](int current) {
            const auto* engine = controller.engine();
            const auto id = engine && engine->route() ? std::optional(engine->route()->id) : std::nullopt;
            return static_cast<int>(RideWorldCameras::next(static_cast<VelmoraWorldCamera>(current), id,
                                                           RideWorldCameras::courseFolder()));
        };
        m.setCamera(std::move(binding));
    }
    push();
}

void RideHUDControllerActions::push()
{
    if (!model || !controller.state())
        return; // no display without a ride state
    RideHUDInputs in;
    in.state = *controller.state();
    stage.update(in.state, controller.trainerDropped(), scheduler.now());
    if (const auto* engine = controller.engine()) {
        // Records and schedule are handed over as pointers into the engine, not as copies, so they
        // are good only while the engine keeps them.
        in.records = &engine->records();
        in.schedule = &engine->schedule();
        in.route = engine->route();
    }
    if (controller.workout())
        in.workoutName = controller.workout()->name;
    // A ride without a known FTP is displayed against 200.
    in.ftp = controller.ftp().value_or(200);
    in.trainerDropped = controller.trainerDropped();
    in.error = failure ? failure : controller.runtimeError();
    in.motion = stage.motion();
    // With a stage, its motion replaces the one computed above. It is read last, once the stage
    // has been given the workout and the new state.
    if (stageModel) {
        if (controller.workout())
            stageModel->setWorkout(*controller.workout(), in.route);
        stageModel->update(in.route, in.state, in.trainerDropped, in.isVisible);
        in.motion = stageModel->motion();
    }
    model->update(std::move(in));
}

} // namespace tarvik
