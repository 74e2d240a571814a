#pragma once

#include "editor/page/DeskShapeSegment.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// One starter of the empty editor: its texts and the shape of its whole workout.
class DeskEditorStarter {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskShapeSegment> segments MEMBER segments CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)

public:
    int index = 0;
    QString title;
    QString detail;
    QList<DeskShapeSegment> segments;
    QString tooltip;

    bool operator==(const DeskEditorStarter&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorStarter)
