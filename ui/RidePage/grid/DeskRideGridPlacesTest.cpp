/*
 * Checks the static packing and edit-telling functions with hand-built rows, so no host or view is
 * needed. The small builders set a few fields and leave the rest at their defaults. Expected
 * numbers follow from the widths, the heights and the gaps, and cells are looked up by id because
 * their order in the result is not part of what is checked.
 */
#include "DeskRideGridPlaces.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RidePageGridCell cell(const char* id, double width)
{
    RidePageGridCell c;
    c.id = QString::fromLatin1(id);
    c.width = width;
    return c;
}

// Two rows of the page: a plain row of two cells with room for a slot, then a side cell beside
// two lanes.
QList<RidePageGridRow> twoRows()
{
    RidePageGridRow plain;
    plain.id = "a";
    plain.cells = {cell("a", 300), cell("b", 200)};
    plain.hasSlot = true;
    plain.slot.before = "c";
    plain.slot.width = 140;
    RidePageGridRow side;
    side.id = "s";
    side.side = true;
    side.sideCell = cell("s", 250);
    RidePageGridLane top;
    top.cells = {cell("c", 400)};
    RidePageGridLane bottom;
    bottom.cells = {cell("d", 190), cell("e", 190)};
    side.lanes = {top, bottom};
    return {plain, side};
}

// Gives null for an id that is not in the layout. The pointer reaches into the layout's own
// vector, so the layout must outlive it.
const DeskRideGridPlaces::Place* placeOf(const DeskRideGridPlaces::Layout& layout, const char* id)
{
    for (const auto& p : layout.cells)
        if (p.cell.id == QLatin1String(id))
            return &p;
    return nullptr;
}

TEST(DeskRideGridPlacesTest, CellsStandSideBySideAndRowsAsTallAsTheirTallestCell)
{
    const std::map<QString, double> heights {{"a", 120}, {"b", 60}, {"s", 90}, {"c", 50}, {"d", 40}, {"e", 70}};
    struct Case {
        bool editing;
        double sideTop;
        double height;
    };
    // The first row is 120 tall, so the side row starts at 120 + 20 = 140, or at 120 + 28 = 148
    // while editing. The side row is 140 tall; editing then adds a gap of 28 and the end slot of
    // 72, giving 388 instead of 280.
    for (const Case& c : {Case {false, 140, 140 + 140}, Case {true, 148, 148 + 140 + 28 + 72}}) {
        SCOPED_TRACE(c.editing);
        const auto layout = DeskRideGridPlaces::place(twoRows(), heights, c.editing);
        ASSERT_EQ(layout.cells.size(), 6u);
        const auto* a = placeOf(layout, "a");
        const auto* b = placeOf(layout, "b");
        EXPECT_EQ(a->x, 0);
        EXPECT_EQ(b->x, 320);
        EXPECT_EQ(a->height, 120);
        EXPECT_EQ(b->height, 120) << "as tall as the tallest of its row";
        ASSERT_EQ(layout.slotPlaces.size(), 1u);
        // Cell b ends at 320 + 200 = 520, and the slot stands a gutter of 20 further on.
        EXPECT_EQ(layout.slotPlaces[0].x, 540);
        EXPECT_EQ(layout.slotPlaces[0].height, 120);
        EXPECT_EQ(layout.slotPlaces[0].before, "c");
        // The side row: lanes of 50 and 70 with 20 between, the side cell as tall as both.
        const auto* s = placeOf(layout, "s");
        const auto* cc = placeOf(layout, "c");
        const auto* d = placeOf(layout, "d");
        const auto* e = placeOf(layout, "e");
        EXPECT_EQ(s->y, c.sideTop);
        EXPECT_EQ(s->height, 140);
        EXPECT_EQ(cc->x, 270);
        EXPECT_EQ(cc->y, c.sideTop);
        // The lane above is 50 tall and the gutter adds 20.
        EXPECT_EQ(d->y, c.sideTop + 70);
        EXPECT_EQ(e->x, 270 + 210);
        EXPECT_EQ(d->height, 70);
        EXPECT_EQ(layout.height, c.height);
        if (c.editing)
            EXPECT_EQ(layout.endSlotY, 148 + 140 + 28);
    }
}

TEST(DeskRideGridPlacesTest, AShortRowsSlotIsAtLeast72High)
{
    // The side row's cells have no heights here and count as 0. The first row's cells reach only
    // 30, so the slot's 72 decides where the next row starts.
    const auto layout = DeskRideGridPlaces::place(twoRows(), {{"a", 30}, {"b", 20}}, true);
    ASSERT_EQ(layout.slotPlaces.size(), 1u);
    EXPECT_EQ(layout.slotPlaces[0].height, 72);
    EXPECT_EQ(placeOf(layout, "s")->y, 72 + 28) << "the row is as tall as its slot";
}

// Which spring an edit moves on: removing or resizing a widget the quicker cell spring, moving
// or adding one the layout spring.
TEST(DeskRideGridPlacesTest, RemovingOrResizingACellIsACellEdit)
{
    using P = DeskRideGridPlaces::Place;
    // Coordinates and heights stay 0 here: only ids, sizes and spans bear on the answer, which is
    // why the moved case below gives false.
    const std::vector<P> before {{cell("a", 300)}, {cell("b", 200)}};
    auto resized = before;
    resized[1].cell.size = "large";
    auto moved = before;
    moved[0].y = 200;
    const struct Case {
        const char* name;
        std::vector<P> after;
        bool cellEdit;
    } cases[] = {
        {"removed", {before[0]}, true},
        {"resized", resized, true},
        {"moved", moved, false},
        {"added", {before[0], before[1], {cell("c", 100)}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeskRideGridPlaces::editsCells(before, c.after), c.cellEdit) << c.name;
}

} // namespace
} // namespace tarvik
