#pragma once

#include "Controller/DesktopControllerHighlight.h"
#include "Controller/DesktopControllerNavigator.h"

#include <QQuickItem>
#include <QRectF>

namespace tarvik {

// What the tests read inside DesktopControllerNavigator: state the program keeps to itself.
struct DesktopControllerNavigatorInternals {
    // The focused control, or null.
    static QQuickItem* focusedItem(const DesktopControllerNavigator& it)
    {
        if (!it.state.focused)
            return nullptr;
        auto found = it.known.find(*it.state.focused);
        return found == it.known.end() ? nullptr : found->second.data();
    }
    // Where the ring is drawn (window coordinates), empty while it is not drawn.
    static QRectF ringFrame(const DesktopControllerNavigator& it)
    {
        return it.highlight ? it.highlight->ring() : QRectF();
    }
};

} // namespace tarvik
