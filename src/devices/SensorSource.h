#pragma once

#include <string_view>

namespace tarvik {

// The kind of device a sample value came from.
enum class SensorSource { trainer, powerMeter, sensor };

std::string_view toString(SensorSource source);

} // namespace tarvik
