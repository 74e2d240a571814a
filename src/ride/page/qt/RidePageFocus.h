#pragma once

#include "ride/page/RidePageSelection.h"
#include "training/Workout.h"

#include "ride/page/qt/RidePageLitRange.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace tarvik {

// The shared focus of one ride page: the second under the pointer, the lit ranges, the pinned
// second and the selection. Every widget of the page reads and writes the same object, so a
// hover on one chart moves the cursor of every other. Setters notify only on a real change.
class RidePageFocus : public QObject {
    Q_OBJECT
    Q_PROPERTY(int hoverSecond READ hoverSecondOrNone WRITE setHoverSecondOrNone NOTIFY hoverSecondChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(int pinnedSecond READ pinnedSecondOrNone WRITE setPinnedSecondOrNone NOTIFY pinnedSecondChanged)
    // [[start, end], ...] of the lit ranges; empty without a highlight.
    Q_PROPERTY(QList<tarvik::RidePageLitRange> highlightRanges READ highlightRanges NOTIFY highlightChanged)
    Q_PROPERTY(bool hasHighlight READ hasHighlight NOTIFY highlightChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY blocksChanged)

public:
    explicit RidePageFocus(std::vector<RideStep> steps = {}, std::vector<RideBlock> blocks = {},
                           std::optional<RidePageSelection> selection = std::nullopt, QObject* parent = nullptr);

    const std::optional<int>& hoverSecond() const { return hover; }
    const std::optional<std::vector<RideSecondRange>>& highlight() const { return lit; }
    const std::optional<int>& pinnedSecond() const { return pinned; }
    const std::optional<RidePageSelection>& selection() const { return selected; }
    const std::vector<RideStep>& steps() const { return stepList; }
    const std::vector<RideBlock>& blocks() const { return blockList; }

    void setHoverSecond(std::optional<int> second);
    void setHighlight(std::optional<std::vector<RideSecondRange>> ranges);
    void setPinnedSecond(std::optional<int> second);
    void setSelection(std::optional<RidePageSelection> selection);
    void setBlocks(std::vector<RideBlock> blocks);

    const RideStep* step(int second) const { return RidePageSelection::stepAt(stepList, second); }
    const RideBlock* block(int second) const { return RidePageSelection::blockAt(blockList, second); }
    // Selects the planned block under a click, or unselects it when it is selected already.
    Q_INVOKABLE void pick(int second);
    std::optional<int> litStepID() const;
    // Re-titles the blocks after the planned workout and keeps a selected block's title in step.
    void name(const std::optional<Workout>& workout, std::optional<int> ftp);
    std::optional<std::vector<RideSecondRange>> litRanges(bool selects) const;

    int hoverSecondOrNone() const { return hover.value_or(-1); }
    void setHoverSecondOrNone(int second) { setHoverSecond(second < 0 ? std::nullopt : std::optional<int>(second)); }
    bool hasSelection() const { return selected.has_value(); }
    QString selectionTitle() const;
    int pinnedSecondOrNone() const { return pinned.value_or(-1); }
    void setPinnedSecondOrNone(int second) { setPinnedSecond(second < 0 ? std::nullopt : std::optional<int>(second)); }
    QList<RidePageLitRange> highlightRanges() const;
    bool hasHighlight() const { return lit.has_value(); }
    int blockCount() const { return static_cast<int>(blockList.size()); }
    // Whether the highlight is exactly the one range start ..< end.
    Q_INVOKABLE bool isHighlight(int start, int end) const;
    // Lights the one range start ..< end; `unlightRange` clears the highlight only while it is
    // still exactly that range, so a leave never takes away what another widget lit since.
    Q_INVOKABLE void lightRange(int start, int end);
    Q_INVOKABLE void unlightRange(int start, int end);
    Q_INVOKABLE void clearHighlight() { setHighlight(std::nullopt); }

signals:
    void hoverSecondChanged();
    void highlightChanged();
    void pinnedSecondChanged();
    void selectionChanged();
    void blocksChanged();

private:
    std::optional<int> hover;
    std::optional<std::vector<RideSecondRange>> lit;
    std::optional<int> pinned;
    std::optional<RidePageSelection> selected;
    std::vector<RideStep> stepList;
    std::vector<RideBlock> blockList;
};

} // namespace tarvik
