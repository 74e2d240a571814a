/*
 * Converts sample kinds to their names and back through one constant table.
 */
#include "integrations/health/AppleHealthSample.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

// Both directions read these rows, so a new kind needs a row here and a larger count.
constexpr EnumTable<AppleHealthSample::Kind, 4> kinds {{{
    {AppleHealthSample::Kind::activeEnergy, "activeEnergy"},
    {AppleHealthSample::Kind::heartRate, "heartRate"},
    {AppleHealthSample::Kind::cyclingPower, "cyclingPower"},
    {AppleHealthSample::Kind::cyclingCadence, "cyclingCadence"},
}}};

} // namespace

std::string_view toString(AppleHealthSample::Kind kind)
{
    return kinds.toString(kind);
}

bool parse(std::string_view raw, AppleHealthSample::Kind* out)
{
    return kinds.parse(raw, out);
}

} // namespace tarvik
