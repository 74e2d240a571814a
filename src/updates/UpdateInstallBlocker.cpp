/*
 * Maps each reason for holding an update back to a fixed English literal, so the returned view
 * stays valid for the life of the program.
 */
#include "updates/UpdateInstallBlocker.h"

namespace tarvik {

std::string_view message(UpdateInstallBlocker blocker)
{
    switch (blocker) {
    case UpdateInstallBlocker::activeRide: return "Finish your ride first. The update installs the next time you quit.";
    case UpdateInstallBlocker::unsavedRide: return "Your last ride hasn't been saved yet. The update waits until it is.";
    case UpdateInstallBlocker::unsavedWorkout: return "Save or discard your workout changes first.";
    }
    return {};
}

} // namespace tarvik
