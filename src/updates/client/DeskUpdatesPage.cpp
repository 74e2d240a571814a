/*
 * Maps a phase to a fixed snapshot of the page, so a new phase needs a new page. Whatever a branch
 * does not set keeps its empty default, and the action stays disabled unless enabled here.
 */
#include "updates/client/DeskUpdatesPage.h"

#include "foundation/StringTable.h"
#include "updates/client/UpdateCopy.h"

#include <algorithm>
#include <variant>

namespace tarvik {

using Phase = AppUpdaterPhase;

DeskUpdatesPage::DeskUpdatesPage(const AppUpdaterPhase& phase, const Blocker& blocker) : status(UpdateCopy::status(phase))
{
    const auto& value = phase.value;
    if (std::holds_alternative<Phase::Unavailable>(value))
        return;
    if (std::holds_alternative<Phase::Ready>(value)) {
        action = Action::install;
        // An empty function counts as nothing holding the install back.
        const auto held = blocker ? blocker() : std::nullopt;
        actionEnabled = !held;
        if (held) {
            footer = localizedText(message(*held));
            actionHelp = footer;
        }
        return;
    }
    footer = localizedText(backgroundFooter);
    action = Action::check;
    if (const auto* downloading = std::get_if<Phase::Downloading>(&value)) {
        // Returns with the check action shown but disabled. A fraction of 1.2 would become 1.0.
        progress = std::clamp(downloading->fraction, 0.0, 1.0);
        return;
    }
    // Leaves the check enabled for Idle, UpToDate and each Problem.
    actionEnabled = !std::holds_alternative<Phase::Preparing>(value) && !std::holds_alternative<Phase::Checking>(value);
}

std::optional<std::string> DeskUpdatesPage::actionTitle() const
{
    if (!action)
        return std::nullopt;
    return localizedText(*action == Action::install ? std::string_view(installTitle) : UpdateCopy::checkAction);
}

} // namespace tarvik
