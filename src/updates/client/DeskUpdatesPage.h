#pragma once

#include "updates/UpdateInstallBlocker.h"
#include "updates/client/AppUpdaterPhase.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// What the Updates page shows for the updater's phase: the status sentence, the section's footer,
// the one action with whether it may be pressed and its tooltip, and the download's progress.
struct DeskUpdatesPage {
    enum class Action { install,
                        check };
    // Asked only for a ready update: what holds its install back, if anything.
    using Blocker = std::function<std::optional<UpdateInstallBlocker>()>;

    static constexpr const char* backgroundFooter = "Updates download in the background, even during a ride, and install after you quit tarvik.";
    static constexpr const char* installTitle = "Restart to update";

    std::string status;
    std::optional<std::string> footer;
    std::optional<Action> action;
    bool actionEnabled = false;
    std::optional<std::string> actionHelp;
    // From 0 to 1.
    std::optional<double> progress;

    DeskUpdatesPage(const AppUpdaterPhase& phase, const Blocker& blocker);
    DeskUpdatesPage() = default;

    // "Restart to update", "Check for updates" or none.
    std::optional<std::string> actionTitle() const;

    friend bool operator==(const DeskUpdatesPage&, const DeskUpdatesPage&) = default;
};

} // namespace tarvik
