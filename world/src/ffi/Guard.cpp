/*
 * Holds one error text per thread; a pointer from lastError lasts until that thread's next
 * setError at most.
 */
#include "ffi/Guard.h"

namespace vw::ffi {
namespace {
thread_local std::string lastErrorText;
}

void setError(std::string message) {
    for (char &c : message)
        if (c == '\0') c = ' ';
    lastErrorText = std::move(message);
}

const char *lastError() { return lastErrorText.c_str(); }

} // namespace vw::ffi
