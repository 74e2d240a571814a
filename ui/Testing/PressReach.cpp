/*
 * Compares what a left click can work in a Qt Quick window with what Tab and the assistive actions
 * can work, and words each gap as one line of text. The check first gathers the Tab stops into a
 * set, then goes through the visible item tree and tests the shown items as controls, as text
 * fields and as holders of click areas. Roles, names and actions come from Qt's accessibility
 * interfaces, so accessibility is switched on before a check or a press. Nothing is kept between
 * calls, so the window must have settled before it is read.
 */
#include "Testing/PressReach.h"

#include <QAccessible>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace tarvik::testing {
namespace {

bool inherits(const QObject* object, const char* className)
{
    return object->inherits(className);
}

// Visibility and enablement take in the parents' state, but opacity is the item's own: an item at
// opacity 1 inside a parent at opacity 0 still counts as shown.
bool shown(const QQuickItem* item)
{
    return item->isVisible() && item->isEnabled() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

QAccessibleInterface* spoken(QQuickItem* item)
{
    return QAccessible::queryAccessibleInterface(item);
}

QStringList actionsOf(QQuickItem* item)
{
    QAccessibleInterface* a = spoken(item);
    if (!a || !a->actionInterface())
        return {};
    return a->actionInterface()->actionNames();
}

// The increase action counts so that a slider, which is adjusted and not pressed, passes. `press`
// does not carry that action out, so an item can pass here and still get false there.
bool pressable(QQuickItem* item)
{
    const QStringList actions = actionsOf(item);
    return actions.contains(QAccessibleActionInterface::pressAction()) || actions.contains(QAccessibleActionInterface::toggleAction()) || actions.contains(QAccessibleActionInterface::increaseAction());
}

// A control the rider presses: a template button, or an item that says to assistive tools
// that it is one.
bool isControl(QQuickItem* item)
{
    if (inherits(item, "QQuickAbstractButton"))
        return true;
    QAccessibleInterface* a = spoken(item);
    if (!a)
        return false;
    switch (a->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// An object without this property gives an invalid QVariant, which reads as false, so an area or
// control is excused only when it says so itself.
bool pointerOnly(const QObject* object)
{
    return object->property("pointerOnly").toBool();
}

// A left-button click area: a MouseArea or a TapHandler that takes the left button.
bool takesClicks(const QObject* object)
{
    if (!inherits(object, "QQuickMouseArea") && !inherits(object, "QQuickTapHandler"))
        return false;
    if (!object->property("enabled").toBool())
        return false;
    const QVariant buttons = object->property("acceptedButtons");
    // The buttons are bit flags: left and right together are 3, and 3 & 1 is not zero, while right
    // alone is 2 and gives 0.
    return buttons.isValid() && (buttons.toInt() & Qt::LeftButton);
}

// Lists a parent before its children and drops a hidden item's whole subtree. Disabled or
// zero-sized items stay in, so callers still ask `shown`.
void collect(QQuickItem* item, QList<QQuickItem*>& items)
{
    if (!item->isVisible())
        return;
    items.push_back(item);
    for (QQuickItem* child : item->childItems())
        collect(child, items);
}

bool reachedBy(QQuickItem* item, const QSet<QQuickItem*>& chain)
{
    if (chain.contains(item))
        return true;
    // A focus scope (a kit button's frame) hands Tab to the control inside it.
    for (QQuickItem* inner : chain)
        if (item->isAncestorOf(inner))
            return true;
    return false;
}

} // namespace

QList<QQuickItem*> PressReach::tabChain(QQuickWindow* window)
{
    QList<QQuickItem*> chain;
    QSet<QQuickItem*> seen;
    // Follows the focus chain from `start`, which is not listed itself, until it ends, returns to
    // `start` or meets an item seen before. Passed-over items are marked as seen too, so a loop
    // that never comes back to `start` still ends. `seen` is shared by the walks below, which
    // keeps an item from being listed twice.
    const auto walk = [&](QQuickItem* start) {
        QQuickItem* at = start->nextItemInFocusChain(true);
        while (at && at != start && !seen.contains(at) && chain.size() < 5000) {
            seen.insert(at);
            if (at->activeFocusOnTab() && shown(at))
                chain.push_back(at);
            at = at->nextItemInFocusChain(true);
        }
    };
    walk(window->contentItem());
    // An open popup (a menu, a sheet) keeps Tab within itself: its chain is walked from inside.
    QList<QQuickItem*> items;
    collect(window->contentItem(), items);
    for (QQuickItem* item : items)
        if (inherits(item, "QQuickPopupItem") && shown(item))
            walk(item);
    return chain;
}

// Keeps at most four parts, the item's own last. Unnamed ancestors are skipped, while an unnamed
// item gives its class name: an unnamed QQuickText in "row" in "list" becomes list/row/QQuickText,
// followed by its accessible name in quotes if it has one.
QString PressReach::describe(QQuickItem* item)
{
    QStringList path;
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            path.prepend(at->objectName());
        else if (at == item)
            path.prepend(QString::fromLatin1(at->metaObject()->className()));
        if (path.size() >= 4)
            break;
    }
    QAccessibleInterface* a = spoken(item);
    const QString name = a ? a->text(QAccessible::Name) : QString();
    return path.join(u'/') + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

QStringList PressReach::shortfalls(QQuickWindow* window, QQuickItem* root)
{
    QAccessible::setActive(true);
    const QList<QQuickItem*> chainList = tabChain(window);
    const QSet<QQuickItem*> chain(chainList.begin(), chainList.end());
    QList<QQuickItem*> items;
    collect(root, items);

    // An item a rider can press without the mouse: Tab reaches it and it offers a press action.
    const auto usable = [&](QQuickItem* item) { return reachedBy(item, chain) && pressable(item); };

    QStringList out;
    for (QQuickItem* item : items) {
        if (!shown(item))
            continue;
        if (isControl(item) && !pointerOnly(item)) {
            if (!reachedBy(item, chain))
                out << QStringLiteral("not in the Tab order: ") + describe(item);
            if (!pressable(item))
                out << QStringLiteral("no press action: ") + describe(item);
            QAccessibleInterface* a = spoken(item);
            // A name of spaces alone counts as none. A control with no interface at all is not
            // reported here, since the missing press action above already covers it.
            if (a && a->text(QAccessible::Name).trimmed().isEmpty())
                out << QStringLiteral("no name: ") + describe(item);
        }
        if ((inherits(item, "QQuickTextInput") || inherits(item, "QQuickTextEdit")) && !item->property("readOnly").toBool() && !reachedBy(item, chain))
            out << QStringLiteral("text field not in the Tab order: ") + describe(item);

        // Click areas: the item itself (a MouseArea) and the handlers it holds.
        QList<QObject*> areas;
        if (takesClicks(item))
            areas << item;
        // Handlers are plain QObject children, not items, so `collect` never lists them. Child
        // items are left out here because they get their own turn in the outer loop.
        for (QObject* child : item->children())
            if (!qobject_cast<QQuickItem*>(child) && takesClicks(child))
                areas << child;
        for (QObject* area : areas) {
            if (pointerOnly(area))
                continue;
            // A MouseArea is an item itself, so the search for its control starts at its parent; a
            // handler's starts at the item that holds it.
            QQuickItem* owner = area == item ? item->parentItem() : item;
            // Only the nearest control around it counts: a card that is a button does not make
            // a separate click area inside it reachable.
            bool covered = false;
            for (QQuickItem* at = owner; at; at = at->parentItem()) {
                if (isControl(at) || pressable(at)) {
                    covered = usable(at);
                    break;
                }
            }
            if (!covered)
                out << QStringLiteral("mouse only: ") + describe(owner ? owner : item);
        }
    }
    // Two areas in one owner, or two items with the same description, give equal lines, and one of
    // them is enough.
    out.removeDuplicates();
    return out;
}

bool PressReach::press(QQuickItem* item)
{
    QAccessible::setActive(true);
    QAccessibleInterface* a = spoken(item);
    if (!a || !a->actionInterface())
        return false;
    const QStringList actions = a->actionInterface()->actionNames();
    // Press is tried before toggle and the first one offered ends the search, so an item offering
    // both is acted on once and not switched back.
    for (const QString& action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        if (actions.contains(action)) {
            a->actionInterface()->doAction(action);
            return true;
        }
    }
    return false;
}

} // namespace tarvik::testing
