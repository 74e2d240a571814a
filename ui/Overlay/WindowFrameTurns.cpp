#include "WindowFrameTurns.h"

#include <QMutex>
#include <QQuickWindow>

namespace tarvik {

namespace {

QMutex& turn()
{
    static QMutex mutex;
    return mutex;
}

// Whether this render thread holds the turn: a frame that could not begin ends without its
// end signal, and the thread keeps the turn into its next frame instead of taking it twice.
thread_local bool holding = false;

// A window whose frame could not begin and that is then hidden would keep the turn for good;
// the others wait this long for it at most, and draw without it rather than freeze.
constexpr int longestWaitMs = 250;

const char* const joinedProperty = "_tarvikFrameTurns";

} // namespace

bool WindowFrameTurns::joined(const QQuickWindow* window)
{
    return window && window->property(joinedProperty).toBool();
}

void WindowFrameTurns::join(QQuickWindow* window)
{
    if (!window || joined(window))
        return;
    window->setProperty(joinedProperty, true);
    // Both on the window's render thread (the main thread with the basic render loop).
    QObject::connect(
        window, &QQuickWindow::beforeFrameBegin, window, [] {
            if (holding)
                return;
            holding = turn().tryLock(longestWaitMs);
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::afterFrameEnd, window, [] {
            if (!holding)
                return;
            holding = false;
            turn().unlock();
        },
        Qt::DirectConnection);
}

} // namespace tarvik
