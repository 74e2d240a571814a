/*
 * Works out window sizes from a screen's available area less the window's frame. place() sets the
 * minimum and the first geometry, and later screen changes go back through clampMinimum() alone.
 */
#include "MainWindowFit.h"

#include <QScreen>
#include <QVariant>

#include <algorithm>

namespace tarvik {

MainWindowFit* MainWindowFit::create(QQmlEngine*, QJSEngine*)
{
    return new MainWindowFit;
}

QSize MainWindowFit::clamped(QSize wanted, const QRect& available, const QMargins& frame)
{
    if (available.isEmpty())
        return wanted;
    // At least 1, even where the frame is larger than the area. With 1366x768 available and a 30
    // px title bar as the only frame, 1280x820 becomes 1280x738.
    const int width = std::max(1, available.width() - frame.left() - frame.right());
    const int height = std::max(1, available.height() - frame.top() - frame.bottom());
    return {std::min(wanted.width(), width), std::min(wanted.height(), height)};
}

QRect MainWindowFit::firstGeometry(const QRect& available, const QMargins& frame)
{
    const QSize size = clamped(firstContent, available, frame);
    if (available.isEmpty())
        return {QPoint(0, 0), size};
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    // The window is centred with its frame, but the position returned is the content's, so the
    // left and top margins are added back. On 1920x1040 at the origin with a 30 px title bar,
    // 1440x900 lands at (240, 85).
    return {QPoint(available.x() + (available.width() - outerWidth) / 2 + frame.left(),
                   available.y() + (available.height() - outerHeight) / 2 + frame.top()),
            size};
}

void MainWindowFit::place(QWindow* window)
{
    if (!window)
        return;
    clampMinimum(window);
    if (QScreen* screen = window->screen())
        window->setGeometry(firstGeometry(screen->availableGeometry(), window->frameMargins()));
    // Only once per window: a later screen changes the minimum, never the rider's own size.
    if (!window->property("tarvikFitted").toBool()) {
        window->setProperty("tarvikFitted", true);
        const QPointer<QWindow> watched = window;
        connect(window, &QWindow::screenChanged, this, [this, watched] {
            if (watched)
                clampMinimum(watched);
        });
    }
}

void MainWindowFit::bringForward(QWindow* window)
{
    if (!window)
        return;
    window->setVisible(true);
    // Clears the minimized flag alone, so a maximized or full-screen flag set beside it survives.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}

void MainWindowFit::clampMinimum(QWindow* window)
{
    const QScreen* screen = window->screen();
    // Without a screen the empty area makes clamped() return the full minimum.
    window->setMinimumSize(clamped(minimumContent, screen ? screen->availableGeometry() : QRect(), window->frameMargins()));
}

} // namespace tarvik
