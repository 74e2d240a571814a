#include "DeskNotifications.h"

#include <QQmlEngine>

namespace tarvik {

DeskNotifications& DeskNotifications::shared()
{
    // Kept for the process; every engine shares it.
    static auto* instance = new DeskNotifications();
    return *instance;
}

DeskNotifications* DeskNotifications::create(QQmlEngine*, QJSEngine*)
{
    DeskNotifications* instance = &shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

} // namespace tarvik
