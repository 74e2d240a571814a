#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A service a finished ride went (or goes) to: its integration, name and logo, what the ride
// is there and whether it arrived.
class RideSentToApp {
    Q_GADGET
    Q_PROPERTY(QString integration MEMBER integration CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString assetName MEMBER assetName CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)

public:
    QString integration;
    QString name;
    QString assetName;
    QString label;
    bool done = false;

    bool operator==(const RideSentToApp&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideSentToApp)
