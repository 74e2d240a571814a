#pragma once

#include "updates/InstallJournal.h"

namespace tarvik {

// What the helper does with an unfinished journal found at its next start.
struct InstallRecovery {
    // What the helper found at the target path: the journal's fromVersion or toVersion, correctly
    // identified and signed, or anything else (including nothing readable).
    enum class Installed { oldBuild,
                           newBuild,
                           unknown };

    enum class Action {
        abandon,       // the previous build is in place: remove the work folder, mark abandoned
        keepInstalled, // the new build is in place but has not run: mark installed, keep the previous
        commit,        // the new build is in place and has run: remove the work folder, mark committed
        giveUp,        // the state cannot be trusted: mark abandoned, keep the work folder
        nothing,       // the journal is already finished
    };

    InstallRecovery() = delete;

    // A pure decision; it changes nothing.
    static Action action(const InstallJournal& journal, Installed installed, bool newBuildRan);
};

} // namespace tarvik
