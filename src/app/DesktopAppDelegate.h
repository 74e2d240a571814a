#pragma once

#include "app/RideSleepGuard.h"
#include "app/RiderAccounts.h"
#include "foundation/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class LogindSleepWatch;
class NetworkReachability;

// The decisions at the edges of the process's life: whether a quit may go ahead ("Done for
// today?" while a ride is active or saving), what is secured and handed over when the app
// terminates, and how a ride survives the computer going to sleep. Main thread only.
class DesktopAppDelegate final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool confirmingQuit READ confirmingQuit WRITE setConfirmingQuit NOTIFY confirmingQuitChanged)
    // Plain fields the desktop shell reads and writes; nobody observes them.
    Q_PROPERTY(int shells MEMBER shellCount)
    Q_PROPERTY(bool hasDraft MEMBER draft)
    Q_PROPERTY(bool confirmed MEMBER confirmedQuit)

public:
    enum class QuitDecision { terminateNow, cancel };

    static constexpr const char* quitMessage = "Done for today?";
    static constexpr const char* quitInformation = "You have a ride in progress.";
    static constexpr const char* keepRidingButton = "Keep riding";
    static constexpr const char* quitButton = "Quit";

    // What the delegate takes from the windowing side; tests replace them.
    struct Seams {
        // The modal "Done for today?" alert; true when the rider chose "Quit".
        std::function<bool()> confirmQuitWithoutShell;
        // Brings the app to the front.
        std::function<void()> activate;
        // Ends the process's event loop.
        std::function<void()> terminate;
        std::shared_ptr<const Clock> clock;
    };

    explicit DesktopAppDelegate(Seams seams, QObject* parent = nullptr);
    ~DesktopAppDelegate() override;

    // Set by the rider-change task of the main window.
    void setAccounts(RiderAccounts* value) { riderAccounts = value; }
    RiderAccounts* accounts() const { return riderAccounts; }

    // Once, when launching has finished: follow sleep, wake and session end, start the updates.
    void didFinishLaunching(LogindSleepWatch* watch);
    // From then on, the network coming back sends the open rider's queued rides.
    void followNetwork(NetworkReachability* reachability);

    // A quit request. `sessionEnding` is true when the user session is ending.
    QuitDecision shouldTerminate(bool sessionEnding);
    // A quit asked for by the window or the menu: terminates when the decision allows it.
    Q_INVOKABLE bool requestQuit();
    // The session ends (log out, power off, restart): quits without asking anything.
    void endSession();
    // Once, when termination goes ahead.
    void willTerminate();

    bool sessionEnding() const { return endingSession; }
    bool confirmingQuit() const { return confirming; }
    void setConfirmingQuit(bool value);
    int shells() const { return shellCount; }
    void setShells(int value) { shellCount = value; }
    bool hasDraft() const { return draft; }
    void setHasDraft(bool value) { draft = value; }
    bool confirmed() const { return confirmedQuit; }
    void setConfirmed(bool value) { confirmedQuit = value; }
    const std::optional<RideSleepGuard>& sleepGuard() const { return guard; }

    void onSleep();
    // The ride's trainer is looked after and the open rider's queued rides are sent.
    void onWake();
    void onNetworkBack();

signals:
    void confirmingQuitChanged();

private:
    Seams seams;
    QPointer<RiderAccounts> riderAccounts;
    int shellCount = 0;
    bool draft = false;
    bool confirming = false;
    bool confirmedQuit = false;
    bool endingSession = false;
    bool terminated = false;
    std::optional<RideSleepGuard> guard;
};

} // namespace tarvik
