/*
 * Holds one process-wide flag and emits activeChanged only when it really changes, after the new
 * value is stored.
 */
#include "stubs/DesktopControllerNavigator.h"

namespace tarvik {

DesktopControllerNavigator& DesktopControllerNavigator::shared()
{
    static DesktopControllerNavigator navigator;
    return navigator;
}

void DesktopControllerNavigator::setActive(bool on)
{
    if (on == active)
        return;
    active = on;
    emit activeChanged();
}

} // namespace tarvik
