/*
 * Builds the card list on demand from the sync session, its connection snapshot and the connected
 * flag of the Intervals.icu model. Nothing is cached here: the signals of these sources are passed
 * on as `changed`, which makes QML read the cards again. Setting an app model builds a new
 * Intervals.icu model for it. Without one, `appear` does nothing and `cards` falls back to a
 * single unconnected card.
 */
#include "IntegrationsViewLogic.h"

#include "DeskIntegrationBrowser.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "integrations/IntegrationCard.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"

namespace tarvik {

namespace {

// An empty optional becomes an invalid QVariant while false stays a real false, so QML can tell a
// check still running from a service that is not connected.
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
    // An object of another type casts to null and so clears the pane, just as null does.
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
    // `intervals` notifies through this signal too, so it goes out only once the new model is in
    // place; raised earlier, the pages could read a null pointer.
    emit appModelChanged();
    emit changed();
}

QList<IntegrationCardRow> IntegrationsViewLogic::cards() const
{
    QList<IntegrationCardRow> list;
    if (!app || !model) {
        list.append({QString::fromStdString(rawValue(RideIntegration::intervals)), false});
        return list;
    }
    // The session as it is now: the model learns of a sign-out or a new sign-in only at its next
    // load, and the cards redraw on every session change.
    const bool signedOut = !app->velmoraSync().session();
    const auto& snapshot = app->velmoraSync().connections().snapshot();
    for (const IntegrationCard& card : IntegrationCard::cards(signedOut, snapshot, model->connected()))
        list.append({QString::fromStdString(rawValue(card.integration)), flag(card.isConnected)});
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
