#pragma once

#include "devices/ant/ANTPlusTrainerService.h"

namespace tarvik {

// What the tests read inside ANTPlusTrainerService: state the program keeps to itself.
struct ANTPlusTrainerServiceInternals {
    static const auto& channelUses(const ANTPlusTrainerService& it) { return it.channels; }
};

} // namespace tarvik
