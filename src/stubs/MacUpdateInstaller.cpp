#include "stubs/MacUpdateInstaller.h"

namespace tarvik {

void MacUpdateInstaller::recordLaunch(double, const std::function<void()>&, const std::function<void()>&)
{
    // No update store exists yet, so nothing can hold the launch lock: the launch goes through.
}

} // namespace tarvik
