#include "stubs/MacUpdateInstaller.h"

namespace tarvik {

void MacUpdateInstaller::recordLaunch(double, const std::function<void()>&, const std::function<void()>&)
{
    // No update store exists yet, so nothing can hold the launch lock: the launch goes through.
}

void MacUpdateInstaller::start() {}

void MacUpdateInstaller::handOffIfReady(std::optional<UpdateInstallBlocker> blocker, bool sessionEnding)
{
    restartRequested = false;
    // No verified update can be ready before the update client exists.
    lastHandOff = HandOff {blocker, sessionEnding};
}

} // namespace tarvik
