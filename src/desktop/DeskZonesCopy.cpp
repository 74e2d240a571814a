/*
 * Supplies the texts of the training zone cards, choosing the wording by zone kind and passing
 * most of it through localizedText.
 */
#include "desktop/DeskZonesCopy.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskZonesCopy::referenceLabel(int reference, TrainingZoneKind kind)
{
    // A reference of 250 gives "250 W FTP" here, without a localizedText call.
    if (kind == TrainingZoneKind::power)
        return std::to_string(reference) + " W FTP";
    return localizedText("%d BPM MAX", reference);
}

std::string DeskZonesCopy::upperLimit(int zone, const std::string& unit)
{
    // Zones count from 0 in code and from 1 on screen, so zone 0 reads "Z1". The numbered
    // placeholders bind zone and unit by position.
    return localizedText("Z%1$d upper limit, %2$@", zone + 1, unit);
}

std::string DeskZonesCopy::resetHelp(TrainingZoneKind kind)
{
    return localizedText(kind == TrainingZoneKind::power ? "Go back to zones from your FTP"
                                                         : "Go back to zones from your max heart rate");
}

std::string DeskZonesCopy::autoNote(TrainingZoneKind kind)
{
    return localizedText(kind == TrainingZoneKind::power ? "Updates with your FTP in Account."
                                                         : "Updates with your max heart rate in Account.");
}

std::string DeskZonesCopy::unit(TrainingZoneKind kind)
{
    return kind == TrainingZoneKind::power ? "W" : "bpm";
}

} // namespace tarvik
