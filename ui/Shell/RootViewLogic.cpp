#include "RootViewLogic.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "app/RiderAppLifecycle.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>

namespace tarvik {

RootViewLogic::RootViewLogic(QObject* parent) : AccountsLogic(parent) {}

RootViewLogic::~RootViewLogic()
{
    disappeared();
}

void RootViewLogic::accountsReplaced()
{
    model = riders ? riders->model() : nullptr;
    shown = model ? model->weak_from_this().lock() : nullptr;
    lifecycle = riders ? riders->lifecycle() : nullptr;
    if (riders) {
        connect(riders, &RiderAccounts::modelChanged, this, [this] {
            // Another model took over: this view is about to go and must not read the old one.
            // The accounts have dropped the old lifecycle, and with it its loop, already.
            if (riders && riders->model() != model) {
                model = nullptr;
                disappeared();
                lifecycle = nullptr;
                follow();
                followAccountCheck();
                emit modelChanged();
            }
        });
    }
    follow();
    emit modelChanged();
    refresh();
}

void RootViewLogic::appeared()
{
    if (!lifecycle)
        return;
    state = QGuiApplication::applicationState();
    enterWindowPhase();
    if (!applicationState) {
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            applicationState = connect(application, &QGuiApplication::applicationStateChanged, this,
                                       [this](Qt::ApplicationState now) {
                                           state = now;
                                           enterWindowPhase();
                                       });
        }
    }
    lifecycle->appeared();
}

void RootViewLogic::setWindowMinimized(bool value)
{
    if (minimized == value)
        return;
    minimized = value;
    emit windowMinimizedChanged();
    // Followed only while the view is there, as the application's state is.
    if (applicationState)
        enterWindowPhase();
}

void RootViewLogic::enterWindowPhase()
{
    if (!lifecycle)
        return;
    // The desktop reports no background of its own: a minimized window is the app put away.
    if (minimized)
        lifecycle->enter(RiderAppLifecycle::Phase::background);
    else
        lifecycle->enterApplicationState(state);
}

void RootViewLogic::disappeared()
{
    if (applicationState)
        disconnect(applicationState);
    applicationState = {};
    if (lifecycle)
        lifecycle->disappeared();
    if (accountCheck) {
        accountCheck->cancel();
        accountCheck.reset();
    }
}

QObject* RootViewLogic::appModelObject() const
{
    return dynamic_cast<QObject*>(model ? model : shown.get());
}

QObject* RootViewLogic::sync() const
{
    return model ? &model->velmoraSync() : nullptr;
}

void RootViewLogic::follow()
{
    for (const auto& connection : followed)
        disconnect(connection);
    followed.clear();
    if (!model)
        return;
    auto& sync = model->velmoraSync();
    followed << connect(&sync, &VelmoraRideSync::sessionChanged, this, &RootViewLogic::refresh);
    followed << connect(&sync, &VelmoraRideSync::inviteStateChanged, this, &RootViewLogic::refresh);
    // A sign-in ends after its session is set: the account's first pull decides what follows.
    followed << connect(&sync, &VelmoraRideSync::isFinishingSignInChanged, this, &RootViewLogic::refresh);
    // A model with an observable face announces its phase and account check through its
    // properties; every announcement is a reason to decide again.
    if (QObject* face = appModelObject()) {
        const QMetaMethod refreshSlot = metaObject()->method(metaObject()->indexOfMethod("refresh()"));
        const QMetaObject* meta = face->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                followed << connect(face, property.notifySignal(), this, refreshSlot);
        }
    }
}

void RootViewLogic::refresh()
{
    if (!model)
        return;
    setFacts(AppScreen::facts(*model));
}

void RootViewLogic::setFacts(const AppScreen::Facts& next)
{
    const AppScreen decided(next, AppScreen::Review {});
    const bool sameFacts = next == facts;
    bool changed = !sameFacts || !hasDecided;
    hasDecided = true;
    facts = next;
    screen = decided;
    // Whenever the sign-in shows (also at the first look), the arrival is owed after it.
    if (screen.showsSignIn && !signInShown) {
        signInShown = true;
        changed = true;
    }
    // The warm-up is made before the layers are told: the home that carries it beneath the
    // onboarding comes with the same change, and a layer built by it may decide again.
    if (makeWarmUpIfOnboarding())
        changed = true;
    if (changed)
        emit screenChanged();
    followWarmUp();
    followAccountCheck();
}

void RootViewLogic::followAccountCheck()
{
    const bool layer = model && screen.content == AppScreen::Content::checkingAccount && !showsSignInScreen();
    if (layer && !accountCheck) {
        // The task holds the model, not this view: the view may go first, and cancels it then.
        accountCheck = TaskHandle<>::start([held = model->shared_from_this()](CancelToken token) -> QCoro::Task<> {
            co_await held->awaitAccountCheck(accountCheckLimit, token);
        });
    } else if (!layer && accountCheck) {
        accountCheck->cancel();
        accountCheck.reset();
    }
}

bool RootViewLogic::makeWarmUpIfOnboarding()
{
    if (warm || !model || screen.content != AppScreen::Content::onboarding || screen.showsSignIn)
        return false;
    const auto& scheduler = model->environment().scheduler;
    warm = RideWarmUp::make(model->riderWeightKG(), std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    if (!warm)
        return false;
    connect(warm.get(), &RideWarmUp::startedChanged, this, [this] {
        emit screenChanged();
        followWarmUp();
    });
    fading.reset();
    emit warmUpChanged();
    return true;
}

void RootViewLogic::followWarmUp()
{
    if (!warm || !model) {
        warmUpDrop.cancel();
        warmUpDropKeys.reset();
        return;
    }
    const bool onboarding = screen.content == AppScreen::Content::onboarding;
    const std::pair<bool, bool> keys {onboarding, warm->started()};
    if (warmUpDropKeys == keys)
        return;
    warmUpDropKeys = keys;
    warmUpDrop.cancel();
    double hold = 0;
    if (warm->started())
        hold = startedWarmUpHold;
    else if (!onboarding)
        hold = unstartedWarmUpHold;
    else
        return;
    warmUpDrop = model->environment().scheduler->after(hold, [this] {
        // Still as it was when the wait began (a change of key would have cancelled it).
        if (warm && (warm->started() || screen.content != AppScreen::Content::onboarding))
            dropWarmUp();
    });
}

void RootViewLogic::dropWarmUp()
{
    warmUpDrop.cancel();
    warmUpDropKeys.reset();
    if (!warm)
        return;
    disconnect(warm.get(), nullptr, this, nullptr);
    // Kept for the onboarding's layer as it fades; the home lets go of it now.
    fading = std::move(warm);
    emit warmUpChanged();
    emit screenChanged();
}

void RootViewLogic::onboardingGone()
{
    if (!fading || showsOnboarding())
        return;
    fading.reset();
    emit warmUpChanged();
}

QObject* RootViewLogic::warmUpObject() const
{
    return warm.get();
}

QObject* RootViewLogic::onboardingWarmUpObject() const
{
    return warm ? warm.get() : fading.get();
}

QString RootViewLogic::content() const
{
    switch (screen.content) {
    case AppScreen::Content::loading: return QStringLiteral("loading");
    case AppScreen::Content::checkingAccount: return QStringLiteral("checkingAccount");
    case AppScreen::Content::onboarding: return QStringLiteral("onboarding");
    case AppScreen::Content::home: return QStringLiteral("home");
    }
    return QStringLiteral("loading");
}

bool RootViewLogic::arrivalReady() const
{
    return facts.phase != AppModelPhase::loading && !facts.checkingAccount;
}

bool RootViewLogic::showsHome() const
{
    // Nothing of the rider's content is built while the sign-in view is up. Beneath the
    // onboarding the home carries the warm-up's world, so the first ride it starts is there.
    const bool home = screen.content == AppScreen::Content::home || (screen.content == AppScreen::Content::onboarding && warm);
    return home && !showsSignInScreen();
}

bool RootViewLogic::showsOnboarding() const
{
    const bool onboarding = screen.content == AppScreen::Content::onboarding || (warm && warm->started());
    return onboarding && !showsSignInScreen();
}

bool RootViewLogic::loaded() const
{
    return facts.phase != AppModelPhase::loading;
}

void RootViewLogic::arrivalCovered()
{
    if (signInCovered || !signInShown)
        return;
    signInCovered = true;
    emit screenChanged();
    followAccountCheck();
}

void RootViewLogic::arrivalFinished()
{
    if (!signInShown && !signInCovered)
        return;
    signInShown = false;
    signInCovered = false;
    emit screenChanged();
    followAccountCheck();
}

} // namespace tarvik
