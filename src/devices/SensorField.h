#pragma once

namespace tarvik {

// The quantities whose source is arbitrated when readings are merged.
enum class SensorField { power, cadence, heartRate };

} // namespace tarvik
