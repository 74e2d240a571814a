#pragma once

#include "devices/DeviceType.h"
#include "devices/TrainerSample.h"
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// The live number of a role as the devices views show it: "142" and "bpm".
struct DeskDeviceReading {
    std::string value;
    std::string unit;

    // The reading of `type` in `sample`, judged by the value's measurement time or else by when the
    // sample arrived; none without a value, without any time, or once it is 5 s old. Trainer and
    // controller never have one.
    static std::optional<DeskDeviceReading> make(DeviceType type, const TrainerSample& sample,
                                                 std::optional<Date> receivedAt, Date now);

    bool operator==(const DeskDeviceReading&) const = default;
};

} // namespace tarvik
