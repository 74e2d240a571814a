#pragma once

#include "ride/hud/live/DeskEmoteButton.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// The emote strip beside the nearby panel while the rider may send: where it stands in the
// panel's coordinates, whom it sends to ("everyone" or "rider-<id>") and its six buttons.
class DeskEmoteStrip {
    Q_GADGET
    Q_PROPERTY(bool visible MEMBER visible CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEmoteButton> buttons MEMBER buttons CONSTANT)

public:
    bool visible = false;
    double x = 0;
    double y = 0;
    QString key;
    QList<DeskEmoteButton> buttons;

    bool operator==(const DeskEmoteStrip&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEmoteStrip)
