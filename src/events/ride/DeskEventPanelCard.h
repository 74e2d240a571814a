#pragma once

#include "events/ride/DeskEventPanelStatusLine.h"

#include <QMetaType>
#include <QString>

namespace tarvik {

// The group panel while an event has time left: the eyebrow, the kind's icon and tone in each
// look, the title, the time left, the share of the set length ridden (0 to 1) and the status.
class DeskEventPanelCard {
    Q_GADGET
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString toneLight MEMBER toneLight CONSTANT)
    Q_PROPERTY(QString toneDark MEMBER toneDark CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString clock MEMBER clock CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(tarvik::DeskEventPanelStatusLine status MEMBER status CONSTANT)

public:
    QString eyebrow;
    QString icon;
    QString toneLight;
    QString toneDark;
    QString title;
    QString clock;
    double progress = 0;
    DeskEventPanelStatusLine status;

    bool operator==(const DeskEventPanelCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEventPanelCard)
