/*
 * Holds the palette's tables as function-local statics, so callers get a reference or span into
 * storage that lasts for the rest of the program.
 */
#include "design/VelmoraPalette.h"

namespace tarvik {

const std::array<DynamicColor, 7>& VelmoraPalette::zones()
{
    // The lambda runs on the first call only; later calls return the same array.
    static const std::array<DynamicColor, 7> colors = [] {
        std::array<DynamicColor, 7> out {};
        // zonesNight must have at least as many entries as this array.
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = DynamicColor::fixed(DesignTokens::zonesNight[i]);
        return out;
    }();
    return colors;
}

std::span<const VelmoraPalette::Named> VelmoraPalette::named()
{
    static constexpr Named table[] = {
        {"brand", brand},
        {"buttonFill", buttonFill},
        {"canvas", canvas},
        {"surface", surface},
        {"rideCanvas", rideCanvas},
        {"ink", ink},
        {"muted", muted},
        {"separator", separator},
        {"success", success},
        {"danger", danger},
        {"warning", warning},
        {"heartRate", heartRate},
    };
    return table;
}

} // namespace tarvik
