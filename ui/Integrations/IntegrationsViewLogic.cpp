#include "IntegrationsViewLogic.h"

#include "DeskIntegrationBrowser.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"

#include <algorithm>

namespace tarvik {

namespace {

QVariant flag(std::optional<bool> value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

IntegrationsViewLogic::IntegrationsViewLogic(QObject* parent) : QObject(parent) {}

IntegrationsViewLogic::~IntegrationsViewLogic() = default;

QObject* IntegrationsViewLogic::appModelObject() const
{
    return app.data();
}

QObject* IntegrationsViewLogic::intervalsObject() const
{
    return model.get();
}

void IntegrationsViewLogic::setAppModelObject(QObject* value)
{
    auto* next = qobject_cast<AppModel*>(value);
    if (next == app)
        return;
    if (app)
        disconnect(&app->velmoraSync(), nullptr, this, nullptr);
    app = next;
    model.reset();
    if (app) {
        const auto& env = app->environment();
        model = std::make_unique<IntegrationsViewModel>(
            LocalIntervalsIcuRepository {env.store()}, std::dynamic_pointer_cast<IntervalsUploader>(env.intervalsUploader),
            &app->velmoraSync(), app->profileClient(), DeskIntegrationBrowser::current());
        connect(model.get(), &IntegrationsViewModel::changed, this, &IntegrationsViewLogic::changed);
        connect(&app->velmoraSync().connections(), &IntegrationConnections::snapshotChanged, this, &IntegrationsViewLogic::changed);
        connect(&app->velmoraSync(), &VelmoraRideSync::sessionChanged, this, &IntegrationsViewLogic::changed);
    }
    emit appModelChanged();
    emit changed();
}

std::optional<bool> IntegrationsViewLogic::connectedFlag(bool signedOut, const std::optional<VelmoraIntegrationSnapshot>& snapshot,
                                                         RideIntegration kind)
{
    if (signedOut)
        return false;
    if (!snapshot)
        return std::nullopt;
    return integrationState(*snapshot, kind) == IntegrationState::connected;
}

bool IntegrationsViewLogic::listsTrainingPeaks(const std::optional<VelmoraIntegrationSnapshot>& snapshot)
{
    if (!snapshot)
        return false;
    const std::string peaks = *provider(RideIntegration::trainingPeaks);
    if (snapshot->catalog && std::find(snapshot->catalog->begin(), snapshot->catalog->end(), peaks) != snapshot->catalog->end())
        return true;
    return std::any_of(snapshot->connections.begin(), snapshot->connections.end(), [&](const VelmoraIntegrationConnection& c) {
        return c.provider == peaks && (c.status == "connected" || c.status == "reconnect_required");
    });
}

QList<IntegrationCardRow> IntegrationsViewLogic::cards() const
{
    QList<IntegrationCardRow> list;
    const auto card = [&list](RideIntegration kind, QVariant connected) {
        list.append({QString::fromStdString(rawValue(kind)), std::move(connected)});
    };
    if (!app || !model) {
        card(RideIntegration::intervals, false);
        return list;
    }
    // The session as it is now: the model learns of a sign-out or a new sign-in only at its next
    // load, and the cards redraw on every session change.
    const bool signedOut = !app->velmoraSync().session();
    const auto& snapshot = app->velmoraSync().connections().snapshot();
    for (const auto kind : allIntegrations()) {
        if (kind == RideIntegration::intervals)
            card(kind, model->connected());
        else if (kind != RideIntegration::trainingPeaks || listsTrainingPeaks(snapshot))
            card(kind, flag(connectedFlag(signedOut, snapshot, kind)));
    }
    return list;
}

QString IntegrationsViewLogic::error() const
{
    return model && model->error() ? QString::fromStdString(*model->error()) : QString();
}

void IntegrationsViewLogic::appear()
{
    if (model)
        model->load();
}

} // namespace tarvik
