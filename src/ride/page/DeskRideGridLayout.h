#pragma once

#include "ride/page/DeskRideContext.h"
#include "ride/page/RidePageRow.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The geometry of the ride page's 12-column grid for one width: spans, cell widths, row
// spacing, the rows with their stretched spans while viewing and the drop slots while editing.
struct DeskRideGridLayout {
    static constexpr double gutter = 20;
    static constexpr double narrowBelow = 1000;

    struct Cell {
        RideWidget widget;
        int span = 0;
        double width = 0;
        bool hasContent = true;
        bool operator==(const Cell&) const = default;
    };
    // A place a widget may be dropped: before the widget with `before`, or at the end of the page.
    struct Slot {
        std::optional<std::string> before;
        int span = 0;
        double width = 0;
        bool operator==(const Slot&) const = default;
    };
    struct Row {
        std::string id;
        bool side = false;
        std::vector<Cell> cells;              // plain row
        std::optional<Cell> sideCell;         // side row
        std::vector<std::vector<Cell>> lanes; // side row
        std::optional<Slot> slot;             // plain row while editing with room left
        bool operator==(const Row&) const = default;
    };

    double width = 0;
    bool editing = false;
    std::vector<Row> rows;
    std::optional<Slot> endSlot; // while editing

    static int span(RideWidgetSize size, double width);
    static double cellWidth(int columns, double width);
    double rowSpacing() const { return editing ? 28 : 20; }

    // `appsEmpty` and `ftpDismissed` as the grid decides them for the ride.
    static DeskRideGridLayout make(const DeskRideContext& ctx, const RidePagePreset& preset, bool editing, double width,
                                   bool appsEmpty, bool ftpDismissed);
    // The id of the widget after `widget` in the preset's full list; none after the last.
    static std::optional<std::string> nextID(const RidePagePreset& preset, const std::optional<RideWidget>& widget);
};

} // namespace tarvik
