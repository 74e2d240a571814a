#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A preset's tab in the page bar: its id and name, whether it is shown and whether the rider
// changed it from how it shipped.
class RidePageTab {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool changed MEMBER changed CONSTANT)

public:
    QString id;
    QString name;
    bool selected = false;
    bool changed = false;

    bool operator==(const RidePageTab&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageTab)
