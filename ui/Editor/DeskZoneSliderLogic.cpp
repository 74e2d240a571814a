/*
 * Passes the slider's geometry rules on to QML, turning a list of cuts into plain numbers and the
 * resulting widths back into a list that QML can read.
 */
#include "DeskZoneSliderLogic.h"

#include "editor/DeskPowerSlider.h"

namespace tarvik {

double DeskZoneSliderLogic::knobX(double value, double width) const
{
    return DeskPowerSlider::knobX(value, width);
}

QVariantList DeskZoneSliderLogic::segmentWidths(const QVariantList& cuts, double width) const
{
    std::vector<double> list;
    list.reserve(static_cast<std::size_t>(cuts.size()));
    for (const QVariant& cut : cuts)
        list.push_back(cut.toDouble());
    QVariantList widths;
    // Four cuts give three widths; one cut or none gives an empty list.
    for (int i = 0; i + 1 < static_cast<int>(list.size()); ++i)
        widths.append(DeskPowerSlider::segmentWidth(list, i, width));
    return widths;
}

} // namespace tarvik
