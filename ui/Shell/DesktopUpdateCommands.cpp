/*
 * Ties a menu command to an updater: enabled() reads the updater's current phase, and phase
 * changes are passed on as changed(). Choosing the command asks for the window, then the Updates
 * pane, then starts the check as a task.
 */
#include "DesktopUpdateCommands.h"

#include "DeskNotifications.h"

#include "foundation/qt/TaskHandle.h"
#include "updates/client/AppUpdater.h"

#include <variant>

namespace tarvik {

using Phase = AppUpdaterPhase;

DesktopUpdateCommands::DesktopUpdateCommands(QObject* parent) : QObject(parent) {}

QObject* DesktopUpdateCommands::updaterObject() const
{
    return current;
}

void DesktopUpdateCommands::setUpdaterObject(QObject* value)
{
    auto* updater = qobject_cast<AppUpdater*>(value);
    if (updater == current)
        return;
    // Without this the previous updater would go on raising changed().
    disconnect(phaseWatch);
    current = updater;
    if (updater)
        phaseWatch = connect(updater, &AppUpdater::phaseChanged, this, &DesktopUpdateCommands::changed);
    emit changed();
}

bool DesktopUpdateCommands::enabled() const
{
    if (!current)
        return false;
    const auto& phase = current->phase().value;
    // Phases not listed here disable the command, so a newly added phase does too until it is
    // listed.
    return std::holds_alternative<Phase::Idle>(phase) || std::holds_alternative<Phase::UpToDate>(phase) || std::holds_alternative<Phase::Ready>(phase) || std::holds_alternative<Phase::Problem>(phase);
}

void DesktopUpdateCommands::checkForUpdates()
{
    // A disabled item's shortcut does nothing.
    if (!enabled())
        return;
    emit openWindow(QStringLiteral("main"));
    DeskNotifications::shared().postOpenDesktopUpdates();
    // The captured QPointer reads null if the updater is destroyed before the body runs.
    TaskHandle<>::start([updater = current]() -> QCoro::Task<> {
        if (updater)
            co_await updater->check();
    });
}

} // namespace tarvik
