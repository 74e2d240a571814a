/*
 * Plays the arrival as a list of timed steps: start() builds the list once and hands it to the
 * script, whose actions change the states and emit the signals. Two pieces of work, `covered` in
 * the default case and the launch line, run on the scheduler beside the script. flareRect() stands
 * apart from the run and computes from its arguments alone.
 */
#include "SignInArrivalTimeline.h"

#include "Design/TarvikMotion.h"
#include "LaunchLogoLogic.h"

#include "foundation/Scheduler.h"

namespace tarvik {

namespace {

using Times = TarvikMotion::SignInArrival;
using Step = TimedScript::Step;

// The wide window's side panel, beside the stage the flare stands over.
constexpr double sidePanel = 580;
// The limit itself counts as wide: at 1100 the stage is 1100 − 580 = 520.
constexpr double wideWindow = 1100;

} // namespace

// `scheduler` is declared before `script`, so the reference is already bound when the script
// receives it.
SignInArrivalTimeline::SignInArrivalTimeline(QObject* parent)
    : QObject(parent), scheduler(TimedScript::viewScheduler()), script(scheduler, [] { return false; })
{
}

SignInArrivalTimeline::SignInArrivalTimeline(Scheduler& scheduler, QString launchLine, QObject* parent)
    : QObject(parent), scheduler(scheduler), script(scheduler, [] { return false; }), givenLine(std::move(launchLine))
{
}

SignInArrivalTimeline::~SignInArrivalTimeline() = default;

void SignInArrivalTimeline::set(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void SignInArrivalTimeline::start()
{
    // `started` is not cleared by stop(), so a stopped run can't be started again.
    if (started)
        return;
    started = true;
    script.start(steps(isReady));
}

void SignInArrivalTimeline::stop()
{
    script.stop();
}

std::vector<Step> SignInArrivalTimeline::steps(bool readyAtStart)
{
    std::vector<Step> out;
    out.push_back(TimedScript::action([this] {
        // A given line leaves the tagline store untouched, whereas pickLine() also remembers its
        // pick. Both fields change before the single signal, so a listener that sees `dark` also
        // finds the line.
        launch = givenLine ? *givenLine : LaunchLogoLogic::pickLine();
        isDark = true;
        emit changed();
    }));
    if (reduced) {
        out.push_back(TimedScript::action([this] { set(isCentred, true); }));
        out.push_back(TimedScript::pause(Times::reducedCover));
        out.push_back(TimedScript::action([this] { emit covered(); }));
    } else {
        const auto glideToCentre = TimedScript::action([this] {
            glide = true;
            emit glidesChanged();
            set(isCentred, true);
        });
        out.push_back(TimedScript::pause(Times::glideDelay));
        out.push_back(glideToCentre);
        if (afterCover) {
            out.push_back(TimedScript::pause(Times::glideToCover));
            out.push_back(TimedScript::action([this] { emit covered(); }));
            out.push_back(TimedScript::pause(Times::coverToLogo));
        } else {
            out.push_back(TimedScript::pause(Times::glideToLogo));
            out.push_back(TimedScript::action([this] {
                // Queued before the readiness wait below, so that wait doesn't delay it. In the
                // test's timings `covered` comes at 1.1 s either way, while the logo moves from
                // 0.75 s to 1.2 s.
                coverLater = scheduler.after(Times::glideToCover - Times::glideToLogo, [this] { emit covered(); });
            }));
        }
    }
    // The app beneath not ready when the run began: the logo and the fade-out wait a little
    // longer, whatever happens meanwhile (the script's readiness never comes).
    if (!readyAtStart)
        out.push_back(TimedScript::waitForReady(Times::earlyWait));
    out.push_back(TimedScript::action([this] {
        set(logo, true);
        // Runs beside the script, so the hold counts from the logo and not from the line: logo at
        // 0.75 s, line at 1.65 s, fade-out at 2.71 s.
        lineLater = scheduler.after(reduced ? 0.0 : Times::lineDelay, [this] { set(shown, true); });
    }));
    out.push_back(TimedScript::pause(reduced ? Times::reducedLogoHold : Times::logoHold));
    if (!readyAtStart)
        out.push_back(TimedScript::waitForReady(Times::lateWait));
    out.push_back(TimedScript::action([this] { set(isFaded, true); }));
    // Faded only starts the fade-out; `finish` waits for its length plus a grace, 2.71 s to 3.11 s
    // in the default case.
    out.push_back(TimedScript::pause(Times::fade + Times::finishGrace));
    out.push_back(TimedScript::action([this] { emit finish(); }));
    return out;
}

QRectF SignInArrivalTimeline::flareRect(qreal width, qreal height, bool centred, const QVariant& from)
{
    auto around = [](QPointF centre, qreal w) {
        const qreal h = w * 71.0 / 73.0;
        return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
    };
    if (centred)
        return around({width / 2, height / 2 + centreDrop}, flareWidth);
    // QML's undefined arrives as an invalid variant and its null as a null one; both fall through
    // to the window's own place.
    if (from.isValid() && !from.isNull() && from.canConvert<QRectF>()) {
        const QRectF given = from.toRectF();
        return around(given.center(), given.width());
    }
    if (width >= wideWindow) {
        const qreal stage = width - sidePanel;
        return around({stage / 2, 0.56 * height}, 0.95 * stage);
    }
    return around({width / 2, height / 2}, flareWidth);
}

} // namespace tarvik
