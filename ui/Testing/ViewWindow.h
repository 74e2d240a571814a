#pragma once

#include "Testing/QmlViewHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

namespace tarvik::testing {

// The window of one view, found through as the main window's tests find theirs: items by name
// anywhere under the window's content (the popups' overlay included), shown when they and all
// their parents are visible and not transparent.
class ViewWindow {
public:
    QQuickWindow* window() const { return host.window.get(); }
    QList<QQuickItem*> items(const char* objectName) const
    {
        QList<QQuickItem*> found;
        if (window())
            QmlViewHost::collect(window()->contentItem(), QString::fromLatin1(objectName), found);
        return found;
    }
    QQuickItem* item(const char* objectName) const
    {
        const auto found = items(objectName);
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem* visibleItem(const char* objectName) const
    {
        for (auto* found : items(objectName))
            if (shown(found))
                return found;
        return nullptr;
    }
    QString text(const char* objectName) const
    {
        auto* found = visibleItem(objectName);
        return found ? found->property("text").toString() : QString();
    }
    void settle() { host.settle(); }
    void click(QQuickItem* target) { host.click(target); }
    void key(int code) { host.key(code); }

    QmlViewHost host;
    QStringList& warnings = host.warnings;

private:
    static bool shown(QQuickItem* item)
    {
        for (auto* at = item; at; at = at->parentItem())
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        return true;
    }
};

} // namespace tarvik::testing
