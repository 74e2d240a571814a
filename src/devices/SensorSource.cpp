#include "devices/SensorSource.h"

namespace tarvik {

std::string_view toString(SensorSource source)
{
    switch (source) {
    case SensorSource::trainer: return "trainer";
    case SensorSource::powerMeter: return "powerMeter";
    case SensorSource::sensor: return "sensor";
    }
    return {};
}

} // namespace tarvik
