#include "training/DurationBand.h"

namespace tarvik {

std::string_view toString(DurationBand value)
{
    switch (value) {
    case DurationBand::short_: return "short";
    case DurationBand::medium: return "medium";
    case DurationBand::long_: return "long";
    case DurationBand::epic: return "epic";
    }
    return {};
}

std::optional<DurationBand> parseDurationBand(std::string_view text)
{
    for (DurationBand value : allDurationBands)
        if (toString(value) == text)
            return value;
    return std::nullopt;
}

bool parse(std::string_view text, DurationBand* out)
{
    const auto value = parseDurationBand(text);
    if (value)
        *out = *value;
    return value.has_value();
}

} // namespace tarvik
