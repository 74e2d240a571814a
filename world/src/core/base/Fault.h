#pragma once
// Library code never aborts: an internal fault is an exception that the C boundary turns into
// "velmora-world panicked: " and the message.
#include <stdexcept>
#include <string>

namespace vw {

class InternalFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fault(const std::string &message) { throw InternalFault(message); }

} // namespace vw

#define VW_FAULT(msg) ::vw::fault(msg)
