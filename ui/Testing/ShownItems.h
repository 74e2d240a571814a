#pragma once

// Items a view shows, found by name: the pages' tests read what the rider sees through them.

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace tarvik::testing {

// Shown items of that name under `root`, in the order the page lays them out.
inline void collectShown(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            out.push_back(child);
        collectShown(child, name, out);
    }
}

inline QList<QQuickItem*> within(QQuickItem* root, const char* name)
{
    QList<QQuickItem*> out;
    if (root)
        collectShown(root, QString::fromLatin1(name), out);
    return out;
}

inline QStringList texts(const QList<QQuickItem*>& items)
{
    QStringList out;
    for (QQuickItem* item : items)
        out.push_back(item->property("text").toString());
    return out;
}

} // namespace tarvik::testing
