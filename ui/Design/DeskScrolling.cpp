/*
 * Holds one process-wide scroll state that views switch on with began() and off with ended().
 */
#include "DeskScrolling.h"

#include <QQuickItem>

namespace tarvik {

DeskScrolling& DeskScrolling::shared()
{
    // Kept for the process; every engine shares it.
    static auto* instance = new DeskScrolling();
    return *instance;
}

DeskScrolling* DeskScrolling::create(QQmlEngine*, QJSEngine*)
{
    DeskScrolling* instance = &shared();
    // Without this the QML engine would own the singleton and delete it on teardown, while other
    // engines still use it.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void DeskScrolling::began(QQuickItem* view)
{
    if (scrolling || !view || !view->window())
        return;
    scrolled = view;
    scrolling = true;
    emit activeChanged();
}

void DeskScrolling::ended()
{
    if (!scrolling)
        return;
    scrolling = false;
    scrolled = nullptr;
    emit activeChanged();
}

} // namespace tarvik
