#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The ANT+ stick's status line: its kind ("failed", "noStick", "needsKey", "starting", "ready";
// empty without a status) and its message.
struct DeskANTPlusLine {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)

public:
    QString kind;
    QString message;

    bool operator==(const DeskANTPlusLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskANTPlusLine)
