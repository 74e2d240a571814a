#pragma once

#include "RiderArrivalRow.h"

#include "Riders/AccountsLogic.h"

#include "foundation/ScheduledWork.h"

#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarvik {

class RiderAccounts;
class VelmoraRideSync;

// The decisions of the main window's content over the rider accounts: which layers show, which
// arrival plays, whether "Profiles" is offered, the launch logo's one claim per process and the
// routing of opened links. The view keeps only geometry; every rule lives here.
class RiderRootLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    friend struct RiderRootLogicInternals;
    QML_ELEMENT
    Q_MOC_INCLUDE("app/RiderAccounts.h")
    // The home page's sign-in cover reports true while it covers the page.
    Q_PROPERTY(bool signInCovers READ signInCovers WRITE setSignInCovers NOTIFY signInCoversChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasModel READ hasModel NOTIFY stateChanged)
    // Bumped whenever the open model is replaced (another rider, or the same rider opened again),
    // so the rider layer builds a fresh RootView.
    Q_PROPERTY(int modelGeneration READ modelGeneration NOTIFY modelGenerationChanged)
    Q_PROPERTY(bool showsPicker READ showsPicker NOTIFY stateChanged)
    Q_PROPERTY(bool showsAddRider READ showsAddRider NOTIFY stateChanged)
    Q_PROPERTY(QString gate READ gate NOTIFY stateChanged)
    Q_PROPERTY(QString arriving READ arriving NOTIFY stateChanged)
    // "" while no arrival plays, else "signIn" or "rider".
    Q_PROPERTY(QString arrivalKind READ arrivalKind NOTIFY stateChanged)
    Q_PROPERTY(bool arrivesFromSignIn READ arrivesFromSignIn NOTIFY stateChanged)
    // The arriving rider's row; an empty id while none arrives.
    Q_PROPERTY(tarvik::RiderArrivalRow arrivalRider READ arrivalRider NOTIFY stateChanged)
    Q_PROPERTY(bool profilesOffered READ profilesOffered NOTIFY stateChanged)
    // The add-rider layer's sign-in: the accounts' own; null without accounts.
    Q_PROPERTY(tarvik::VelmoraRideSync* addRiderSync READ addRiderSync NOTIFY addRiderSyncChanged)
    // The accounts' message over the rider's screens, one at a time: a new one takes the place of
    // the last and goes by itself `noticeSeconds` after it first came on screen, or when the
    // rider dismisses it; "" while none.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    static constexpr double noticeSeconds = 6;

    explicit RiderRootLogic(QObject* parent = nullptr);
    ~RiderRootLogic() override;

    bool signInCovers() const { return covers; }
    void setSignInCovers(bool value);

    bool loading() const;
    bool hasModel() const;
    int modelGeneration() const { return generation; }
    bool showsPicker() const;
    bool showsAddRider() const;
    QString gate() const;
    QString arriving() const;
    QString arrivalKind() const;
    bool arrivesFromSignIn() const;
    RiderArrivalRow arrivalRider() const;
    bool profilesOffered() const;
    VelmoraRideSync* addRiderSync() const;
    QString notice() const { return shownNotice; }
    // The view shows the notice now: its time starts, once per message.
    Q_INVOKABLE void noticeOnScreen();
    // "Dismiss": the notice goes at once; the accounts' message is left as it is.
    Q_INVOKABLE void dismissNotice();
    // The stores' notices waiting (StoredDataNotices): shown at once, in place of what was shown.
    void followStoredNotices();

    // "Profiles" over an opened rider: the picker over the rider, when switching is allowed.
    Q_INVOKABLE void showProfiles();
    // "Cancel" of the add-rider layer: back to the picker, or closed when no rider exists yet.
    Q_INVOKABLE void cancelAddRider();
    // An arrival's end: clears it unless a newer arrival plays by now.
    Q_INVOKABLE void finishArrival(const QString& id);
    // Whether the RootView built now shows the launch logo: at most once per process, never
    // while an arrival plays, never in test or review runs (the claim is still used up there).
    Q_INVOKABLE bool claimLaunchLogo();

signals:
    void signInCoversChanged();
    void stateChanged();
    void modelGenerationChanged();
    void noticeChanged();
    void addRiderSyncChanged();

private:
    // Whether a RootView has already been given the launch logo in this process. Main thread only.
    static inline bool launchSplashWasPlayed = false;

    void accountsReplaced() override;
    void followModel();
    void followAddRiderSync();
    void followError();
    void setNotice(const QString& text);

    bool covers = false;
    // The notice on screen is the stores' own, not the accounts' message.
    bool storedNoticeShown = false;
    int generation = 0;
    QMetaObject::Connection modelSession;
    QMetaObject::Connection modelInvite;
    QMetaObject::Connection addRiderSession;
    QString shownNotice;
    ScheduledWork noticeExpiry;
};

} // namespace tarvik
