#pragma once

#include "editor/page/DeskShapeSegment.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// One preset of the palette: its place (Alt and `digit` add it), its texts, the payload a drag
// carries and the shape of its block.
class DeskEditorPreset {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(int digit MEMBER digit CONSTANT)
    Q_PROPERTY(QString payload MEMBER payload CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskShapeSegment> segments MEMBER segments CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString accessible MEMBER accessible CONSTANT)

public:
    int index = 0;
    QString title;
    QString detail;
    int digit = 0;
    QString payload;
    QList<DeskShapeSegment> segments;
    QString tooltip;
    QString accessible;

    bool operator==(const DeskEditorPreset&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorPreset)
