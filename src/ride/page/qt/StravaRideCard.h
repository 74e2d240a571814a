#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The Strava card's button: what it does ("upload", "open", or "" for none), its title and the
// activity's address it opens.
class StravaRideAction {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)

public:
    QString kind;
    QString title;
    QString url;

    bool operator==(const StravaRideAction&) const = default;
};

// The ride page's Strava card: its status ("done", "working", "idle", "failed"; empty without
// an account), its text and its button.
class StravaRideCard {
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(tarvik::StravaRideAction action MEMBER action CONSTANT)

public:
    QString status;
    QString text;
    StravaRideAction action;

    bool operator==(const StravaRideCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::StravaRideAction)
Q_DECLARE_METATYPE(tarvik::StravaRideCard)
