#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace tarvik {

class DesktopAppDelegate;

// Closing the main window is a quit request that the app delegate may refuse: the home asks
// "Done for today?", a ride without a home asks its modal question. "Quit tarvik" (Ctrl+Q) closes
// the window, and the tray's quit asks the same, so each quit takes this one question.
class MainWindowQuit final : public QObject {
public:
    MainWindowQuit(DesktopAppDelegate& delegate, QWindow* window);
    ~MainWindowQuit() override;

    // A quit from outside the window (the tray's "Quit tarvik", which any program of the
    // rider's session can click over D-Bus): the delegate's question, whether or not the window
    // shows, and the app ends only when it says so.
    void quit();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopAppDelegate& delegate;
    QPointer<QWindow> window;
};

} // namespace tarvik
