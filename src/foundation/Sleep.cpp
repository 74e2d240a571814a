#include "foundation/Sleep.h"

namespace tarvik {

struct Sleep::State {
    std::coroutine_handle<> waiting;
    bool over = false;
    bool sleptFully = false;
    ScheduledWork timer;
    CancelRegistration registration;

    // Owner thread only. Ends the sleep once, whichever of timer and cancel comes first.
    static void finish(const std::shared_ptr<State>& state, bool sleptFully)
    {
        if (state->over)
            return;
        state->over = true;
        state->sleptFully = sleptFully;
        state->timer.cancel();
        state->registration.reset();
        state->waiting.resume();
    }
};

Sleep::Sleep(Scheduler& scheduler, double seconds, CancelToken token)
    : scheduler(&scheduler), seconds(seconds), token(std::move(token))
{
}

Sleep::~Sleep()
{
    if (state && !state->over) {
        // The coroutine is being destroyed while it sleeps: nothing may resume it later.
        state->over = true;
        state->timer.cancel();
        state->registration.reset();
    }
}

bool Sleep::await_ready()
{
    if (token.isCancelled() || !(seconds > 0)) {
        immediate = true;
        return true;
    }
    return false;
}

void Sleep::await_suspend(std::coroutine_handle<> waiting)
{
    state = std::make_shared<State>();
    state->waiting = waiting;
    std::weak_ptr<State> weak = state;
    state->timer = scheduler->after(seconds, [weak] {
        if (auto s = weak.lock())
            State::finish(s, true);
    });
    // The cancel may come from any thread and from inside code that is not ready to be
    // re-entered: hand the wake-up to the owner thread's next turn.
    state->registration = token.onCancel([weak, scheduler = scheduler] {
        scheduler->post([weak] {
            if (auto s = weak.lock())
                State::finish(s, false);
        });
    });
}

bool Sleep::await_resume() const
{
    if (immediate)
        return !token.isCancelled();
    return state->sleptFully && !token.isCancelled();
}

} // namespace tarvik
