#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One option of a segmented choice of the editor (block kind, ramp kind, visibility): the value
// it sets and its label.
class DeskEditorChoice {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString value;
    QString label;

    bool operator==(const DeskEditorChoice&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorChoice)
