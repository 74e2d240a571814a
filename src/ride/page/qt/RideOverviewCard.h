#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A number card of a ride's overview: its metric kind, its title (empty: the kind's own) and
// its value.
class RideOverviewCard {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString kind;
    QString title;
    QString value;

    bool operator==(const RideOverviewCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideOverviewCard)
