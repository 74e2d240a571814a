#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The hero's status line: shown or not, its text, and whether the ride is saved (else it is
// still saving).
class RidePageHeroStatus {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool saved MEMBER saved CONSTANT)

public:
    bool shown = false;
    QString text;
    bool saved = false;

    bool operator==(const RidePageHeroStatus&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageHeroStatus)
