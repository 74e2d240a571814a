/*
 * Reports the active ride to the service at a fixed interval and withdraws the report once there
 * is no ride to show. `start` runs a loop that calls `tick`, and `tick` works out the current
 * state afresh each time, so no ride event has to be passed in. The `reported` flag links one tick
 * to the next: it says whether there is something to withdraw. Failures are noted and end neither
 * the loop nor the ride.
 */
#include "app/RidePresence.h"

#include "account/sync/VelmoraRideSync.h"
#include "foundation/Sleep.h"
#include "foundation/FailureNote.h"
#include <QTextBoundaryFinder>
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

namespace {

// The first `limit` user-perceived characters.
QString cut(const std::string& name, std::size_t limit)
{
    // Cutting at grapheme boundaries keeps combined characters whole: with a limit of 2, an "e"
    // with a combining accent followed by "ab" gives the accented "e" and "a", three UTF-16 units.
    const QString text = QString::fromStdString(name);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::size_t count = 0;
    qsizetype end = 0;
    while (count < limit) {
        const qsizetype next = finder.toNextBoundary();
        // The text ended before the limit, so it is returned whole.
        if (next < 0)
            return text;
        end = next;
        ++count;
    }
    return text.left(end);
}

} // namespace

RidePresence::RidePresence(ActiveRideController& activeRide, std::shared_ptr<VelmoraRideSync> sync,
                           VelmoraClient client, InstallIdentity installIdentity, std::shared_ptr<Scheduler> scheduler)
    : activeRide(activeRide), sync(std::move(sync)), client(std::move(client)),
      installIdentity(std::move(installIdentity)), scheduler(std::move(scheduler))
{
}

// Cancelling ends the loop's sleep; `loop` is empty when `start` was never called.
RidePresence::~RidePresence()
{
    if (loop)
        loop->cancel();
}

// The object must already be owned by a shared_ptr, otherwise the weak pointer is empty and the
// loop ends on its first pass.
void RidePresence::start()
{
    // The loop holds the object only during a tick, so it does not keep it alive while sleeping.
    // The scheduler is held separately because the sleep may outlast the object.
    const std::weak_ptr<RidePresence> weak = weak_from_this();
    const std::shared_ptr<Scheduler> clock = scheduler;
    loop = TaskHandle<>::start([weak, clock](CancelToken token) -> QCoro::Task<> {
        while (!token.isCancelled()) {
            if (auto self = weak.lock())
                co_await self->tick();
            else
                co_return;
            const bool slept = co_await sleepFor(*clock, interval, token);
            if (!slept)
                co_return;
        }
    });
}

QCoro::Task<> RidePresence::tick()
{
    // Keeps the object alive across the awaits below, whoever called.
    const auto self = shared_from_this();
    const std::optional<VelmoraSession> session = sync->session();
    const auto& state = activeRide.state();
    // A ride counts as paused also before its engine or its first movement has started, and when
    // it has no state at all.
    const bool paused = (state && state->isPaused) || !activeRide.engineStarted() || !state || !state->hasStarted;
    // A paused ride is reported only with a session. Signed out, pausing makes this false, and an
    // earlier report is withdrawn below. Simulated rides are not reported.
    const bool riding = activeRide.status() == ActiveRideController::Status::active && !activeRide.isSimulation() &&
                        (!paused || session.has_value());
    // Nothing to send and nothing to withdraw: the identifier is not even asked for, so a
    // first launch without a ride writes nothing to the keychain.
    if (!riding && !reported)
        co_return;
    std::string install;
    try {
        install = installIdentity.identifier();
    } catch (const std::exception&) {
        // `reported` is left unchanged, so the next tick tries again, including a withdrawal still
        // due.
        FailureNote::caughtOnce("read install identifier for ride presence");
        co_return;
    }
    const VelmoraClient calls = client;
    if (riding) {
        std::optional<std::string> mode;
        if (activeRide.workout())
            mode = activeRide.workout()->analyticsMode();
        std::optional<std::string> focus;
        if (!paused && focusProvider)
            focus = focusProvider();
        std::optional<std::string> course;
        if (const RideEngine* engine = activeRide.engine(); engine && engine->route())
            course = engine->route()->name;
        std::optional<std::string> workout;
        if (activeRide.workout())
            workout = activeRide.workout()->name;
        std::optional<Json> body;
        // Only signed-in riders send the pause state and the names; without a session the request
        // has no body, just the query.
        if (session) {
            Json j = Json::object();
            j["paused"] = paused;
            if (course)
                j["course"] = cut(*course, nameLimit).toStdString();
            if (workout)
                j["workout"] = cut(*workout, nameLimit).toStdString();
            body = j;
        }
        VelmoraClient::QueryItems query;
        if (mode)
            query.emplace_back(QStringLiteral("mode"), QString::fromStdString(*mode));
        if (focus)
            query.emplace_back(QStringLiteral("focus"), QString::fromStdString(*focus));
        query.emplace_back(QStringLiteral("platform"), QStringLiteral("linux"));
        // Built apart from the call, so a failure here gets its own note and no request is sent.
        std::optional<QString> path;
        try {
            path = QStringLiteral("v1/presence/ride/") + VelmoraClient::pathID(install);
        } catch (const std::exception&) {
            FailureNote::caught("make ride presence path");
        }
        if (path) {
            try {
                auto call = calls.send(*path, "PUT", session, body, std::nullopt, query);
                const VelmoraClient::Reply reply = co_await call;
                VelmoraClient::validate(reply);
            } catch (const std::exception&) {
                FailureNote::caught("report ride presence");
            }
        }
        // Set even after a failed call, since the request may have arrived before the error; the
        // end of the ride then still sends a withdrawal.
        reported = true;
        co_return;
    }
    if (reported) {
        try {
            co_await calls.endRidePresence(install, session);
        } catch (const std::exception&) {
            FailureNote::caught("end ride presence");
        }
        reported = false;
    }
}

} // namespace tarvik
