#include "DeskIntegrationPages.h"

#include "DeskIntegrationBrowser.h"

#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"

namespace tarvik {

namespace {

std::shared_ptr<AppModel> held(QObject* appModel)
{
    auto* model = qobject_cast<AppModel*>(appModel);
    if (!model)
        return nullptr;
    try {
        return model->shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        // fallback: a model no shared pointer holds (a test's own) has none to share.
        return nullptr;
    }
}

} // namespace

DeskTrainingPeaksPage* DeskIntegrationPages::trainingPeaks(QObject* appModel, QObject* owner) const
{
    const auto app = held(appModel);
    if (!app)
        return nullptr;
    return new DeskTrainingPeaksPage(app, DeskIntegrationBrowser::current(), owner);
}

QObject* DeskIntegrationPages::intervals(QObject* appModel, QObject* owner) const
{
    const auto app = held(appModel);
    if (!app)
        return nullptr;
    const AppEnvironment& environment = app->environment();
    return new IntegrationsViewModel(environment.intervalsRepository,
                                     std::dynamic_pointer_cast<IntervalsUploader>(environment.intervalsUploader),
                                     environment.velmoraSync.get(), app->profileClient(), DeskIntegrationBrowser::current(), owner);
}

DeskIntervalsPage* DeskIntegrationPages::intervalsPage(QObject* integrations, QObject* appModel, QObject* owner) const
{
    auto* model = qobject_cast<IntegrationsViewModel*>(integrations);
    if (!model)
        return nullptr;
    // Without an app model (the settings section) the page keeps to the connection and its
    // preferences: it reads no rides, planned workouts or profile.
    return new DeskIntervalsPage(model, held(appModel), owner);
}

} // namespace tarvik
