#pragma once

#include "DeskComingSoonLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The coming-soon page's texts for QML: a section's title and its teaser items.
class DeskComingSoon : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskComingSoon(QObject* parent = nullptr) : QObject(parent) {}
    static DeskComingSoon* create(QQmlEngine*, QJSEngine*) { return new DeskComingSoon; }

    // `section` by its case name ("events", "clubs", ...).
    Q_INVOKABLE QString title(const QString& section) const;
    // In display order.
    Q_INVOKABLE QList<tarvik::DeskComingSoonLine> items(const QString& section) const;
    // What the card shows, in order, for assistive tools: `badge`, the title, then each item's
    // title and detail.
    Q_INVOKABLE QString spoken(const QString& badge, const QString& section) const;
    // Whether the build ships `section` closed, so its page shows as coming soon.
    Q_INVOKABLE bool isClosed(const QString& section) const;
};

} // namespace tarvik
