#pragma once

#include "editor/DeskSegment.h"

#include <QList>
#include <QMetaType>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

// One piece of a small profile drawing (a preset, a starter, a block), as the drawing takes it:
// `low` and `high` below 0 for a free ride, which has no power.
class DeskShapeSegment {
    Q_GADGET
    Q_PROPERTY(double start MEMBER start CONSTANT)
    Q_PROPERTY(double end MEMBER end CONSTANT)
    Q_PROPERTY(double low MEMBER low CONSTANT)
    Q_PROPERTY(double high MEMBER high CONSTANT)

public:
    double start = 0;
    double end = 0;
    double low = -1;
    double high = -1;

    // The first `limit` pieces of a profile.
    static QList<DeskShapeSegment> of(const std::vector<DeskSegment>& segments, std::size_t limit = SIZE_MAX);
    // The piece again, a free ride where either power is below 0.
    DeskSegment segment() const;

    bool operator==(const DeskShapeSegment&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskShapeSegment)
