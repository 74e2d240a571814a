/*
 * Quit requests from the window, the menu and the ending session meet in shouldTerminate, and only
 * its consent runs the terminate seam. willTerminate then secures the ride and hands over a ready
 * update. Sleep and wake share one guard, while wake and a returning network both nudge the open
 * rider's queued rides. The rider accounts are held weakly, so each path copes with there being no
 * accounts or no open model.
 */
#include "app/DesktopAppDelegate.h"

#include "app/AppModel.h"
#include "app/DesktopUpdateGate.h"
#include "app/LogindSleepWatch.h"
#include "app/NetworkReachability.h"
#include "app/RiderAccounts.h"
#include "ride/controller/ActiveRideController.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/UpdateInstaller.h"

namespace tarvik {

DesktopAppDelegate::DesktopAppDelegate(Seams given, QObject* parent) : QObject(parent), seams(std::move(given)) {}

DesktopAppDelegate::~DesktopAppDelegate() = default;

void DesktopAppDelegate::didFinishLaunching(LogindSleepWatch* watch)
{
    if (watch) {
        // Direct: the ride is secured inside the watch's signal, before it lets the system sleep.
        connect(watch, &LogindSleepWatch::willSleep, this, &DesktopAppDelegate::onSleep);
        connect(watch, &LogindSleepWatch::didWake, this, &DesktopAppDelegate::onWake);
        connect(watch, &LogindSleepWatch::sessionEnding, this, &DesktopAppDelegate::endSession);
        // Started after the connections, so no early signal is missed.
        watch->start();
    }
    // What holds an install back is asked of this delegate while it lives.
    UpdateInstaller::updater().installBlocker = [guard = QPointer<DesktopAppDelegate>(this)]() -> std::optional<UpdateInstallBlocker> {
        // The updater may ask after this delegate is gone; the weak pointer is then null and
        // nothing is reported as holding the install back.
        if (!guard)
            return std::nullopt;
        return DesktopUpdateGate::blocker(guard->riderAccounts.data(), guard->draft);
    };
    UpdateInstaller::start();
}

DesktopAppDelegate::QuitDecision DesktopAppDelegate::shouldTerminate(bool ending)
{
    // An answer already given, an ending session or a restart for an update passes without a
    // question, even during a ride.
    if (confirmedQuit || ending || UpdateInstaller::restartRequested)
        return QuitDecision::terminateNow;
    if (shellCount >= 1) {
        // The shell on screen asks in its own dialog, whose confirm sets `confirmed` and asks again.
        if (seams.activate)
            seams.activate();
        setConfirmingQuit(true);
        UpdateInstaller::restartRequested = false;
        return QuitDecision::cancel;
    }
    const AppModel* model = riderAccounts ? riderAccounts->model() : nullptr;
    if (!model)
        return QuitDecision::terminateNow;
    // With no shell on screen, only a ride that is active or saving is worth asking about.
    if (!model->activeRide().underway())
        return QuitDecision::terminateNow;
    if (seams.activate)
        seams.activate();
    // Without a dialog to ask with, the answer counts as no and the ride goes on.
    const bool quit = seams.confirmQuitWithoutShell && seams.confirmQuitWithoutShell();
    if (quit)
        return QuitDecision::terminateNow;
    UpdateInstaller::restartRequested = false;
    return QuitDecision::cancel;
}

bool DesktopAppDelegate::requestQuit()
{
    if (shouldTerminate(endingSession) != QuitDecision::terminateNow)
        return false;
    if (seams.terminate)
        seams.terminate();
    return true;
}

void DesktopAppDelegate::endSession()
{
    // Set before the request, which reads it to skip the question; it stays set for the update
    // hand-off in willTerminate.
    endingSession = true;
    requestQuit();
}

void DesktopAppDelegate::willTerminate()
{
    // A repeated call must not flush the ride or hand off the update again.
    if (terminated)
        return;
    terminated = true;
    if (riderAccounts) {
        // The ride is flushed before the hand-off, whose blocker is worked out only afterwards.
        if (AppModel* model = riderAccounts->model())
            model->flushRideAtRiskMoment();
    }
    UpdateInstaller::handOffIfReady(DesktopUpdateGate::blocker(riderAccounts.data(), draft), endingSession);
}

void DesktopAppDelegate::setConfirmingQuit(bool value)
{
    // Signals real changes only, so a second quit request while the question is open emits
    // nothing.
    if (confirming == value)
        return;
    confirming = value;
    emit confirmingQuitChanged();
}

void DesktopAppDelegate::onSleep()
{
    AppModel* model = riderAccounts ? riderAccounts->model() : nullptr;
    if (!model)
        return;
    // Each sleep starts with a fresh guard for the model open now; the old one is destroyed first.
    guard.reset();
    guard.emplace(model->shared_from_this(), model->environment().trainer, seams.clock);
    guard->willSleep();
}

void DesktopAppDelegate::followNetwork(NetworkReachability* reachability)
{
    if (reachability)
        connect(reachability, &NetworkReachability::cameBack, this, &DesktopAppDelegate::onNetworkBack);
}

void DesktopAppDelegate::onWake()
{
    // Empty when no sleep was seen with a rider open; the queued rides are nudged either way.
    if (guard)
        guard->didWake();
    // Rides whose back-off ran out while the computer slept go now; the others keep waiting.
    if (AppModel* model = riderAccounts ? riderAccounts->model() : nullptr)
        model->nudgeRideOutbox();
}

void DesktopAppDelegate::onNetworkBack()
{
    if (AppModel* model = riderAccounts ? riderAccounts->model() : nullptr)
        model->nudgeRideOutbox();
}

} // namespace tarvik
