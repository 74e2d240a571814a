/*
 * Packs a list of widgets into grid rows without reordering them. rows() walks the list once with
 * a single index: small and medium widgets collect in an open row, a large one gets its own row,
 * and a side widget pulls followers into lanes beside it. Widths come from the caller's `columns`
 * function, so rows() decides only where a row ends. filled() works separately on plain spans, and
 * id() derives a row's key from its widget ids.
 */
#include "ride/page/RidePageRow.h"

#include <algorithm>
#include <numeric>

namespace tarvik {

std::string RidePageRow::id() const
{
    std::string out;
    const auto add = [&](const RideWidget& w) {
        if (!out.empty())
            out += "+";
        out += w.id;
    };
    if (kind == Kind::side) {
        add(sideWidget);
        for (const auto& lane : lanes)
            for (const auto& w : lane)
                add(w);
    } else {
        for (const auto& w : widgets)
            add(w);
    }
    return out;
}

std::vector<RidePageRow> RidePageRow::rows(const std::vector<RideWidget>& widgets,
                                           const std::function<int(const RideWidget&)>& columns)
{
    constexpr int full = 12;
    constexpr int sideSpan = 3;
    std::vector<RidePageRow> out;
    std::vector<RideWidget> pending;
    int pendingSum = 0;
    // Does nothing without pending widgets, so it can run before each large or side widget and
    // again at the end without adding an empty row.
    const auto close = [&] {
        if (pending.empty())
            return;
        out.push_back({Kind::widgets, std::move(pending), {}, {}});
        // A moved-from vector has unspecified contents, so it is cleared before reuse.
        pending.clear();
        pendingSum = 0;
    };
    std::size_t i = 0;
    while (i < widgets.size()) {
        const RideWidget& w = widgets[i];
        if (w.size == RideWidgetSize::small || w.size == RideWidgetSize::medium) {
            const int span = columns(w);
            // Spans 4, 4 and 6 give 8 + 6 = 14, so the third opens a new row. The empty check lets
            // a widget wider than 12 still get a row.
            if (!pending.empty() && pendingSum + span > full)
                close();
            pending.push_back(w);
            pendingSum += span;
            ++i;
            continue;
        }
        close();
        if (w.size == RideWidgetSize::large) {
            out.push_back({Kind::widgets, {w}, {}, {}});
            ++i;
            continue;
        }
        // A side widget takes the widgets that follow into up to two lanes of 9 columns.
        RidePageRow row {Kind::side, {}, w, {}};
        std::vector<RideWidget> lanes[2];
        int sums[2] = {0, 0};
        int current = 0;
        ++i;
        while (i < widgets.size()) {
            const RideWidget& next = widgets[i];
            if (next.size == RideWidgetSize::large || next.size == RideWidgetSize::side)
                break;
            const int span = columns(next);
            if (sums[current] + span <= full - sideSpan) {
                lanes[current].push_back(next);
                sums[current] += span;
                ++i;
                continue;
            }
            // The first lane is not revisited once the second opens, which keeps list order. Spans
            // 6, 3, 4 put 9 columns in the first lane and 4 in the second.
            if (current == 0) {
                current = 1;
                if (sums[1] + span <= full - sideSpan) {
                    lanes[1].push_back(next);
                    sums[1] += span;
                    ++i;
                    continue;
                }
            }
            // The widget that fits neither lane stays at `i`, and the outer loop places it in a
            // row below.
            break;
        }
        for (auto& lane : lanes)
            if (!lane.empty())
                row.lanes.push_back(std::move(lane));
        out.push_back(std::move(row));
    }
    close();
    return out;
}

std::vector<int> RidePageRow::filled(const std::vector<int>& spans, int total)
{
    const int sum = std::accumulate(spans.begin(), spans.end(), 0);
    // Also keeps the division below away from a zero sum.
    if (sum <= 0 || sum >= total)
        return spans;
    std::vector<int> out;
    out.reserve(spans.size());
    // Integer division rounds down: spans 3 and 4 in 12 become 5 and 6, leaving one column, which
    // goes to the wider for 5 and 7.
    for (int s : spans)
        out.push_back(total * s / sum);
    int left = total - std::accumulate(out.begin(), out.end(), 0);
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal spans receive leftovers from the left.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return spans[a] > spans[b]; });
    for (std::size_t k = 0; k < order.size() && left > 0; ++k, --left)
        ++out[order[k]];
    return out;
}

} // namespace tarvik
