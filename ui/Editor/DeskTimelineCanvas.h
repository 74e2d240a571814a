#pragma once

#include "editor/page/DeskEditorTimelineModel.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {



// Draws the editor's power profile from the timeline's plot: grid and per-cent labels, base
// line and minute labels, every block as zone-coloured pieces (free rides as a hatched band),
// the FTP line, and the outline with the summary around the selected block. It only draws.
class DeskTimelineCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskEditorTimelineModel* timeline READ timeline WRITE setTimeline NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColors MEMBER zoneColors NOTIFY changed)
    Q_PROPERTY(QColor line MEMBER line NOTIFY changed)
    Q_PROPERTY(QColor line2 MEMBER line2 NOTIFY changed)
    Q_PROPERTY(QColor ink MEMBER ink NOTIFY changed)
    Q_PROPERTY(QColor ink2 MEMBER ink2 NOTIFY changed)
    Q_PROPERTY(QColor ink3 MEMBER ink3 NOTIFY changed)
    Q_PROPERTY(QColor sun MEMBER sun NOTIFY changed)

public:
    explicit DeskTimelineCanvas(QQuickItem* parent = nullptr);

    DeskEditorTimelineModel* timeline() const { return model; }
    void setTimeline(DeskEditorTimelineModel* value);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor zoneColor(int zone) const;

    QPointer<DeskEditorTimelineModel> model;
    QVariantList zoneColors;
    QColor line, line2, ink, ink2, ink3, sun;
};

} // namespace tarvik
