#include "ride/hud/DeskZoneMark.h"

#include "foundation/TextFormat.h"
#include "training/TrainingZoneSet.h"

#include <cmath>

namespace tarvik {

std::string DeskZoneMark::text(std::optional<int> index) { return TrainingZoneSet::chip(index); }

std::optional<int> DeskZoneMark::colorSlot(std::optional<int> index)
{
    if (!index)
        return std::nullopt;
    const int slot = *index % paletteSize;
    return slot < 0 ? slot + paletteSize : slot;
}

std::string DeskZoneMark::accessibilityLabel(std::optional<int> index)
{
    return index ? formatText("Zone %lld", static_cast<long long>(*index) + 1) : std::string();
}

DeskZoneMark::ChipGeometry DeskZoneMark::chip(double size)
{
    return {static_cast<int>(std::round(size * 0.5)), static_cast<int>(std::round(size * 1.6)),
            static_cast<int>(std::round(size * 0.45))};
}

} // namespace tarvik
