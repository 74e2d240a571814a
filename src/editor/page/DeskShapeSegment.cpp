/*
 * Converts profile pieces to the plain values a drawing takes and back, carrying an absent power
 * as -1 so that a free ride is still one after the round trip.
 */
#include "editor/page/DeskShapeSegment.h"

namespace tarvik {

QList<DeskShapeSegment> DeskShapeSegment::of(const std::vector<DeskSegment>& segments, std::size_t limit)
{
    QList<DeskShapeSegment> list;
    for (std::size_t i = 0; i < segments.size() && i < limit; ++i) {
        const DeskSegment& s = segments[i];
        list.append({s.start, s.end, s.low.value_or(-1.0), s.high.value_or(-1.0)});
    }
    return list;
}

DeskSegment DeskShapeSegment::segment() const
{
    DeskSegment s;
    s.start = start;
    s.end = end;
    if (low >= 0 && high >= 0) {
        s.low = low;
        s.high = high;
    }
    return s;
}

} // namespace tarvik
