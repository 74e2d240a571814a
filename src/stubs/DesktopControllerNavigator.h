#pragma once

#include <QObject>

namespace tarvik {

// Whether a game controller is driving the window's focus. Stand-in until the window shell's
// controller navigation, which replaces this body behind the same `shared()`, `isActive()` and
// `activeChanged`; here nothing ever turns it on but its owner.
class DesktopControllerNavigator : public QObject {
    Q_OBJECT
public:
    static DesktopControllerNavigator& shared();

    bool isActive() const { return active; }
    void setActive(bool on);

signals:
    void activeChanged();

private:
    bool active = false;
};

} // namespace tarvik
