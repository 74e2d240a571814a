/*
 * Drives one opened ride's page: signals from the detail model run rebuild, which creates or drops
 * the page host and overview, and the getters compute their answers from that state when read.
 * Actions close their confirmation first where they have one, pass any error text through
 * setFailure, and tell the opener by signal. The active ride controller may be null, so each use
 * of it is guarded.
 */
#include "ride/history/HistoryRidePage.h"

#include "foundation/StringTable.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

// The detail model is built from the stored services, not the moved-from parameter, so given must
// stay declared before detail in the class.
HistoryRidePage::HistoryRidePage(Services services, std::string rideID, QString backTitle, QObject* parent)
    : QObject(parent), given(std::move(services)), detail(given.history, std::move(rideID), given.sync), back(std::move(backTitle))
{
    connect(&detail, &RideDetailViewModel::rideChanged, this, &HistoryRidePage::rebuild);
    connect(&detail, &RideDetailViewModel::errorChanged, this, &HistoryRidePage::stateChanged);
    connect(&detail, &RideDetailViewModel::loadingChanged, this, &HistoryRidePage::stateChanged);
    if (given.activeRide)
        connect(given.activeRide, &ActiveRideController::pendingReviewIDsChanged, this, &HistoryRidePage::footerChanged);
}

void HistoryRidePage::load()
{
    detail.load();
}

void HistoryRidePage::rebuild()
{
    const auto& ride = detail.ride();
    // host() and overview() fall back to the leaving pointers, so a view that reads them during
    // stateChanged still gets a live object. Deleting before the signals would leave views holding
    // freed ones. The leaving pointers are QPointers and become null once the deferred deletion
    // runs.
    if (!ride) {
        // The views let go of the page and the overview first; the objects go after them.
        if (page)
            leavingPage = page.release();
        if (overviewModel)
            leavingOverview = overviewModel.release();
        setShowingShare(false);
        emit stateChanged();
        emit footerChanged();
        if (leavingPage)
            leavingPage->deleteLater();
        if (leavingOverview)
            leavingOverview->deleteLater();
        return;
    } else if (given.pageServices) {
        // The same page host lives on while the same ride reloads (after marking it real), so the
        // chosen preset and an edit in progress stay.
        if (!page) {
            RidePageHost::Services services = given.pageServices(*ride, detail.isRemote());
            // Copied before services is moved into the host. A reload skips this block, so the
            // overview keeps using these first values.
            overviewZones = services.powerZones;
            overviewPlan = services.plan;
            page = std::make_unique<RidePageHost>(std::move(services));
            // leaveKeysEnabled depends on whether the page is being edited, so a page change has
            // to notify it too. Connecting here, once per host, avoids repeated signals after a
            // reload.
            connect(page.get(), &RidePageHost::pageChanged, this, &HistoryRidePage::confirmationChanged);
        }
        page->show(*ride);
        // What the rider's earlier rides add (fitness, the power curve against the best, repeats,
        // the FTP suggestion, the debrief) comes after the page, as it does at a ride's end.
        page->loadInsights();
        // The overview reads the ride as loaded now, with the page's zones and plan.
        overviewModel = std::make_unique<RideActivityOverviewModel>(*ride, *overviewZones, overviewPlan);
    }
    emit stateChanged();
    emit footerChanged();
}

QString HistoryRidePage::state() const
{
    // A loaded ride wins over an error. A ride without a page host does not count as loaded.
    if (detail.ride() && page)
        return QStringLiteral("loaded");
    return detail.error() ? QStringLiteral("failed") : QStringLiteral("loading");
}

QString HistoryRidePage::errorText() const
{
    return QString::fromStdString(detail.error().value_or(""));
}

QString HistoryRidePage::footer() const
{
    const auto& ride = detail.ride();
    if (!ride)
        return {};
    // Review is tested first: a simulated ride waiting for review gives "review", and "simulation"
    // only once it has been kept.
    if (given.activeRide && given.activeRide->pendingReviewIDs().contains(ride->summary.id))
        return QStringLiteral("review");
    return ride->summary.isSimulation ? QStringLiteral("simulation") : QString();
}

bool HistoryRidePage::canRideAgain() const
{
    return detail.ride() && given.rerunTarget && given.rerunTarget().has_value();
}

QString HistoryRidePage::rideAgainHelp() const
{
    return QString::fromStdString(StringTable::lookup(canRideAgain() ? "Open this workout again" : "This workout is not in your library"));
}

void HistoryRidePage::setConfirmingDelete(bool value)
{
    if (deleting == value)
        return;
    deleting = value;
    emit confirmationChanged();
}

void HistoryRidePage::setConfirmingReal(bool value)
{
    if (markingReal == value)
        return;
    markingReal = value;
    emit confirmationChanged();
}

void HistoryRidePage::setShowingShare(bool value)
{
    // Without a loaded ride a request to show becomes false, while hiding always works.
    value = value && detail.ride();
    if (sharing == value)
        return;
    sharing = value;
    emit confirmationChanged();
}

void HistoryRidePage::dismissConfirmation()
{
    setConfirmingDelete(false);
    setConfirmingReal(false);
}

void HistoryRidePage::setFailure(std::optional<std::string> text)
{
    if (failure == text)
        return;
    failure = std::move(text);
    emit actionErrorChanged();
}

void HistoryRidePage::deleteRide()
{
    setConfirmingDelete(false);
    // Success returns no error, which also clears an earlier failure. On failure the page stays
    // open showing the text, and neither signal below is sent.
    setFailure(detail.deleteReportingError(given.activeRide));
    if (failure)
        return;
    emit changed();
    emit closed();
}

void HistoryRidePage::markReal()
{
    setConfirmingReal(false);
    setFailure(detail.markRealReportingError(given.activeRide ? &given.activeRide->outbox() : nullptr));
    emit changed();
}

void HistoryRidePage::saveReview()
{
    const auto& ride = detail.ride();
    if (!ride || !given.activeRide)
        return;
    setFailure(given.activeRide->saveRide(ride->summary.id));
    if (!failure)
        emit changed();
}

void HistoryRidePage::rideAgain()
{
    if (!given.rerunTarget)
        return;
    // Looked up afresh, so the target may have gone since canRideAgain was read; then nothing
    // starts.
    const auto workout = given.rerunTarget();
    if (workout && onRerun)
        onRerun(*workout);
}

void HistoryRidePage::clearActionError()
{
    setFailure(std::nullopt);
}

void HistoryRidePage::close()
{
    emit closed();
}

} // namespace tarvik
