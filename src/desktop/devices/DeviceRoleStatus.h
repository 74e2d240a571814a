#pragma once

namespace tarvik {

// Whether a device role is served, by what, and whether data flows.
enum class DeviceRoleStatus { none, viaTrainer, viaPowerMeter, connecting, live, offline };

} // namespace tarvik
