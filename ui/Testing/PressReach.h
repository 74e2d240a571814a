#pragma once

// What a rider without a mouse can reach in a window: the Tab order, and every control a click
// presses, read the way the keyboard and assistive tools read them. A view test lists what falls
// short; an empty list means a rider on the keyboard, a screen reader or a controller can do
// everything the mouse can.

#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace tarvik::testing {

class PressReach {
public:
    // The items Tab visits, in order, from the window's content until the chain comes round.
    static QList<QQuickItem*> tabChain(QQuickWindow* window);

    // Under `root`, what a rider without a mouse cannot use, one line each ("<what>: <item>"):
    // - a shown, enabled click area (a MouseArea or TapHandler for the left button) that is not
    //   inside a control Tab reaches and assistive tools press, unless it says `pointerOnly`
    //   (a backdrop whose key is Escape, a drag surface with its own keys);
    // - a shown, enabled button, row, tab, link, switch or menu row that Tab never reaches, that
    //   offers no press or toggle action, or that has no name;
    // - a shown, editable text field that Tab never reaches.
    static QStringList shortfalls(QQuickWindow* window, QQuickItem* root);

    // Carries out the item's assistive press (or toggle, where it offers no press) action;
    // false when it offers neither.
    static bool press(QQuickItem* item);

    // The item's place in the tree by object names, for messages.
    static QString describe(QQuickItem* item);
};

} // namespace tarvik::testing
