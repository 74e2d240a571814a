/*
 * Gives each SensorSource its text through a constant table, which needs an entry for every
 * enumerator.
 */
#include "devices/SensorSource.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<SensorSource, 3> rawValues {{{
    {SensorSource::trainer, "trainer"},
    {SensorSource::powerMeter, "powerMeter"},
    {SensorSource::sensor, "sensor"},
}}};

} // namespace

std::string_view toString(SensorSource source)
{
    return rawValues.toString(source);
}

} // namespace tarvik
