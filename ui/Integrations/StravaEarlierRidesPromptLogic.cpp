/*
 * The screen, the session's offer and the ride status each lead to `check`, which opens a sheet
 * only when none is open. The sheet ends in `close`, reached from its `closed` signal or called
 * directly, and there the offer is marked as answered. `open` both owns the sheet and tells that
 * one is showing.
 */
#include "StravaEarlierRidesPromptLogic.h"

#include "StravaEarlierRidesSheetLogic.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

StravaEarlierRidesPromptLogic::StravaEarlierRidesPromptLogic(QObject* parent) : QObject(parent) {}

StravaEarlierRidesPromptLogic::~StravaEarlierRidesPromptLogic() = default;

QObject* StravaEarlierRidesPromptLogic::appModelObject() const
{
    return app.data();
}

StravaEarlierRidesSheetLogic* StravaEarlierRidesPromptLogic::sheetObject() const
{
    return open.get();
}

void StravaEarlierRidesPromptLogic::setAppModelObject(QObject* value)
{
    auto* next = qobject_cast<AppModel*>(value);
    if (next == app)
        return;
    if (app) {
        disconnect(app, nullptr, this, nullptr);
        disconnect(&app->velmoraSync(), nullptr, this, nullptr);
        disconnect(&app->activeRide(), nullptr, this, nullptr);
    }
    app = next;
    if (app) {
        connect(app, &AppModel::screenChanged, this, &StravaEarlierRidesPromptLogic::check);
        connect(&app->velmoraSync(), &VelmoraRideSync::stravaEarlierRidesChanged, this, &StravaEarlierRidesPromptLogic::check);
        connect(&app->activeRide(), &ActiveRideController::statusChanged, this, &StravaEarlierRidesPromptLogic::check);
    }
    emit appModelChanged();
    // The question may already be due when the app model arrives, with no signal left to announce
    // it.
    check();
}

void StravaEarlierRidesPromptLogic::check()
{
    // An open sheet stays open whatever the question says now.
    if (!app || open || !app->asksStravaEarlierRides())
        return;
    open = std::make_unique<StravaEarlierRidesSheetLogic>(app->environment().velmoraSync, app->profileClient(), true);
    // Queued, so `close` runs after the sheet's own method that raised `closed` has returned.
    connect(open.get(), &StravaEarlierRidesSheetLogic::closed, this, &StravaEarlierRidesPromptLogic::close, Qt::QueuedConnection);
    emit sheetChanged();
}

void StravaEarlierRidesPromptLogic::close()
{
    if (!open)
        return;
    // Ownership is given up before `sheetChanged`, so QML reads null while the old sheet lives on
    // until the event loop deletes it.
    open.release()->deleteLater();
    emit sheetChanged();
    // Asked in this run: not again until the session resets its offer. Nothing is sent here.
    if (app)
        app->velmoraSync().markStravaEarlierRidesAnswered();
}

} // namespace tarvik
