#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <vector>

namespace tarvik {

// One entry of a card's menu as the menu view builds it: an action, a submenu with its own
// entries, a header or a separator.
class RideHUDMenuItem {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDMenuItem> items READ itemValues CONSTANT)

public:
    QString kind; // "action", "submenu", "header" or "separator"
    QString title;
    bool enabled = false;
    bool checked = false;
    QString symbol;                     // empty for none
    std::vector<RideHUDMenuItem> items; // a submenu's

    QList<RideHUDMenuItem> itemValues() const { return {items.begin(), items.end()}; }
    bool operator==(const RideHUDMenuItem&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDMenuItem)
