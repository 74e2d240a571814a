#include "DeskUpdates.h"

#include <QQmlEngine>

namespace tarvik {

DeskUpdates& DeskUpdates::shared()
{
    static auto* instance = new DeskUpdates();
    return *instance;
}

DeskUpdates* DeskUpdates::create(QQmlEngine*, QJSEngine*)
{
    DeskUpdates* instance = &shared();
    // The process keeps it: the engine must not delete it.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void DeskUpdates::setUpdater(QObject* updater)
{
    if (current == updater)
        return;
    current = updater;
    emit updaterChanged();
}

} // namespace tarvik
