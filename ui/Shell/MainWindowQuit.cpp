/*
 * Watches the window's events and puts each close to the delegate: a refusal stops the event here,
 * otherwise it goes on to the window.
 */
#include "MainWindowQuit.h"

#include "app/DesktopAppDelegate.h"

#include <QEvent>

namespace tarvik {

MainWindowQuit::MainWindowQuit(DesktopAppDelegate& delegate, QWindow* window) : delegate(delegate), window(window)
{
    if (window)
        window->installEventFilter(this);
}

MainWindowQuit::~MainWindowQuit()
{
    if (window)
        window->removeEventFilter(this);
}

void MainWindowQuit::quit()
{
    delegate.requestQuit();
}

bool MainWindowQuit::eventFilter(QObject* watched, QEvent* event)
{
    // requestQuit() comes last so that other events never ask it.
    if (watched == window && event->type() == QEvent::Close && !delegate.requestQuit()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvik
