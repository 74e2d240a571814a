#include "DeskFullScreen.h"

#include "storage/UserDefaultsKeyValueStore.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(fullScreenLog, "tarvik.desktop")

} // namespace

DeskFullScreen::DeskFullScreen(std::shared_ptr<KeyValueStore> store, QObject* parent)
    : QObject(parent), store(std::move(store))
{
}

DeskFullScreen* DeskFullScreen::create(QQmlEngine*, QJSEngine*)
{
    // One per process: every engine gets the same instance, and it stays for the process.
    static DeskFullScreen* shared = new DeskFullScreen(UserDefaultsKeyValueStore::standard());
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

bool DeskFullScreen::opensFullScreen(KeyValueStore& store)
{
    try {
        return store.read(key) != std::optional<std::string>("false");
    } catch (const std::exception& error) {
        qCWarning(fullScreenLog) << "full-screen state not read:" << error.what();
        return true;
    }
}

void DeskFullScreen::launch(QWindow* window)
{
    if (!window || followed)
        return;
    followed = window;
    connect(window, &QWindow::visibilityChanged, this, &DeskFullScreen::note);
    if (opensFullScreen(*store) && window->visibility() != QWindow::FullScreen)
        window->showFullScreen();
}

void DeskFullScreen::enterForRide(QWindow* window)
{
    if (!window || window->visibility() == QWindow::FullScreen)
        return;
    entered = true;
    wasMaximized = window->visibility() == QWindow::Maximized;
    normalGeometry = window->geometry();
    window->showFullScreen();
}

void DeskFullScreen::leaveAfterRide(QWindow* window)
{
    if (!entered)
        return;
    entered = false;
    if (!window || window->visibility() != QWindow::FullScreen)
        return;
    // Leaving full screen takes a window manager back to a normal window of the size it thinks
    // the window had: a maximised one would be windowed, a windowed one may change its size.
    if (wasMaximized) {
        window->showMaximized();
        return;
    }
    window->showNormal();
    if (normalGeometry.isValid() && window->geometry() != normalGeometry)
        window->setGeometry(normalGeometry);
}

void DeskFullScreen::note(QWindow::Visibility visibility)
{
    // Hiding the window on quit is no change of its full-screen state, and a full screen the
    // ride made is not the rider's choice.
    if (visibility == QWindow::Hidden || entered)
        return;
    try {
        store->write(key, visibility == QWindow::FullScreen ? "true" : "false");
    } catch (const std::exception& error) {
        qCWarning(fullScreenLog) << "full-screen state not kept:" << error.what();
    }
}

} // namespace tarvik
