// The ride once it ended: its record, its save and the rider's retry or done.

#include "ride/start/RideExecutionModel.h"

#include "foundation/Error.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "ride/analysis/RideClockTime.h"
#include "foundation/Bundle.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/RideTween.h"
#include "ride/hud/live/RideWorldCameras.h"
#include "social/friends/FriendsStore.h"
#include "foundation/qt/TaskHandle.h"
#include "world_session/NearbyRiders.h"
#include "world_session/live/RideSocial.h"

#include <QLocale>
#include <QPointer>

namespace tarvik {

// Returns the controller's own record by reference, so a caller that needs it past
// prepareNewRide() should take a copy.
const std::optional<CompletedRide>& RideExecutionModel::completedRide() const
{
    return activeRide.completedRide();
}

RideCompletionSummary RideExecutionModel::completedRideValue() const
{
    const auto& completed = activeRide.completedRide();
    if (!completed)
        return {};
    const RideSummary& s = completed->summary;
    // Numbers follow the user's default locale: 32.46 km reads "32.5 km", or "32,5 km" where the
    // comma is the decimal sign.
    const QLocale locale;
    RideCompletionSummary facts;
    facts.id = QString::fromStdString(s.id);
    facts.name = QString::fromStdString(s.name);
    facts.duration = QString::fromStdString(rideClockTime(s.duration));
    facts.distance = locale.toString(s.distanceKM, 'f', 1) + QStringLiteral(" km");
    // The dash stands for a missing value only; a measured average of 0 reads "0 W".
    facts.averagePower = s.averagePowerWatts ? locale.toString(*s.averagePowerWatts) + QStringLiteral(" W") : QStringLiteral("—");
    facts.maxPower = s.maxPowerWatts ? locale.toString(*s.maxPowerWatts) + QStringLiteral(" W") : QStringLiteral("—");
    facts.tss = s.tss ? locale.toString(*s.tss, 'f', 1) : QStringLiteral("—");
    facts.isSimulation = s.isSimulation;
    QString status;
    if (!isSaved())
        status = QStringLiteral("Saving…");
    else
        status = s.isSimulation ? QStringLiteral("Simulation, not uploaded") : QStringLiteral("Ride saved");
    facts.status = status;
    return facts;
}

bool RideExecutionModel::isSaved() const
{
    const auto& completed = activeRide.completedRide();
    // Saved means no longer among the pending ids. Without a completed ride the answer is false.
    return completed && !activeRide.pendingReviewIDs().contains(completed->summary.id);
}

QString RideExecutionModel::completionError() const
{
    // A save error hides the review error while both are present.
    if (activeRide.saveError())
        return activeRide.saveErrorText();
    return reviewErrorText();
}

void RideExecutionModel::saveCompletedRide()
{
    const auto& completed = activeRide.completedRide();
    if (!completed)
        return;
    // Copied, so the id stays valid whatever saveRide() does to the record behind the reference.
    const std::string id = completed->summary.id;
    keptFor = id;
    // A ride already kept stops here, which lets appear(), statusChanged() and retry() all call
    // this without saving twice.
    if (!activeRide.pendingReviewIDs().contains(id))
        return;
    // The result is the failure text or none, so a successful save also clears an earlier failure.
    setReviewError(activeRide.saveRide(id));
    // setReviewError() stays silent when the text is unchanged, as on a first save that succeeds,
    // yet isSaved() and the status text may have changed.
    emit completionChanged();
}

void RideExecutionModel::retry()
{
    if (activeRide.saveError())
        activeRide.retrySave();
    else
        saveCompletedRide();
}

// Only closes the screen; the host gets the finished ride's id from disappear().
void RideExecutionModel::done()
{
    close();
}

} // namespace tarvik
