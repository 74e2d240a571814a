#include "DeskFullScreen.h"

#include "app/storage/UserDefaultsKeyValueStore.h"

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

void DeskFullScreen::launch(QWindow* window)
{
    if (!window || followed)
        return;
    followed = window;
    connect(window, &QWindow::visibilityChanged, this, &DeskFullScreen::note);
    bool wasFullScreen = false;
    try {
        wasFullScreen = store->read(key) == std::optional<std::string>("true");
    } catch (const std::exception& error) {
        qCWarning(fullScreenLog) << "full-screen state not read:" << error.what();
    }
    if (wasFullScreen && window->visibility() != QWindow::FullScreen)
        window->showFullScreen();
}

void DeskFullScreen::note(QWindow::Visibility visibility)
{
    // Hiding the window on quit is no change of its full-screen state.
    if (visibility == QWindow::Hidden)
        return;
    try {
        store->write(key, visibility == QWindow::FullScreen ? "true" : "false");
    } catch (const std::exception& error) {
        qCWarning(fullScreenLog) << "full-screen state not kept:" << error.what();
    }
}

} // namespace tarvik
