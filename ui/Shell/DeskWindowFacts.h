#pragma once

#include "account/VelmoraDisplay.h"

#include <QWindow>

#include <optional>

namespace tarvik {

// What the main window tells the backend about itself: its screen's size and scale, its content
// size and whether it is normal, maximized or in full screen. None for a window on no screen.
struct DeskWindowFacts {
    static std::optional<VelmoraDisplay> of(const QWindow* window);
    static VelmoraDisplay::WindowState state(QWindow::Visibility visibility, Qt::WindowStates states);
};

} // namespace tarvik
