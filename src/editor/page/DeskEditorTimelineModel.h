#pragma once

#include "editor/DeskEditorHandle.h"
#include "editor/DeskEditorPlot.h"
#include "editor/DeskPlacedBlock.h"
#include "editor/page/DeskBlockMenuEntry.h"
#include "editor/page/DeskTimelineBlock.h"
#include "editor/page/DeskTimelineHandle.h"
#include "editor/session/WorkoutEditorSession.h"
#include "training/TrainingZoneSet.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tarvik {

// The interactive power profile of the editor: one target per block, the drag handles of the
// selected block, the drop marker of a preset dragged over it. A block drag moves the block
// live, a handle drag sets one field from the value at the drag's start and its whole
// translation; the scale is frozen while a drag lasts and each drag is one undo step. Main
// thread; the canvas reads `plot()` and `items()` to draw.
class DeskEditorTimelineModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY geometryChanged)
    Q_PROPERTY(QList<tarvik::DeskTimelineBlock> blocks READ blocks NOTIFY geometryChanged)
    Q_PROPERTY(QList<tarvik::DeskTimelineHandle> handles READ handles NOTIFY geometryChanged)
    Q_PROPERTY(double plotTop READ plotTop CONSTANT)
    Q_PROPERTY(double span READ span NOTIFY geometryChanged)
    Q_PROPERTY(int dropSlot READ dropSlot NOTIFY dropChanged)
    Q_PROPERTY(double dropX READ dropX NOTIFY dropChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)

public:
    DeskEditorTimelineModel(std::shared_ptr<WorkoutEditorSession> session, int ftp, TrainingZoneSet zones,
                            QObject* parent = nullptr);

    double width() const { return viewWidth; }
    void setWidth(double value);
    double height() const { return viewHeight; }
    void setHeight(double value);
    DeskEditorPlot plot() const;
    std::vector<DeskPlacedBlock> items() const;
    const std::optional<Uuid>& selection() const { return editor->selection(); }
    int ftp() const { return ftpWatts; }
    const TrainingZoneSet& zones() const { return zoneSet; }
    QList<DeskTimelineBlock> blocks() const;
    QList<DeskTimelineHandle> handles() const;
    double plotTop() const { return DeskEditorPlot::topMargin; }
    double span() const { return plot().span(); }
    int dropSlot() const { return slotUnderDrag.value_or(-1); }
    double dropX() const;
    bool dragging() const { return before.has_value(); }

    // A click on the background clears the selection; on a block selects it.
    Q_INVOKABLE void clickBackground();
    Q_INVOKABLE void clickBlock(const QString& id);
    // A block drag (after 4 pt of movement) at the pointer's x.
    Q_INVOKABLE void dragBlock(const QString& id, double x);
    // A handle drag with the translation since it began.
    Q_INVOKABLE void dragHandle(const QString& handle, double dx, double dy);
    // Ends whatever drag runs: one undo record when the drafts changed. Safe to call twice.
    Q_INVOKABLE void endDrag();
    // A preset dragged over the timeline at x; leaving it; dropping a text at x (false when it
    // is no preset payload).
    Q_INVOKABLE void dragOver(double x);
    Q_INVOKABLE void dragExit();
    Q_INVOKABLE bool drop(const QString& text, double x);
    // The context menu of a block: its entries and their commands.
    Q_INVOKABLE QList<tarvik::DeskBlockMenuEntry> menu(const QString& id) const;
    Q_INVOKABLE void perform(const QString& id, const QString& action);

signals:
    void geometryChanged();
    void dropChanged();
    void dragChanged();

private:
    void begin();
    int slotAt(double x) const;

    std::shared_ptr<WorkoutEditorSession> editor;
    int ftpWatts;
    TrainingZoneSet zoneSet;
    double viewWidth = 0;
    double viewHeight = 0;
    std::optional<DeskEditorPlot::Scale> frozen;
    std::optional<std::vector<BlockDraft>> before;
    std::optional<Uuid> dragged;
    std::optional<int> slotUnderDrag;
};

} // namespace tarvik
