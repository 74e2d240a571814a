/*
 * Two setters feed one refresh, which does nothing until both the app model and the ride screen
 * are set, so QML may assign them in either order. refresh builds a new page host when a finished
 * ride with another id appears; for the same ride it only updates the status of the page it has.
 */
#include "DesktopRideSummaryLogic.h"

#include "app/AppModel.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/history/RidePageServices.h"
#include "ride/start/RideExecutionModel.h"

#include <cmath>

namespace tarvik {

DesktopRideSummaryLogic::DesktopRideSummaryLogic(QObject* parent)
    : QObject(parent)
{
}

DesktopRideSummaryLogic::~DesktopRideSummaryLogic() = default;

QObject* DesktopRideSummaryLogic::appModelObject() const
{
    return app.get();
}

void DesktopRideSummaryLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    // A null, or an object of another type, casts to null and is ignored, so a model once set is
    // not cleared through this setter.
    if (!found || app.get() == found)
        return;
    app = found->shared_from_this();
    refresh();
}

QObject* DesktopRideSummaryLogic::rideScreenObject() const
{
    return screen.data();
}

void DesktopRideSummaryLogic::setRideScreenObject(QObject* value)
{
    auto* found = qobject_cast<RideExecutionModel*>(value);
    if (!found || screen == found)
        return;
    screen = found;
    connect(found, &RideExecutionModel::completionChanged, this, &DesktopRideSummaryLogic::refresh);
    refresh();
}

void DesktopRideSummaryLogic::refresh()
{
    if (!app || !screen)
        return;
    const auto& completed = app->activeRide().completedRide();
    if (!completed) {
        if (page)
            page->setStatus(std::nullopt);
        return;
    }
    if (!page || shownID != completed->summary.id) {
        auto services = RidePageServices::of(*app, completed->summary, std::nullopt);
        services.plan = app->activeRide().workout();
        page = std::make_unique<RidePageHost>(std::move(services));
        page->show(*completed);
        shownID = completed->summary.id;
        // Seconds are scaled and rounded to whole milliseconds: 12.3456 s becomes 12346 ms.
        start = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(completed->summary.startTime.unixSeconds() * 1000)));
        page->loadInsights();
        // Emitted after the page, its id and the start are stored, so a binding that reads host or
        // rideStart now gets the new ride for both.
        emit hostChanged();
    }
    // The status line goes while a failure is shown in its place.
    page->setStatus(screen->completionError().isEmpty() ? std::optional<bool>(screen->isSaved()) : std::nullopt);
}

} // namespace tarvik
