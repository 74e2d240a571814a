#pragma once

#include "updates/install/MacInstallEnvironment.h"

namespace tarvik {

class MacUpdateExchange;

// One run of the helper's install transaction, made from its environment on the helper's worker
// thread. It holds the helper's state lock and, from the moment the app has quit until just
// before the relaunch, the exchange folder's launch lock exclusively; releasing the transaction
// gives both back.
class MacInstallTransaction {
public:
    explicit MacInstallTransaction(MacInstallEnvironment env) : env(std::move(env)) {}
    ~MacInstallTransaction();
    MacInstallTransaction(const MacInstallTransaction&) = delete;
    MacInstallTransaction& operator=(const MacInstallTransaction&) = delete;

    // Takes "launch.lock" exclusively once no app instance runs, polling until `deadline` (on
    // env.uptime); at least one attempt is made. The app is asked before the lock and again
    // after it was granted, so an instance starting in between makes it let go and try again.
    bool acquireInterlock(const MacUpdateExchange& exchange, double deadline);
    // Unlocks and closes the launch lock, if held.
    void releaseInterlock();

    const MacInstallEnvironment env;
    int lockFD = -1;
    int interlockFD = -1;
};

} // namespace tarvik
