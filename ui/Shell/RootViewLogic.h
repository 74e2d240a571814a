#pragma once

#include "foundation/ScheduledWork.h"
#include "foundation/qt/TaskHandle.h"
#include "onboarding/RideWarmUp.h"

#include <memory>
#include <optional>

#include "app/AppScreen.h"

#include "Riders/AccountsLogic.h"

#include <QtQml/qqmlregistration.h>

namespace tarvik {

class AppModel;
class RiderAccounts;
class RiderAppLifecycle;

// The layers of an opened rider's window, decided from the rider's model through AppScreen:
// loading, the account check, sign-in with the arrival that follows it, onboarding or the home.
// One per model: it takes the model open when `accounts` is set and keeps it for its life, and
// keeps the sign-in arrival's two flags. Every observed change of the model works it out anew.
// It also drives the model's lifecycle from the view's appearance and the application's state,
// and, while the account-check layer is there, waits for that check (at most 5 s).
class RootViewLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    // The model's own observable face, when it has one (screens bind to its properties).
    Q_PROPERTY(QObject* appModel READ appModelObject NOTIFY modelChanged)
    Q_PROPERTY(bool hasModel READ hasModel NOTIFY modelChanged)
    // The rider's account service (VelmoraRideSync), for the sign-in view.
    Q_PROPERTY(QObject* sync READ sync NOTIFY modelChanged)
    // "loading", "checkingAccount", "onboarding" or "home".
    Q_PROPERTY(QString content READ content NOTIFY screenChanged)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY screenChanged)
    // The sign-in view stays until the arrival after a sign-in has covered the window.
    Q_PROPERTY(bool showsSignInScreen READ showsSignInScreen NOTIFY screenChanged)
    Q_PROPERTY(bool showsSignInArrival READ showsSignInArrival NOTIFY screenChanged)
    // The content behind the arrival may be revealed: the model has loaded and is not checking.
    Q_PROPERTY(bool arrivalReady READ arrivalReady NOTIFY screenChanged)
    Q_PROPERTY(bool showsHome READ showsHome NOTIFY screenChanged)
    // The onboarding's layer: while onboarding is the content, and over the home while a started
    // warm-up is still kept (1.6 s after it started the first ride). The home lies beneath it
    // whenever there is a warm-up, carrying the warm-up's world.
    Q_PROPERTY(bool showsOnboarding READ showsOnboarding NOTIFY screenChanged)
    // The phase is past loading: the launch logo may leave.
    Q_PROPERTY(bool loaded READ loaded NOTIFY screenChanged)
    // The warm-up ride behind the onboarding: made when the onboarding first shows (none when the
    // first-ride course does not load), kept for the hand-over to the first ride.
    Q_PROPERTY(QObject* warmUp READ warmUpObject NOTIFY warmUpChanged)
    // The warm-up the onboarding's layer shows: also the one just dropped, until that layer has
    // faded out (`onboardingGone`).
    Q_PROPERTY(QObject* onboardingWarmUp READ onboardingWarmUpObject NOTIFY warmUpChanged)
    // The view's window is minimized: with the application's state, the window's phase.
    Q_PROPERTY(bool windowMinimized READ windowMinimized WRITE setWindowMinimized NOTIFY windowMinimizedChanged)

public:
    explicit RootViewLogic(QObject* parent = nullptr);
    ~RootViewLogic() override;

    QObject* appModelObject() const;
    bool hasModel() const { return model != nullptr; }
    QObject* sync() const;

    QString content() const;
    bool showsSignIn() const { return screen.showsSignIn; }
    bool showsSignInScreen() const { return screen.showsSignIn || (signInShown && !signInCovered); }
    bool showsSignInArrival() const { return signInShown && !screen.showsSignIn; }
    bool arrivalReady() const;
    bool showsHome() const;
    bool showsOnboarding() const;
    bool loaded() const;

    // The sign-in arrival has covered the window / has ended.
    Q_INVOKABLE void arrivalCovered();
    Q_INVOKABLE void arrivalFinished();
    // The onboarding's layer has faded out: the warm-up it kept showing may go.
    Q_INVOKABLE void onboardingGone();
    // How long a started warm-up stays (the onboarding over the home), and how long one that never
    // started outlives the onboarding.
    static constexpr double startedWarmUpHold = 1.6;
    static constexpr double unstartedWarmUpHold = 0.4;
    // Reads the model again; the views call it when something unobserved may have changed.
    Q_INVOKABLE void refresh();
    bool windowMinimized() const { return minimized; }
    void setWindowMinimized(bool value);

    // The view appeared: the lifecycle enters the window's phase (background while minimized,
    // else the application's state), follows its changes and runs its opening once.
    Q_INVOKABLE void appeared();
    // The view went away: the lifecycle's sync loop ends and the application's state is no
    // longer followed.
    Q_INVOKABLE void disappeared();

    // The longest the account-check layer waits before it counts the account as checked.
    static constexpr double accountCheckLimit = 5.0;

    const AppScreen& appScreen() const { return screen; }

signals:
    void modelChanged();
    void screenChanged();
    void warmUpChanged();
    void windowMinimizedChanged();

private:
    void accountsReplaced() override;
    void follow();
    void setFacts(const AppScreen::Facts& facts);
    QObject* warmUpObject() const;
    QObject* onboardingWarmUpObject() const;
    // True when it made one: the home now lies beneath the onboarding with its world.
    bool makeWarmUpIfOnboarding();
    // Schedules the warm-up's drop: 1.6 s after it started, or 0.4 s after the onboarding went
    // without it starting; a change of either key starts the wait anew.
    void followWarmUp();
    void dropWarmUp();
    void enterWindowPhase();
    // Starts the account check while its layer is there and cancels it once the layer goes.
    void followAccountCheck();

    // The model this view was made for; dropped (never read again) once the accounts replace it.
    AppModel* model = nullptr;
    // The same model as the screens read it: kept until the view goes, also once it has been
    // replaced, so that what is torn down after a switch never reads a model that is gone.
    std::shared_ptr<AppModel> shown;
    AppScreen::Facts facts;
    AppScreen screen;
    bool hasDecided = false;
    bool signInShown = false;
    bool signInCovered = false;
    QList<QMetaObject::Connection> followed;
    std::unique_ptr<RideWarmUp> warm;
    // The warm-up just dropped, kept while the onboarding's layer fades out over it.
    std::unique_ptr<RideWarmUp> fading;
    ScheduledWork warmUpDrop;
    // The keys the pending drop was scheduled for.
    std::optional<std::pair<bool, bool>> warmUpDropKeys;
    // The model's lifecycle, made and dropped with the model by the accounts.
    QPointer<RiderAppLifecycle> lifecycle;
    QMetaObject::Connection applicationState; // set while the view is there
    bool minimized = false;
    Qt::ApplicationState state = Qt::ApplicationInactive; // the application's, as last told
    std::optional<TaskHandle<>> accountCheck;
};

} // namespace tarvik
