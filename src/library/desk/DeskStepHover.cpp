/*
 * Translates hovering between the steps table and the power profile: ranges() turns a hovered row
 * or child into time spans, and at() turns a time back into a row or child. Both use the same
 * layout, in which repetition j of a row starts at start + cycle * j and its children sit at
 * offsets within it.
 */
#include "library/desk/DeskStepHover.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

const DeskBlockRow* rowWithID(const std::vector<DeskBlockRow>& rows, int id)
{
    for (const DeskBlockRow& row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

} // namespace

std::vector<std::pair<double, double>> DeskStepHover::ranges(const std::vector<DeskBlockRow>& rows) const
{
    const DeskBlockRow* r = rowWithID(rows, row);
    if (!r)
        return {};
    if (kind == Kind::row)
        return {{r->start, r->end}};
    const DeskStepChild* c = nullptr;
    for (const DeskStepChild& candidate : r->children) {
        if (candidate.id == child)
            c = &candidate;
    }
    if (!c)
        return {};
    std::vector<std::pair<double, double>> list;
    auto add = [&](int j) {
        // With start 600, cycle 120 and offset 60, repetition 2 begins at 600 + 240 + 60 = 900.
        const double start = r->start + r->cycle * j + c->offset;
        // The minimum width keeps a child without duration from giving an empty range.
        list.emplace_back(start, start + std::max(c->duration, 0.001));
    };
    if (rep) {
        add(*rep);
    } else {
        for (int j = 0; j < r->count; ++j)
            add(j);
    }
    return list;
}

std::optional<DeskStepHover> DeskStepHover::at(double time, const std::vector<DeskBlockRow>& rows)
{
    for (const DeskBlockRow& r : rows) {
        // The end is exclusive, so a time on the border of two adjoining rows belongs to the later
        // one.
        if (!(r.start <= time && time < r.end))
            continue;
        // Also keeps a zero cycle out of the division below.
        if (r.children.empty() || !(r.cycle > 0.0))
            return ofRow(r.id);
        // For start 600, cycle 120 and time 850 this is floor(250 / 120) = 2, with 10 left within
        // the repetition. The cap holds times past the last full cycle in the last repetition.
        const int rep = std::min(r.count - 1, static_cast<int>(std::floor((time - r.start) / r.cycle)));
        const double within = time - r.start - r.cycle * rep;
        // Stays the first child when the time falls in a gap that no child covers.
        const DeskStepChild* hit = &r.children.front();
        for (const DeskStepChild& c : r.children) {
            if (c.offset <= within && within < c.offset + c.duration) {
                hit = &c;
                break;
            }
        }
        return ofChild(r.id, hit->id, rep);
    }
    return std::nullopt;
}

} // namespace tarvik
