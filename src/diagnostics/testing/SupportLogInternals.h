#pragma once

#include "diagnostics/SupportLog.h"

namespace tarvik {

// What the tests read inside SupportLog: state the program keeps to itself.
struct SupportLogInternals {
    static const auto& previousFile(const SupportLog& it) { return it.previous; }
};

} // namespace tarvik
