#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The pause card's two lines; empty while the ride runs.
class RideHUDPauseCard {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)

public:
    QString title;
    QString hint;

    bool isEmpty() const { return title.isEmpty(); }
    bool operator==(const RideHUDPauseCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDPauseCard)
