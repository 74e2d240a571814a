#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One zone of a "time in zone" bar, as the editor and the workout sheet hand it to the bar:
// the zone, its share of the planned time and its texts.
class DeskZoneShare {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)

public:
    int index = 0;
    double share = 0;
    QString label;   // "Z2"
    QString percent; // "25 %"
    QString help;    // "Endurance · 30:00"

    bool operator==(const DeskZoneShare&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskZoneShare)
