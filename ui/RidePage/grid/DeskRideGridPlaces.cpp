/*
 * Packs rows of cells into coordinates and hands the result to a list model and a few properties.
 * A new width, a measured cell height or a signal from the host leads to relayout(), which calls
 * place() and then apply(). Cells may report new heights while the model is being updated, so
 * relayout() guards against re-entry and repeats the pass. It also compares page revisions, so
 * that an edit can be told from an ordinary change of size or content.
 */
#include "DeskRideGridPlaces.h"

#include "ride/page/qt/RidePageHost.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr double gutter = 20;
constexpr double slotHeight = 72;

double measured(const std::map<QString, double>& heights, const QString& id)
{
    const auto found = heights.find(id);
    return found == heights.end() ? 0 : found->second;
}

} // namespace

DeskRideGridPlaces::Layout DeskRideGridPlaces::place(const QList<RidePageGridRow>& rows, const std::map<QString, double>& heights,
                                                     bool editing)
{
    Layout out;
    const double rowSpacing = editing ? 28 : gutter;
    double y = 0;
    bool first = true;
    // A line of cells side by side at (x, top): each as tall as the tallest; its height.
    const auto line = [&](const QList<RidePageGridCell>& cells, double x, double top) {
        double tallest = 0;
        for (const auto& c : cells)
            tallest = std::max(tallest, measured(heights, c.id));
        for (const auto& c : cells) {
            out.cells.push_back({c, x, top, tallest});
            x += c.width + gutter;
        }
        // By now x has stepped a gutter past the last cell, which is where a slot begins: cells
        // 300 and 200 wide give 540.
        return std::pair {tallest, x};
    };
    for (const auto& row : rows) {
        if (!first)
            y += rowSpacing;
        first = false;
        double rowHeight = 0;
        if (row.side) {
            double laneTop = y;
            double lanes = 0;
            const double laneX = row.sideCell.width + gutter;
            for (int i = 0; i < row.lanes.size(); ++i) {
                if (i > 0)
                    laneTop += gutter;
                const double tallest = line(row.lanes[i].cells, laneX, laneTop).first;
                laneTop += tallest;
            }
            lanes = laneTop - y;
            // The side cell gets the lanes' height, but the row leaves room for its measured
            // content too: lanes of 140 and content of 200 give a cell of 140 in a row of 200.
            const double side = std::max(lanes, measured(heights, row.sideCell.id));
            out.cells.push_back({row.sideCell, 0, y, lanes});
            rowHeight = std::max(side, lanes);
        } else {
            const auto [tallest, end] = line(row.cells, 0, y);
            rowHeight = tallest;
            if (row.hasSlot) {
                const double height = std::max(slotHeight, tallest);
                out.slotPlaces.push_back({row.id, row.slot.before, row.cells.isEmpty() ? 0 : end, y, row.slot.width, height});
                rowHeight = std::max(rowHeight, height);
            }
        }
        y += rowHeight;
    }
    if (editing) {
        // With no rows at all, the end slot stands at 0 and the grid is 72 high.
        if (!first)
            y += rowSpacing;
        out.endSlotY = y;
        y += slotHeight;
    }
    out.height = y;
    return out;
}

DeskRideGridPlaces::DeskRideGridPlaces(QObject* parent) : QObject(parent) {}

void DeskRideGridPlaces::setHost(RidePageHost* host)
{
    if (pageHost == host)
        return;
    if (pageHost)
        disconnect(pageHost, nullptr, this, nullptr);
    pageHost = host;
    if (pageHost) {
        connect(pageHost, &RidePageHost::pageChanged, this, &DeskRideGridPlaces::relayout);
        connect(pageHost, &RidePageHost::loadedChanged, this, &DeskRideGridPlaces::relayout);
        // Taking over the new host's present state keeps its first layout from counting as an
        // edit.
        wasEditing = pageHost->editing();
        laidRevision = pageHost->revision();
    }
    emit hostChanged();
    relayout();
}

void DeskRideGridPlaces::setWidth(double width)
{
    if (gridWidth == width)
        return;
    gridWidth = width;
    emit widthChanged();
    relayout();
}

QList<RidePageGridSlotPlace> DeskRideGridPlaces::slotPlaces() const
{
    return QList<RidePageGridSlotPlace>(shown.slotPlaces.begin(), shown.slotPlaces.end());
}

void DeskRideGridPlaces::measure(const QString& id, double height)
{
    // An id seen for the first time starts at 0, the height place() assumes for it, so a first
    // report of 0 needs no new layout.
    auto& known = heights[id];
    if (known == height)
        return;
    known = height;
    relayout();
}

void DeskRideGridPlaces::relayout()
{
    if (laying) {
        // A cell measured while its neighbours move: laid out once more in the same pass.
        again = true;
        return;
    }
    laying = true;
    // The first layout of a new revision of the page moves the cells when it is an edit, or
    // editing beginning or ending; a change of tab or ride, of width or of a cell's height lays
    // them out in place. A cell may report its height before the grid hears of the revision.
    bool edited = false;
    if (pageHost && pageHost->revision() != laidRevision) {
        laidRevision = pageHost->revision();
        const bool editing = pageHost->editing();
        // Either side of the revision counts: false to true is editing beginning, true to false is
        // its end, and false to false is no edit.
        edited = editing || wasEditing;
        wasEditing = editing;
    }
    const bool ready = pageHost && pageHost->loaded() && gridWidth > 0;
    Layout next = ready ? place(pageHost->rows(gridWidth), heights, pageHost->editing()) : Layout {};
    // Compared before apply() replaces the model's places; movingChanged also goes out first, so
    // both flags are set when the cells' places change.
    const bool cells = edited && editsCells(model.places(), next.cells);
    if (edited != isMoving || cells != isCellEdit) {
        isMoving = edited;
        isCellEdit = cells;
        emit movingChanged();
    }
    // A pass is repeated only when a layout was asked for during apply(). The limit of four keeps
    // cells whose heights keep answering each other from looping without end.
    for (int pass = 0; pass < 4; ++pass) {
        again = false;
        if (pass > 0)
            next = ready ? place(pageHost->rows(gridWidth), heights, pageHost->editing()) : Layout {};
        apply(std::move(next));
        if (!again)
            break;
    }
    laying = false;
    if (isMoving) {
        isMoving = false;
        isCellEdit = false;
        emit movingChanged();
    }
}

bool DeskRideGridPlaces::editsCells(const std::vector<Place>& before, const std::vector<Place>& after)
{
    std::map<QString, const Place*> was;
    for (const auto& p : before)
        was[p.cell.id] = &p;
    // A new id makes the loop below return false, so a smaller count that gets through means a
    // removal. Removing one widget while adding another therefore gives false.
    bool changed = after.size() < before.size();
    for (const auto& p : after) {
        const auto found = was.find(p.cell.id);
        if (found == was.end())
            return false; // a widget came: the layout spring
        changed = changed || found->second->cell.size != p.cell.size || found->second->cell.span != p.cell.span;
    }
    return changed;
}

void DeskRideGridPlaces::apply(Layout next)
{
    model.apply(next.cells);
    // Worked out before `shown` is replaced. The cells are left out, since the model reports their
    // changes itself.
    const bool changed = shown.slotPlaces != next.slotPlaces || shown.endSlotY != next.endSlotY || shown.height != next.height;
    shown = std::move(next);
    if (changed)
        emit placesChanged();
}

} // namespace tarvik
