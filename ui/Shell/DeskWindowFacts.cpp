/*
 * Turns a live window into the display record for the backend, reading it afresh on each call and
 * keeping nothing.
 */
#include "DeskWindowFacts.h"

#include <QScreen>

namespace tarvik {

// Either source is enough: a maximized flag counts even while the visibility says something else.
VelmoraDisplay::WindowState DeskWindowFacts::state(QWindow::Visibility visibility, Qt::WindowStates states)
{
    // Full screen wins over maximized when both are set.
    if (visibility == QWindow::FullScreen || states.testFlag(Qt::WindowFullScreen))
        return VelmoraDisplay::WindowState::fullscreen;
    if (visibility == QWindow::Maximized || states.testFlag(Qt::WindowMaximized))
        return VelmoraDisplay::WindowState::maximized;
    return VelmoraDisplay::WindowState::normal;
}

std::optional<VelmoraDisplay> DeskWindowFacts::of(const QWindow* window)
{
    if (!window || !window->screen())
        return std::nullopt;
    const QScreen* screen = window->screen();
    VelmoraDisplay facts;
    // Qt reports these sizes in device-independent pixels, so the scale travels with them:
    // 1280x720 at 1.5 covers 1920x1080 physical pixels.
    facts.screen = {double(screen->geometry().width()), double(screen->geometry().height())};
    facts.scale = screen->devicePixelRatio();
    facts.window = {double(window->width()), double(window->height())};
    facts.state = state(window->visibility(), window->windowStates());
    return facts;
}

} // namespace tarvik
