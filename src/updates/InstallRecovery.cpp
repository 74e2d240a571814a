#include "updates/InstallRecovery.h"

namespace tarvik {

InstallRecovery::Action InstallRecovery::action(const InstallJournal& journal, Installed installed, bool newBuildRan)
{
    using Phase = InstallJournal::Phase;
    if (journal.phase == Phase::preparing)
        return Action::abandon;
    if (journal.isFinished())
        return Action::nothing;
    switch (installed) {
    case Installed::newBuild:
        return newBuildRan ? Action::commit : Action::keepInstalled;
    case Installed::unknown:
        return Action::giveUp;
    case Installed::oldBuild:
        // Once the new build may have been started, finding the old one means something undid the swap.
        if (journal.phase == Phase::relaunching || journal.phase == Phase::installed || journal.relaunchAttempted)
            return Action::giveUp;
        return Action::abandon;
    }
    return Action::giveUp;
}

} // namespace tarvik
