/*
 * Merges Qt's accessibility state and the controller navigator into one flag: either makes
 * active() true, and a change in either emits activeChanged. The destructor removes the observer,
 * which Qt holds by raw pointer.
 */
#include "RideAssistive.h"

#include "Controller/DesktopControllerNavigator.h"

namespace tarvik {

RideAssistive::RideAssistive(QObject* parent) : QObject(parent)
{
    QAccessible::installActivationObserver(this);
    connect(&DesktopControllerNavigator::shared(), &DesktopControllerNavigator::activeChanged, this,
            &RideAssistive::activeChanged);
}

RideAssistive::~RideAssistive()
{
    QAccessible::removeActivationObserver(this);
}

bool RideAssistive::active() const
{
    return QAccessible::isActive() || DesktopControllerNavigator::shared().isActive();
}

void RideAssistive::accessibilityActiveChanged(bool) { emit activeChanged(); }

} // namespace tarvik
