/*
 * Passes the chart colours, the rule's position and the pinch test through from the shared chart
 * code. Only readout() decides something itself: whether the size is fixed or standard, and which
 * digits the fonts use.
 */
#include "KitCharts.h"

#include "KitColor.h"
#include "VelmoraFont.h"

#include "design/ChartScrub.h"
#include "design/VelmoraPalette.h"

#include <optional>

namespace tarvik {

QColor KitCharts::markerColor(bool dark) const
{
    return toQColor(VelmoraChartDash::marker, dark);
}

QColor KitCharts::ftpColor(bool dark) const
{
    return toQColor(VelmoraChartDash::ftp, dark);
}

qreal KitCharts::ruleX(qreal x, qreal width) const
{
    return ChartScrub::ruleX(x, width);
}

QColor KitCharts::ringColor(bool dark) const
{
    return toQColor(ChartScrub::ringColor, dark);
}

KitChartReadout KitCharts::readout(const QVariant& fixedSize) const
{
    // An undefined from QML arrives as an invalid QVariant and a null as a null one, and both mean
    // the standard size. A 0 is a real value and counts as a fixed size.
    const bool fixed = fixedSize.isValid() && !fixedSize.isNull();
    const auto r = ChartScrub::readout(fixed ? std::optional<double>(fixedSize.toDouble()) : std::nullopt);
    KitChartReadout out;
    out.spacing = r.spacing;
    out.dotDiameter = r.dotDiameter;
    out.itemSpacing = ChartScrub::Readout::itemSpacing;
    out.minimumScale = ChartScrub::Readout::minimumScale;
    out.timeFont = VelmoraFont::font(r.timeFont);
    out.valueFont = VelmoraFont::font(r.valueFont);
    // Fonts of a fixed size stay as VelmoraFont::font() made them.
    if (!fixed) {
        // The text face's digits are proportional: a scrubbed time would change width.
        out.timeFont = VelmoraFont::withTabularDigits(out.timeFont);
        out.valueFont = VelmoraFont::withTabularDigits(out.valueFont);
    }
    return out;
}

bool KitCharts::pinchChanged(qreal scale) const
{
    return ChartScrub::pinchChanged(scale);
}

} // namespace tarvik
