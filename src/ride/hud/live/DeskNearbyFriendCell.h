#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A nearby row's friend mark while signed in: its kind ("friend", "requested", "incoming" or
// "none"), its label, and whether a click on it acts (accepts or asks); empty kind: no mark.
class DeskNearbyFriendCell {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool acts READ acts CONSTANT)

public:
    QString kind;
    QString label;

    // Only a request to answer or a rider to ask is a button; a friend or a sent request is a mark.
    bool acts() const { return kind == QLatin1String("none") || kind == QLatin1String("incoming"); }
    bool isEmpty() const { return kind.isEmpty(); }
    bool operator==(const DeskNearbyFriendCell&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskNearbyFriendCell)
