#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A ZWO text that cannot be read; the message is the rider-readable description.
class ZWOFormatError : public Error {
public:
    explicit ZWOFormatError(std::string message) : message(std::move(message)) {}
    std::string description() const override { return message; }

    std::string message;
};

} // namespace tarvik
