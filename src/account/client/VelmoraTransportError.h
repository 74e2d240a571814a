#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A failure below HTTP: no connection, a time-out, a refused certificate, a dropped answer.
// The upload schedule retries these without asking the rider.
class VelmoraTransportError : public Error {
public:
    explicit VelmoraTransportError(std::string detail) : detail(std::move(detail)) {}
    std::string description() const override { return "The network connection failed: " + detail; }

private:
    std::string detail;
};

} // namespace tarvik
