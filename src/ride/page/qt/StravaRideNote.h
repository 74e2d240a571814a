#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The note under the Strava description choice: shown or not, its lead (empty: none) and body.
class StravaRideNote {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)

public:
    bool shown = false;
    QString lead;
    QString body;

    bool operator==(const StravaRideNote&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::StravaRideNote)
