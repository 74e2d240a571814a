#pragma once

#include "devices/ant/usb/ANTUSBGenerations.h"

namespace tarvik {

// What the tests read inside ANTUSBGenerations: state the program keeps to itself.
struct ANTUSBGenerationsInternals {
    // Closed generations whose transfers are still out.
    template<typename Stick>
    static std::size_t closedCount(const ANTUSBGenerations<Stick>& it) { return it.sticks.size() - (it.current_ != 0 && it.sticks.count(it.current_) ? 1 : 0); }
};

} // namespace tarvik
