#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One button of the emote strip: its glyph, the tooltip with its key and the spoken name.
class DeskEmoteButton {
    Q_GADGET
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    QString glyph;
    QString tooltip;
    QString accessibleName;

    bool operator==(const DeskEmoteButton&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEmoteButton)
