#pragma once

#include "updates/UpdateInstallBlocker.h"

#include <functional>
#include <optional>

namespace tarvik {

// The update client's side of launching and quitting: the interlock that keeps the helper from
// swapping the install while this process runs, and the hand-over of a ready update at quit.
class MacUpdateInstaller {
public:
    // Returns once the process may open rider data; refusal and hand-over end the process.
    static void recordLaunch(double wait, const std::function<void()>& beforeHandover = {},
                             const std::function<void()>& refuse = {});
    // Reports the last install and starts the periodic checks where updates are available.
    static void start();
    // Set by the updates page's restart action just before it asks the app to quit.
    static inline bool restartRequested = false;

    struct HandOff {
        std::optional<UpdateInstallBlocker> blocker;
        bool sessionEnding = false;
    };
    // Takes and clears `restartRequested`; installs a ready update only when nothing blocks and
    // the session is not ending.
    static void handOffIfReady(std::optional<UpdateInstallBlocker> blocker, bool sessionEnding);
    // The last hand-over asked for, until the update client exists.
    static inline std::optional<HandOff> lastHandOff;
};

} // namespace tarvik
