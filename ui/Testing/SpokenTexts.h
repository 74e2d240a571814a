#pragma once

// What assistive tools read under an element: a view test checks that an element the rider hears
// as one says every text it shows, in order, and that none of its texts is read again beside it.

#include <QAccessible>
#include <QQuickItem>
#include <QStringList>

namespace tarvik::testing {

// The names of the elements inside `element`, depth first, not the element's own.
inline QStringList spokenInside(QAccessibleInterface* element)
{
    QStringList names;
    if (!element)
        return names;
    for (int i = 0; i < element->childCount(); ++i) {
        QAccessibleInterface* child = element->child(i);
        if (!child)
            continue;
        if (!child->text(QAccessible::Name).isEmpty())
            names << child->text(QAccessible::Name);
        names << spokenInside(child);
    }
    return names;
}

// The texts shown under `item`, in the order of the item tree, leaving out empty and hidden ones.
inline QStringList shownTexts(QQuickItem* item)
{
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        texts << shownTexts(child);
    return texts;
}

inline QAccessibleInterface* spokenElement(QQuickItem* item)
{
    QAccessible::setActive(true);
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

} // namespace tarvik::testing
