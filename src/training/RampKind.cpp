/*
 * Maps ramp labels to and from stored text through one constexpr table.
 */
#include "training/RampKind.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<RampKind, 3> rawValues {{{
    {RampKind::warmup, "warmup"},
    {RampKind::cooldown, "cooldown"},
    {RampKind::ramp, "ramp"},
}}};
// Tied to allRampKinds in content and order, so a new label has to be added to both lists.
static_assert(rawValues.values() == allRampKinds, "every case has its text, in order");

} // namespace

std::string_view toString(RampKind kind)
{
    const std::string_view raw = rawValues.toString(kind);
    // An empty text from the table becomes "ramp", so callers never get an empty label.
    return raw.empty() ? "ramp" : raw;
}

std::optional<RampKind> parseRampKind(std::string_view text)
{
    RampKind value {};
    if (rawValues.parse(text, &value))
        return value;
    return std::nullopt;
}

bool parse(std::string_view text, RampKind* out)
{
    return rawValues.parse(text, out);
}

} // namespace tarvik
