#pragma once

#include "editor/page/DeskEditorTimelineModel.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <set>
#include <vector>

namespace tarvik {

// Draws the editor's power profile from the timeline's plot: grid and per-cent labels, base
// line and minute labels, every block as zone-coloured pieces (free rides as a hatched band),
// the FTP line, and the outline with the summary around the selected block. It only draws.
// When blocks are added, removed or reordered, each block slides from where it showed to its
// new place (and a new one fades in) while the host runs `reorder` from 0 to 1.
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
    // How far the last change of the block list has come: 0 where the blocks showed before it,
    // 1 at their new places.
    Q_PROPERTY(double reorder READ reorder WRITE setReorder NOTIFY reorderChanged)
    // The selected block's horizontal offset from its place at this moment, for its handles.
    Q_PROPERTY(double selectionShift READ selectionShift NOTIFY reorderChanged)

public:
    explicit DeskTimelineCanvas(QQuickItem* parent = nullptr);

    DeskEditorTimelineModel* timeline() const { return model; }
    void setTimeline(DeskEditorTimelineModel* value);
    void paint(QPainter* painter) override;

    double reorder() const { return progress; }
    void setReorder(double value);
    // Where a block shows now relative to its place: the horizontal offset and the opacity.
    double shift(const Uuid& id) const;
    double arrival(const Uuid& id) const;
    double selectionShift() const;

signals:
    void changed();
    void reorderChanged();
    // The list of blocks changed: the host animates `reorder` from 0 to 1.
    void reordered();

private:
    QColor zoneColor(int zone) const;
    void follow();

    std::vector<Uuid> shownIds;
    std::map<Uuid, double> lefts;
    std::map<Uuid, double> startShift;
    std::set<Uuid> arriving;
    bool primed = false;
    double progress = 1;

    QPointer<DeskEditorTimelineModel> model;
    QVariantList zoneColors;
    QColor line, line2, ink, ink2, ink3, sun;
};

} // namespace tarvik
