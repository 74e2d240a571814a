#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace tarvik {

class DesktopAppDelegate;

// Closing the main window is a quit request that the app delegate may refuse: the home asks
// "Done for today?", a ride without a home asks its modal question. "Quit tarvik" (Ctrl+Q) closes
// the window, and the tray's quit closes every window, so each quit takes this one path.
class MainWindowQuit final : public QObject {
public:
    MainWindowQuit(DesktopAppDelegate& delegate, QWindow* window);
    ~MainWindowQuit() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopAppDelegate& delegate;
    QPointer<QWindow> window;
};

} // namespace tarvik
