#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The status block of the group panel: the dropped warning, or the line (its label and value)
// with the pace check ("", "below", "onPace" or "above") and its text.
class DeskEventPanelStatusLine {
    Q_GADGET
    Q_PROPERTY(bool dropped MEMBER dropped CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString check MEMBER check CONSTANT)
    Q_PROPERTY(QString checkText MEMBER checkText CONSTANT)

public:
    bool dropped = false;
    QString label;
    QString value;
    QString check;
    QString checkText;

    bool operator==(const DeskEventPanelStatusLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEventPanelStatusLine)
