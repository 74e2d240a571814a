/*
 * Maps each metric kind to its default title, unit, symbol and tint through four independent
 * switches. A metric card falls back to the title, unit and tint when it has no override. The
 * functions hold no state, and their texts are views of string literals, which stay valid for the
 * whole run.
 */
#include "design/VelmoraMetricKind.h"

#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

namespace tarvik {

std::string_view title(VelmoraMetricKind kind)
{
    // With no default label, a compiler that checks enum switches can report a kind without a
    // case. The return after the switch covers values outside the enumerators.
    switch (kind) {
    case VelmoraMetricKind::duration: return "Duration";
    case VelmoraMetricKind::power: return "Power";
    case VelmoraMetricKind::heartRate: return "Heart rate";
    case VelmoraMetricKind::cadence: return "Cadence";
    case VelmoraMetricKind::speed: return "Speed";
    case VelmoraMetricKind::distance: return "Distance";
    case VelmoraMetricKind::trainingStress: return "Training stress";
    case VelmoraMetricKind::intensity: return "Intensity";
    }
    return {};
}

std::optional<std::string_view> unit(VelmoraMetricKind kind)
{
    switch (kind) {
    // A duration such as "1:02:03" reads without a unit, so none is given, rather than an empty
    // text.
    case VelmoraMetricKind::duration: return std::nullopt;
    case VelmoraMetricKind::power: return "W";
    case VelmoraMetricKind::heartRate: return "bpm";
    case VelmoraMetricKind::cadence: return "rpm";
    case VelmoraMetricKind::speed: return "km/h";
    case VelmoraMetricKind::distance: return "km";
    case VelmoraMetricKind::trainingStress: return "TSS";
    case VelmoraMetricKind::intensity: return "IF";
    }
    return std::nullopt;
}

std::string_view symbol(VelmoraMetricKind kind)
{
    // These are dotted symbol names, not icon file names. SystemSymbol::fileFor turns such a name
    // into a file, for example "heart.fill" into "heart-fill".
    switch (kind) {
    case VelmoraMetricKind::duration: return "clock";
    case VelmoraMetricKind::power: return "bolt.fill";
    case VelmoraMetricKind::heartRate: return "heart.fill";
    case VelmoraMetricKind::cadence: return "arrow.triangle.2.circlepath";
    case VelmoraMetricKind::speed: return "speedometer";
    case VelmoraMetricKind::distance: return "point.topleft.down.to.point.bottomright.curvepath";
    case VelmoraMetricKind::trainingStress: return "chart.xyaxis.line";
    case VelmoraMetricKind::intensity: return "gauge.with.dots.needle.67percent";
    }
    return {};
}

DynamicColor defaultTint(VelmoraMetricKind kind)
{
    // Tints are not unique: power and training stress share orange, duration and intensity the
    // brand colour, so a tint cannot identify a kind.
    switch (kind) {
    case VelmoraMetricKind::duration: return VelmoraPalette::brand;
    case VelmoraMetricKind::power: return SystemColors::orange;
    case VelmoraMetricKind::heartRate: return SystemColors::pink;
    case VelmoraMetricKind::cadence: return SystemColors::blue;
    case VelmoraMetricKind::speed: return SystemColors::cyan;
    case VelmoraMetricKind::distance: return SystemColors::green;
    case VelmoraMetricKind::trainingStress: return SystemColors::orange;
    case VelmoraMetricKind::intensity: return VelmoraPalette::brand;
    }
    // An unknown kind still gets a usable colour, while its title and symbol are empty.
    return VelmoraPalette::brand;
}

} // namespace tarvik
