#include "training/RampKind.h"

namespace tarvik {

std::string_view toString(RampKind kind)
{
    switch (kind) {
    case RampKind::warmup: return "warmup";
    case RampKind::cooldown: return "cooldown";
    case RampKind::ramp: return "ramp";
    }
    return "ramp";
}

std::optional<RampKind> parseRampKind(std::string_view text)
{
    for (RampKind kind : allRampKinds)
        if (toString(kind) == text)
            return kind;
    return std::nullopt;
}

bool parse(std::string_view text, RampKind* out)
{
    const auto value = parseRampKind(text);
    if (value)
        *out = *value;
    return value.has_value();
}

} // namespace tarvik
