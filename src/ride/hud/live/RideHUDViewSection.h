#pragma once

#include "ride/hud/live/RideHUDViewOption.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace tarvik {

// One section of the ride's view panel (the view, the map's style, its range) with its choices.
class RideHUDViewSection {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantList options READ optionValues CONSTANT)

public:
    QString title;
    QList<RideHUDViewOption> options;

    QVariantList optionValues() const
    {
        QVariantList list;
        for (const RideHUDViewOption& option : options)
            list.append(QVariant::fromValue(option));
        return list;
    }
    bool operator==(const RideHUDViewSection&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDViewSection)
