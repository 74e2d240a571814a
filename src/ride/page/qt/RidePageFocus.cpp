/*
 * Holds the state the widgets of a ride page share and tells them when it changes. Each setter
 * goes through one compare-and-store helper, so writing an equal value emits nothing. Clicks and
 * lit steps are worked out by RidePageSelection from the steps, blocks and current state kept
 * here.
 */
#include "ride/page/qt/RidePageFocus.h"

namespace tarvik {

RidePageFocus::RidePageFocus(std::vector<RideStep> steps, std::vector<RideBlock> blocks,
                             std::optional<RidePageSelection> selection, QObject* parent)
    : QObject(parent), selected(std::move(selection)), stepList(std::move(steps)), blockList(std::move(blocks))
{
}

namespace {

// Returns whether the field took a new value. The value is stored before the caller emits, so a
// slot that reads the object back sees the new state.
template<class T>
bool change(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

void RidePageFocus::setHoverSecond(std::optional<int> second)
{
    if (change(hover, second))
        emit hoverSecondChanged();
}

void RidePageFocus::setHighlight(std::optional<std::vector<RideSecondRange>> ranges)
{
    if (change(lit, std::move(ranges)))
        emit highlightChanged();
}

void RidePageFocus::setPinnedSecond(std::optional<int> second)
{
    if (change(pinned, second))
        emit pinnedSecondChanged();
}

void RidePageFocus::setSelection(std::optional<RidePageSelection> selection)
{
    if (change(selected, std::move(selection)))
        emit selectionChanged();
}

void RidePageFocus::setBlocks(std::vector<RideBlock> blocks)
{
    if (change(blockList, std::move(blocks)))
        emit blocksChanged();
}

void RidePageFocus::pick(int second)
{
    // The current selection goes in too, since the same click either selects or clears depending
    // on it.
    setSelection(RidePageSelection::picked(stepList, blockList, selected, second));
}

std::optional<int> RidePageFocus::litStepID() const
{
    return RidePageSelection::litStepID(stepList, lit, hover);
}

void RidePageFocus::name(const std::optional<Workout>& workout, std::optional<int> ftp)
{
    // Works on a new list, because comparing it with the old one decides whether anything is
    // announced.
    auto named = RideBlock::named(blockList, workout, ftp);
    if (named == blockList)
        return;
    // Blocks are replaced first, so blocksChanged comes before selectionChanged and the search
    // below runs over the new titles.
    setBlocks(std::move(named));
    if (!selected || selected->kind != RidePageSelection::Kind::block)
        return;
    // The selected block is found by its exact start and end; when none matches, the selection
    // keeps its old title.
    for (const auto& b : blockList)
        if (b.start == selected->range.start && b.end == selected->range.end) {
            setSelection(RidePageSelection {RidePageSelection::Kind::block, {b.start, b.end}, b.title(), b.averageTargetWatts});
            return;
        }
}

std::optional<std::vector<RideSecondRange>> RidePageFocus::litRanges(bool selects) const
{
    return RidePageSelection::litRanges(lit, selected, selects);
}

QString RidePageFocus::selectionTitle() const
{
    // Gives an empty text both without a selection and for a selection without a title;
    // hasSelection tells the two apart.
    return selected && selected->title ? QString::fromStdString(*selected->title) : QString();
}

QList<RidePageLitRange> RidePageFocus::highlightRanges() const
{
    QList<RidePageLitRange> out;
    if (lit)
        for (const auto& r : *lit)
            out.push_back({r.start, r.end});
    return out;
}

bool RidePageFocus::isHighlight(int start, int end) const
{
    // Both ends must match and the range must stand alone: with 0 to 100 and 100 to 200 lit,
    // asking for 0 to 100 gives false.
    return lit && lit->size() == 1 && lit->front() == RideSecondRange {start, end};
}

void RidePageFocus::lightRange(int start, int end)
{
    // Replaces whatever was lit; ranges are not added up.
    setHighlight(std::vector<RideSecondRange> {{start, end}});
}

void RidePageFocus::unlightRange(int start, int end)
{
    // If one widget lit 0 to 100 and another has since lit 100 to 200, the first one's leave finds
    // no match and changes nothing.
    if (isHighlight(start, end))
        setHighlight(std::nullopt);
}

} // namespace tarvik
