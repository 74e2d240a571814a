/*
 * Builds the first-ride answers and devices once QML has completed the object and an app model is
 * set, then ties them to the warm-up. The property setters can run in any order before completion,
 * as they just store their value until then. Each later warm-up goes through follow(), which drops
 * the old connections and tick before it makes new ones. A tick each second then hands the
 * trainer's latest sample to the warm-up's roller until the ride has started.
 */
#include "DesktopOnboardingLogic.h"

#include "app/AppModel.h"
#include "app/RiderAccountsLog.h"
#include "world_session/live/RideSocial.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/RideIntegration.h"
#include "training/QuickRide.h"
#include "training/RiderWeightUnit.h"

#include <algorithm>

namespace tarvik {

namespace {

AppModel* appModelOf(QObject* object)
{
    return qobject_cast<AppModel*>(object);
}

} // namespace

DesktopOnboardingLogic::DesktopOnboardingLogic(QObject* parent) : QObject(parent) {}

DesktopOnboardingLogic::~DesktopOnboardingLogic()
{
    // The tick captures this object and reads the devices, so it is cancelled before either goes
    // away.
    ticking.cancel();
    unshare();
    if (deviceModel)
        deviceModel->disappear();
}

void DesktopOnboardingLogic::unshare()
{
    AppModel* app = appModelOf(model);
    if (app && app->rideSocial())
        app->rideSocial()->warmUp = nullptr;
}

void DesktopOnboardingLogic::componentComplete()
{
    complete = true;
    build();
}

QObject* DesktopOnboardingLogic::appModelObject() const
{
    return model.data();
}

void DesktopOnboardingLogic::setAppModelObject(QObject* object)
{
    if (model == object)
        return;
    model = object;
    // The former model is let go first, or its rider changes would still be announced here.
    disconnect(details);
    if (AppModel* app = appModelOf(model))
        details = connect(app, &AppModel::riderDetailsChanged, this, &DesktopOnboardingLogic::riderChanged);
    emit riderChanged();
    if (complete)
        build();
}

void DesktopOnboardingLogic::setWarmUpObject(QObject* object)
{
    auto* next = qobject_cast<RideWarmUp*>(object);
    if (warm == next)
        return;
    warm = next;
    emit warmUpChanged();
    if (complete)
        follow();
}

void DesktopOnboardingLogic::build()
{
    AppModel* app = appModelOf(model);
    // The answers double as the mark that building is done: a later change of app model keeps the
    // answers and devices made for the first.
    if (!app || answers)
        return;
    const auto& env = app->environment();
    answers = std::make_unique<FirstRideSetup>(app->riderWeightKG(), RiderWeightUnit::imperial());
    // Points at the scheduler's clock but shares ownership of the scheduler, so the clock stays
    // valid for as long as the devices hold it.
    const std::shared_ptr<const Clock> clock(env.scheduler, &env.scheduler->clock());
    deviceModel = std::make_unique<FirstRideDevices>(env.trainer, env.rememberedDevices, clock);
    deviceModel->appear();
    emit modelChanged();

    // Once, on first showing.
    const auto held = app->shared_from_this();
    TaskHandle<>::start([held]() -> QCoro::Task<> { co_await held->syncProfile(); });
    follow();
}

void DesktopOnboardingLogic::follow()
{
    // Without this, a replaced warm-up would go on receiving the ride and weight chosen in the
    // setup.
    for (const auto& connection : followed)
        disconnect(connection);
    followed.clear();
    ticking.cancel();
    AppModel* app = appModelOf(model);
    if (!app || !answers || !warm) {
        // Reached too when the warm-up is set to null, which withdraws it from the shared world.
        unshare();
        return;
    }
    RideWarmUp* warmUp = warm;
    // Other riders in the shared world see the new rider where the avatar rolls.
    if (app->rideSocial())
        warmUp->share(*app->rideSocial(), app->activeRide());
    FirstRideSetup* setupModel = answers.get();
    // The raw pointers last as long as the connection: Qt drops it when either the sender,
    // setupModel, or the context object, warmUp, is destroyed.
    const auto applyRide = [warmUp, setupModel] {
        warmUp->setRide(setupModel->freeRide() ? QuickRide::freeRide() : FirstRideSetup::workout());
    };
    const QPointer<QObject> appObject = model;
    const auto applyWeight = [warmUp, setupModel, appObject] {
        auto* held = appModelOf(appObject);
        // An entered weight wins and is converted from the setup's unit; without one the app's
        // weight counts, and 75 kg if the app model is gone.
        const double kg = setupModel->weight() ? RiderWeightUnit::toKG(*setupModel->weight(), setupModel->imperial())
                                               : (held ? held->riderWeightKG() : 75.0);
        warmUp->roller().setRiderWeight(kg);
    };
    followed << connect(setupModel, &FirstRideSetup::freeRideChanged, warmUp, applyRide);
    followed << connect(setupModel, &FirstRideSetup::weightChanged, warmUp, applyWeight);
    // The signal tells of later changes only, so the choice already made is handed over here.
    applyRide();

    ticking = app->scheduler().every(1.0, [this] { tick(); });
}

void DesktopOnboardingLogic::tick()
{
    // QML can call this directly as well, so it checks its objects itself rather than rely on
    // follow().
    if (!warm || warm->started() || !deviceModel)
        return;
    // Before the first sample a default one stands in, with the trainer's readiness passed beside
    // it.
    warm->roller().tick(deviceModel->latest().value_or(TrainerSample {}), deviceModel->trainerReady());
}

QList<QString> DesktopOnboardingLogic::integrations()
{
    QList<QString> raw;
    for (const RideIntegration kind : onboardingIntegrations())
        raw.append(QString::fromStdString(rawValue(kind)));
    return raw;
}

OnboardingPanelPlace DesktopOnboardingLogic::panel(qreal width, qreal height)
{
    // The centre lies 238 from the right edge and halfway down, and the height leaves out 136 but
    // never falls below 0. A window of 1280 by 800 gives centre (1042, 400) and height 664; one
    // 100 high gives height 0.
    return {width - 238, height / 2, std::max<qreal>(0, height - 136)};
}

QString DesktopOnboardingLogic::firstName() const
{
    AppModel* app = appModelOf(model);
    return app ? QString::fromStdString(app->riderDetails().firstName).trimmed() : QString();
}

QString DesktopOnboardingLogic::country() const
{
    AppModel* app = appModelOf(model);
    if (!app)
        return {};
    const auto code = FirstRideSetup::country(*app);
    return code ? QString::fromStdString(*code) : QString();
}

} // namespace tarvik
