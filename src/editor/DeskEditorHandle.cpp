/*
 * Places the drag handles of a block on the plot and turns a pointer movement into a new field
 * value. all() pairs each position with a Field, whose member pointer names the draft value to
 * change; dragged() needs just that Field, the value at the start of the drag and the plot.
 * Neither writes to the draft, so the caller stores the result.
 */
#include "editor/DeskEditorHandle.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

DeskEditorHandle::Field power(double BlockDraft::*member)
{
    return {DeskEditorHandle::Kind::power, member, 0};
}

DeskEditorHandle::Field duration(double BlockDraft::*member, double snap)
{
    return {DeskEditorHandle::Kind::duration, member, snap};
}

} // namespace

std::vector<DeskEditorHandle> DeskEditorHandle::all(const DeskPlacedBlock& block, const DeskEditorPlot& plot)
{
    const BlockDraft& d = block.draft;
    const double s = block.start;
    const double xs = plot.x(s);
    const double xe = plot.x(s + d.blockDuration());
    const auto mid = [&](double p) { return (plot.base() + plot.y(p)) / 2; };
    switch (d.kind) {
    case EditableBlockKind::steady:
        return {{"power", (xs + xe) / 2, plot.y(d.powerFTP), power(&BlockDraft::powerFTP)},
                {"duration", xe, mid(d.powerFTP), duration(&BlockDraft::duration, 15)}};
    case EditableBlockKind::ramp: {
        // The power handles move inwards by a quarter of the width, at most 14 pt, which keeps
        // them apart and clear of the duration handle on the right edge. A 40 pt ramp gives 10, a
        // 100 pt one 14.
        const double q = std::min((xe - xs) / 4, 14.0);
        return {{"low", xs + q, plot.y(d.powerLowFTP), power(&BlockDraft::powerLowFTP)},
                {"high", xe - q, plot.y(d.powerHighFTP), power(&BlockDraft::powerHighFTP)},
                {"duration", xe, mid(d.powerHighFTP), duration(&BlockDraft::duration, 15)}};
    }
    case EditableBlockKind::interval:
        // The handles sit on the first repetition, but the fields they change belong to the whole
        // set.
        return {{"on", plot.x(s + d.onDuration / 2), plot.y(d.onPowerFTP), power(&BlockDraft::onPowerFTP)},
                {"off", plot.x(s + d.onDuration + d.offDuration / 2), plot.y(d.offPowerFTP), power(&BlockDraft::offPowerFTP)},
                {"onDuration", plot.x(s + d.onDuration), mid(d.onPowerFTP), duration(&BlockDraft::onDuration, 5)},
                {"offDuration", plot.x(s + d.onDuration + d.offDuration), mid(d.offPowerFTP),
                 duration(&BlockDraft::offDuration, 5)}};
    case EditableBlockKind::freeRide: return {{"duration", xe, mid(0.5), duration(&BlockDraft::duration, 15)}};
    }
    return {};
}

double DeskEditorHandle::dragged(const Field& field, double v, double dx, double dy, const DeskEditorPlot& plot)
{
    // A press without movement must return the value as it was; the rounding below would turn
    // 0.875 into 0.88.
    if (dx == 0 && dy == 0)
        return v;
    if (field.kind == Kind::duration) {
        const double q = field.snap > 0 ? field.snap : 1;
        // The change is snapped, not the value: 62 s dragged by one step of 15 gives 77, not 75.
        const double change = std::round(dx / plot.k() / q) * q;
        return std::clamp(std::round(v + change), 5.0, 21600.0);
    }
    const double ceiling = plot.scale.ceiling;
    // y grows downwards, so an upward drag has a negative dy and raises the power. The cap comes
    // before the rounding, so a ceiling of 1.586 yields 1.59.
    double value = std::min(v - ceiling * dy / plot.span(), ceiling);
    value = std::round(value * 100) / 100;
    return std::clamp(value, 0.0, 2.0);
}

} // namespace tarvik
