#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One choice of the ride's view panel: its title, whether it is the one in force and whether it
// chooses the ride view itself rather than one of its looks.
class RideHUDViewOption {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool on MEMBER on CONSTANT)
    Q_PROPERTY(bool lead MEMBER lead CONSTANT)

public:
    QString title;
    bool on = false;
    bool lead = false;

    bool operator==(const RideHUDViewOption&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDViewOption)
