#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// An emote just sent on its way from the strip to its recipient's row (`from` and `to` are
// heights in the panel's coordinates), keyed by the send's time so that each send flies anew.
class DeskEmoteFlight {
    Q_GADGET
    Q_PROPERTY(bool visible MEMBER visible CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(double from MEMBER from CONSTANT)
    Q_PROPERTY(double to MEMBER to CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double key MEMBER key CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)

public:
    bool visible = false;
    QString glyph;
    double from = 0;
    double to = 0;
    double x = 0;
    double key = 0;
    QString tooltip;

    bool operator==(const DeskEmoteFlight&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEmoteFlight)
