#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// An item of a tab's context menu: its title, what it does ("customize", "reset", "removeTab"
// or "deletePreset"), whether it can be picked and whether it destroys.
class RidePageMenuItem {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool destructive MEMBER destructive CONSTANT)

public:
    QString title;
    QString action;
    bool enabled = false;
    bool destructive = false;

    bool operator==(const RidePageMenuItem&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageMenuItem)
