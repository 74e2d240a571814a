#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The button of a connected-app row: shown or not, its title, its symbol and the identifier it
// is performed (and named) by.
class RideConnectedAction {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString identifier MEMBER identifier CONSTANT)

public:
    bool shown = false;
    QString title;
    QString symbol;
    QString identifier;

    bool operator==(const RideConnectedAction&) const = default;
};

// A connected service's row of a finished ride: its identifier, logo and name, its status
// ("done", "failed", ...) and status text, whether it spins, its button and the failure under
// it (empty: none).
class RideConnectedRow {
    Q_GADGET
    Q_PROPERTY(QString identifier MEMBER identifier CONSTANT)
    Q_PROPERTY(QString assetName MEMBER assetName CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(bool spinner MEMBER spinner CONSTANT)
    Q_PROPERTY(tarvik::RideConnectedAction action MEMBER action CONSTANT)
    Q_PROPERTY(QString error MEMBER error CONSTANT)

public:
    QString identifier;
    QString assetName;
    QString name;
    QString status;
    QString statusText;
    bool spinner = false;
    RideConnectedAction action;
    QString error;

    bool operator==(const RideConnectedRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideConnectedAction)
Q_DECLARE_METATYPE(tarvik::RideConnectedRow)
