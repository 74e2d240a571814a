#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// The notice under the card row as the banner reads it; an empty kind while there is none.
class RideHUDNoticeCard {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariant message MEMBER message CONSTANT)

public:
    QString kind;     // "error", "cue", "climbTop", "trainerDropped" or empty
    QVariant message; // its text, or none (a topped climb)

    bool isEmpty() const { return kind.isEmpty(); }
    bool operator==(const RideHUDNoticeCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDNoticeCard)
