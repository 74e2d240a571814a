/*
 * Turns a ride page preset into rows of sized cells on a 12-column grid. The widgets the context
 * shows are packed into rows by their natural spans, then each cell gets its width. Viewing
 * stretches the spans to fill a line, while editing keeps them natural and offers the leftover
 * columns as drop slots.
 */
#include "ride/page/DeskRideGridLayout.h"

#include <algorithm>
#include <numeric>

namespace tarvik {

int DeskRideGridLayout::span(RideWidgetSize size, double width)
{
    switch (size) {
    case RideWidgetSize::small: return width < narrowBelow ? 6 : 3;
    case RideWidgetSize::medium: return 6;
    case RideWidgetSize::large: return 12;
    case RideWidgetSize::side: return 3;
    }
    return 12;
}

double DeskRideGridLayout::cellWidth(int columns, double width)
{
    // The 220 is the 11 gutters of 20 between 12 columns. At width 1180 one column is 80, so 6
    // columns give 480 + 100 = 580, and two such cells plus a gutter fill 1180 exactly.
    return columns * (width - 220) / 12 + gutter * (columns - 1);
}

std::optional<std::string> DeskRideGridLayout::nextID(const RidePagePreset& preset, const std::optional<RideWidget>& widget)
{
    if (!widget)
        return std::nullopt;
    const auto& all = preset.widgets;
    auto found = std::find(all.begin(), all.end(), *widget);
    // A widget missing from the list gives the same empty result as the last one, which a slot
    // reads as the end of the page.
    if (found == all.end() || found + 1 == all.end())
        return std::nullopt;
    return (found + 1)->id;
}

DeskRideGridLayout DeskRideGridLayout::make(const DeskRideContext& ctx, const RidePagePreset& preset, bool editing,
                                            double width, bool appsEmpty, bool ftpDismissed)
{
    DeskRideGridLayout layout;
    layout.width = width;
    layout.editing = editing;
    const auto spanOf = [width](const RideWidget& w) { return span(w.size, width); };
    const auto cellOf = [&](const RideWidget& w, int n) {
        return Cell {w, n, cellWidth(n, width), ctx.hasContent(w.kind, appsEmpty, ftpDismissed)};
    };
    const auto line = [&](const std::vector<RideWidget>& widgets, int total) {
        std::vector<int> spans;
        for (const auto& w : widgets)
            spans.push_back(spanOf(w));
        if (!editing)
            spans = RidePageRow::filled(spans, total);
        std::vector<Cell> cells;
        for (std::size_t i = 0; i < widgets.size(); ++i)
            cells.push_back(cellOf(widgets[i], spans[i]));
        return cells;
    };
    for (const auto& packed : RidePageRow::rows(ctx.shown(preset, editing, appsEmpty, ftpDismissed), spanOf)) {
        Row row;
        row.id = packed.id();
        if (packed.kind == RidePageRow::Kind::side) {
            row.side = true;
            const int s = span(packed.sideWidget.size, width);
            row.sideCell = cellOf(packed.sideWidget, s);
            // Lanes share what the side widget leaves: with its span of 3 they fill 9 columns.
            for (const auto& lane : packed.lanes)
                row.lanes.push_back(line(lane, 12 - s));
        } else {
            row.cells = line(packed.widgets, 12);
            int natural = 0;
            for (const auto& w : packed.widgets)
                natural += spanOf(w);
            if (editing && natural <= 11) {
                // Natural spans of 3 and 6 leave a slot of 3 columns; a row that already takes 12
                // gets none.
                const int left = 12 - natural;
                row.slot = Slot {nextID(preset, packed.widgets.empty() ? std::nullopt : std::optional<RideWidget>(packed.widgets.back())),
                                 left, cellWidth(left, width)};
            }
        }
        layout.rows.push_back(std::move(row));
    }
    if (editing)
        layout.endSlot = Slot {std::nullopt, 12, width};
    return layout;
}

} // namespace tarvik
