#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One line under an expanded card: "AVG" and "212".
class RideHUDCardDetail {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString label;
    QString value;

    bool operator==(const RideHUDCardDetail&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDCardDetail)
